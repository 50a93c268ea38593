// The zombie and the ice golem, the two melee kinds that stand still for
// their whole attack: the reach to the player itself, the attack that holds
// them while the player walks off, the blow at the strike point that the
// attack animation names (10 and 15), and the level-data limit that every
// index an attack clip passes has its strike point.
#include <functional>

#include "enemies/icegolemAI.h"
#include "enemies/zombieAI.h"
#include "engine/sprite.h"
#include "game/game_classes.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

// The attack clip strikes at point 2 (north) 0.3 s in, as the game's
// northward clips do.
const char* kAnimations = R"({
  "clips": [{"name": "swing_n", "length": 0.6, "loop": false, "frames": ["blob"],
             "events": [{"time": 0.3, "call": "GiveDamage", "arg": 2}]}],
  "controllers": [{"name": "Swing",
    "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"}],
    "states": [{"name": "walk", "clip": "blob_walk"}, {"name": "attack", "clip": "swing_n"}],
    "transitions": [{"from": "walk", "to": "attack", "when": [{"param": "isAttacking", "is": true}]},
                    {"from": "attack", "to": "walk", "when": [{"param": "isAttacking", "is": false}]}]}]
})";

// Four strike points, 0 east, 1 west, 2 north, 3 south, each one unit out.
const char* kStrikePoints = R"(, {"name": "E", "position": [1, 0]}, {"name": "W", "position": [-1, 0]},
    {"name": "N", "position": [0, 1]}, {"name": "S", "position": [0, -1]})";

// Both with reach 1.5, a strike circle of 0.5, speed 3 and attacks of 1.2 s.
std::string Behaviour(const char* type) {
    // The type is spliced between two raw strings, so both kinds get identical numbers and any
    // difference in a test comes from the class. The order of attackPos gives the strike index its
    // meaning: the clip's argument 2 picks the third entry, "N".
    return std::string(R"({"type": ")") + type + R"(", "_speed": 3, "_followRange": 1.5, "_attackRange": 0.5,
        "attackRate": 1.2, "whatIsPlayer": ["Player"], "attackPos": ["E", "W", "N", "S"], "buffs": ["BuffA", "BuffB"],
        "particle": "Splash", "hit": "hit", "dead": "dead"})";
}

// A melee kind as the tests see it.
struct Melee {
    const char* name;
    // Expected damage of one strike, compared as text with the amount in the player's TakeDamage
    // entry.
    float blow;
    // Reads the component's own flag, which is false while an attack holds the monster in place.
    std::function<bool(GameObject&)> canMove;
    std::function<void(GameObject&, int)> giveDamage;
};

// Wraps one AI class in plain function objects, so a single loop can drive both classes. The
// component pointer is used unchecked: the object passed in must carry an E.
template <class E>
Melee Kind(const char* name, float blow) {
    return {name, blow, [](GameObject& o) { return o.GetComponent<E>()->canMove; },
            [](GameObject& o, int i) { o.GetComponent<E>()->GiveDamage(i); }};
}

// The names must equal the template names that SetUp gives out, since Make looks the monsters up
// by them.
const Melee kMelee[] = {Kind<game::zombieAI>("Zombie", 10.0f), Kind<game::icegolemAI>("IceGolem", 15.0f)};

// One world holds both kinds, and each test loops over them itself, so what one pass leaves behind
// is still there in the next unless it is cleared.
class MeleeArena : public EnemyArena {
protected:
    void SetUp() override {
        std::vector<std::string> templates;
        for (const char* type : {"zombieAI", "icegolemAI"}) {
            MonsterTemplate m;
            // The std::string makes this a comparison of text; two const char* would compare
            // addresses.
            m.name = type == std::string("zombieAI") ? "Zombie" : "IceGolem";
            m.behaviour = Behaviour(type);
            m.controller = "Swing";
            m.children = kStrikePoints;
            templates.push_back(TemplateJson(m));
        }
        DataFiles f;
        f.animations = {kAnimations};
        f.templates = {TemplatesFile(templates)};
        // Open returns the loading problem as text, empty when there is none. A fatal failure here
        // keeps the test body from running on a world without its templates.
        ASSERT_EQ(Open(f), "");
    }
};

TEST_F(MeleeArena, ItWalksUntilWithinReachOfThePlayerItselfThenAttacks) {
    for (const Melee& k : kMelee) {
        SCOPED_TRACE(k.name);
        DamageTaker& player = Player({0, 6});
        // Starts off the plane at z 0.5; the first step has to bring it to z 0 as well as move it.
        GameObject* m = Make(k.name, {0, 0, 0.5f});
        Steps(w, 1);
        EXPECT_NEAR(m->position().y, 3.0f / 60.0f, 1e-5);
        EXPECT_EQ(m->position().z, 0.0f);
        // The walk is 6 - 1.5 = 4.5 units, about 90 steps at 0.05 each. The strike follows some 18
        // steps later, and the attack lasts 72, so after 121 steps in all exactly one blow has
        // landed and the attack is still on.
        Steps(w, 120);
        float d = PlaneDistance(m->position(), player.gameObject().position());
        EXPECT_LE(d, 1.5f);
        // The last step begins beyond 1.5 and covers 0.05, so it can't end nearer than 1.45; the
        // 1e-4 allows for rounding.
        EXPECT_GT(d, 1.5f - 0.05f - 1e-4f) << "it stops at the edge of its reach";
        EXPECT_TRUE(Anim(*m->GetComponent<Sprite>()).GetBool("isAttacking"));
        // The location sent with the blow is the monster's own position, not the strike point's.
        EXPECT_EQ(player.got, (std::vector<std::string>{"TakeDamage " + FormatFloat(k.blow),
                                                        "TakeDamageLoc 0," + FormatFloat(m->position().y)}))
            << "one blow, from the northward clip, on the player one unit above the north point";
        Clear({m, &player.gameObject()});
    }
}

TEST_F(MeleeArena, ItStandsForTheWholeAttackWhileThePlayerWalksOff) {
    for (const Melee& k : kMelee) {
        SCOPED_TRACE(k.name);
        DamageTaker& player = Player({0, 1});
        GameObject* m = Make(k.name, {0, 0});
        Steps(w, 1);  // in reach: the attack starts at once
        ASSERT_FALSE(k.canMove(*m));
        // Far outside the reach of 1.5, so once released the monster has to walk instead of
        // starting another attack.
        player.gameObject().SetPosition({0, 8, 0});
        // With the step above this makes 72 steps of 1/60 s, exactly the 1.2 s of attackRate.
        Steps(w, 71);
        EXPECT_EQ(m->position(), Vec3(0, 0, 0)) << "1.2 s of standing still";
        EXPECT_FLOAT_EQ(Anim(*m->GetComponent<Sprite>()).GetFloat("dirY"), 1.0f) << "still facing the player";
        Steps(w, 1);  // 1.2 s after the start: the routine ends after this frame's chase step
        EXPECT_TRUE(k.canMove(*m));
        EXPECT_EQ(m->position(), Vec3(0, 0, 0));
        EXPECT_FALSE(Anim(*m->GetComponent<Sprite>()).GetBool("isAttacking"));
        Steps(w, 1);
        EXPECT_NEAR(m->position().y, 3.0f / 60.0f, 1e-5) << "and then it follows";
        Clear({m, &player.gameObject()});
    }
}

TEST_F(MeleeArena, TheBlowLandsOnlyAtTheStrikePointTheAnimationNames) {
    // Same order as attackPos, so an index here and the one passed to GiveDamage mean the same
    // point.
    const Vec3 points[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Melee& k : kMelee) {
        for (int at = 0; at < 4; ++at) {
            SCOPED_TRACE(std::string(k.name) + " player on point " + std::to_string(at));
            GameObject* m = Make(k.name, {10, 0});
            // At 1.4 the player is within reach, and 0.4 from its own point, inside the strike
            // circle of 0.5. The other points are about 1.72 (sides) and 2.4 (opposite) away, so
            // only one index can hit.
            DamageTaker& player = Player(Vec3(10, 0) + points[at] * 1.4f);
            Steps(w, 1);  // its attack starts, but no clip strikes in one frame
            for (int named = 0; named < 4; ++named) {
                // Emptied before each call, so a hit from an earlier index can't count for this
                // one.
                player.got.clear();
                k.giveDamage(*m, named);
                if (named == at)
                    EXPECT_EQ(player.got, (std::vector<std::string>{"TakeDamage " + FormatFloat(k.blow), "TakeDamageLoc 10,0"}));
                else
                    EXPECT_TRUE(player.got.empty()) << "struck at point " << named;
            }
            Clear({m, &player.gameObject()});
        }
    }
}

TEST_F(MeleeArena, AStrikePointThatIsNotThereIsAReportedFault) {
    for (const Melee& k : kMelee) {
        SCOPED_TRACE(k.name);
        // The log outlives a pass of the loop; without this the second kind would also count the
        // first one's error.
        w.log().Clear();
        GameObject* m = Make(k.name, {0, 0});
        Player({0, -1});
        Steps(w, 1);
        // Valid indices are 0 to 3, so 4 is the first past the end. Sent as a message, the failure
        // ends up in the world's log, where the test can count it.
        w.SendMessage(*m, "GiveDamage", 4);
        ASSERT_EQ(w.log().errors().size(), 1u);
        EXPECT_NE(w.log().errors()[0].find("GiveDamage"), std::string::npos) << w.log().errors()[0];
    }
}

TEST(MeleeData, EveryStrikePointThatTheAttackClipsNameMustBeThere) {
    struct Case {
        const char* attackPos;
        const char* problem;  // null: loads
    };
    // Indices count from zero: three entries just cover the clip's point 2, two do not. The same
    // child "P" may fill several entries.
    const Case cases[] = {
        {R"(["P", "P", "P"])", nullptr},
        {R"(["P", "P"])", R"(attackPos: the clip "strike_3" strikes at point 2 of 2)"},
        {R"([])", "attackPos: needs at least one strike point"},
    };
    for (const char* type : {"zombieAI", "icegolemAI"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + " " + c.attackPos);
            // A new world for each case, so nothing loaded for one can affect the next.
            World w;
            game::RegisterGameClasses();
            DataFiles f;
            f.sprites = {"palette\nk #000000\n\nframe f\nk\n"};
            f.animations = {R"({"clips": [{"name": "strike_3", "frames": ["f"], "events": [{"time": 0.1, "call": "GiveDamage", "arg": 2}]}],
                "controllers": [{"name": "C", "states": [{"name": "s", "clip": "strike_3"}]}]})"};
            f.templates = {std::string(R"({"templates": [{"name": "B"}, {"name": "K", "components": [{"type": "Animator", "controller": "C"},
                {"type": ")") + type + R"(", "buffs": ["B", "B"], "attackPos": )" + c.attackPos +
                           R"(}], "children": [{"name": "P"}]}]})"};
            // A null problem becomes the empty text, which is what Load gives on success.
            ExpectProblem(Load(w, f), c.problem ? c.problem : "");
        }
    }
}

}  // namespace
