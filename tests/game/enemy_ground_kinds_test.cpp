// What a hit and a bump do to each ground kind, over one table of the five:
// the zombie and the shroom are pushed as the slime is, the planty and the
// worm hand their kinematic bodies to the physics for the push only, and the
// ice golem is neither pushed, stopped, nor held still by its status step:
// a hit only flashes it red.
#include "enemies/icegolemAI.h"
#include "enemies/plantyAI.h"
#include "enemies/shroom01AI.h"
#include "enemies/wormAI.h"
#include "enemies/zombieAI.h"
#include "game/game_classes.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

const char* kDynamic = R"({"type": "Body", "bodyType": "dynamic", "mass": 1})";
const char* kKinematic = R"({"type": "Body", "bodyType": "kinematic", "mass": 1})";

// The five kinds, standing still (speed 0), with what the table expects of a hit.
struct GroundKind {
    const char* name;       // the template
    const char* behaviour;  // its component
    const char* body;
    bool pushed;             // a "TakeDamageLoc" throws it back for 0.2 s
    bool kinematicAtRest;    // its body is kinematic but for a push
    bool stopsOnBump;        // bumping another monster stops both and writes the line
    bool heldStill;          // its status step zeroes a velocity that no push gave it
};

const GroundKind kKinds[] = {
    {"Zombie", R"({"type": "zombieAI", "_speed": 0, "_followRange": 1.3, "_attackRange": 0.8, "attackRate": 1.2,
        "attackPos": ["Strike"], "whatIsPlayer": ["Player"], "buffs": ["BuffA", "BuffB"], "particle": "Splash",
        "hit": "hit", "dead": "dead"})", kDynamic, true, false, true, true},
    {"IceGolem", R"({"type": "icegolemAI", "_speed": 0, "_followRange": 1.5, "_attackRange": 1, "attackRate": 1.6,
        "attackPos": ["Strike"], "whatIsPlayer": ["Player"], "buffs": ["BuffA", "BuffB"], "particle": "Splash",
        "hit": "hit", "dead": "dead"})", kDynamic, false, false, false, false},
    {"Planty", R"({"type": "plantyAI", "_speed": 0, "bullet": "MonsterShot", "buffs": ["BuffA", "BuffB"], "particle": "Splash",
        "hit": "hit", "dead": "dead"})", kKinematic, true, true, true, true},
    {"Worm", R"({"type": "wormAI", "_speed": 0, "bullet": "MonsterShot", "buffs": ["BuffA", "BuffB"], "particle": "Splash",
        "hit": "hit", "dead": "dead"})", kKinematic, true, true, true, true},
    {"Shroom", R"({"type": "shroom01AI", "_maxLife": 80, "_speed": 0, "attackRate": 2, "attackRange": 4, "crack": "MonsterCrack",
        "buffs": ["BuffA", "BuffB"], "splash": "Splash", "hit": "hit", "dead": "dead"})", kDynamic, true, false, true, true},
};

class GroundKinds : public EnemyArena {
protected:
    void SetUp() override {
        std::vector<std::string> templates;
        for (const GroundKind& k : kKinds) {
            MonsterTemplate m;
            m.name = k.name;
            m.behaviour = k.behaviour;
            m.body = k.body;
            templates.push_back(TemplateJson(m));
        }
        DataFiles f;
        f.templates = {TemplatesFile(templates)};
        ASSERT_EQ(Open(f), "");
        Player({0, 60});  // far out of every reach
    }
    // A fresh monster of the kind at the origin, set up.
    GameObject& Monster(const GroundKind& k) {
        GameObject* m = Make(k.name, {0, 0});
        Steps(w, 1);
        return *m;
    }
    static Body& BodyOf(GameObject& m) { return *m.GetComponent<Body>(); }
    static Color TintOf(GameObject& m) { return m.GetComponent<Sprite>()->color; }
    // A hit as the player's bullets deal it: the damage, then where it came from.
    void Hit(GameObject& m, Vec3 from) {
        w.SendMessage(m, "TakeDamage", 1.0f);
        w.SendMessage(m, "TakeDamageLoc", from);
    }
};

TEST_F(GroundKinds, AHitFromAboveThrowsItDownForAFifthOfASecondOrOnlyFlashesIt) {
    for (const GroundKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameObject& m = Monster(k);
        EXPECT_EQ(BodyOf(m).isKinematic(), k.kinematicAtRest);
        Hit(m, {0, 3, 0});
        EXPECT_EQ(TintOf(m), Color::Red());
        EXPECT_NEAR(BodyOf(m).velocity().y, k.pushed ? -10.0f : 0.0f, 1e-4);
        Steps(w, 11);
        EXPECT_EQ(TintOf(m), Color::Red());
        EXPECT_FALSE(BodyOf(m).isKinematic()) << "during a push the body is the physics'; the golem's is dynamic anyway";
        if (k.pushed) {
            EXPECT_LT(m.position().y, -0.1f);
        } else {
            EXPECT_EQ(m.position(), Vec3(0, 0, 0));
        }
        Steps(w, 1);  // 0.2 s
        EXPECT_EQ(TintOf(m), Color::White());
        EXPECT_EQ(BodyOf(m).velocity().y, 0.0f);
        EXPECT_EQ(BodyOf(m).isKinematic(), k.kinematicAtRest) << "taken back at the push's end";
        Clear({&m});
    }
}

TEST_F(GroundKinds, TheLocationAloneDoesNothingToTheGolem) {
    for (const GroundKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameObject& m = Monster(k);
        w.SendMessage(m, "TakeDamageLoc", Vec3(0, 3, 0));
        EXPECT_EQ(TintOf(m) == Color::Red(), k.pushed);
        EXPECT_EQ(BodyOf(m).velocity().y != 0.0f, k.pushed);
        EXPECT_TRUE(w.log().errors().empty()) << "every kind answers the message";
        Clear({&m});
    }
}

TEST_F(GroundKinds, ASecondHitATenthLaterEndsWithTheFirst) {
    for (const GroundKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameObject& m = Monster(k);
        Hit(m, {1, 0, 0});
        Steps(w, 6);
        Hit(m, {1, 0, 0});
        Steps(w, 5);
        EXPECT_EQ(TintOf(m), Color::Red());
        Steps(w, 1);  // 0.2 s after the first
        EXPECT_EQ(TintOf(m), Color::White());
        EXPECT_EQ(BodyOf(m).velocity().x, 0.0f);
        EXPECT_EQ(BodyOf(m).isKinematic(), k.kinematicAtRest) << "the first push to end takes the body back";
        Vec3 stoppedAt = m.position();
        Steps(w, 8);
        EXPECT_EQ(TintOf(m), Color::White()) << "the later flash's end changes nothing";
        EXPECT_EQ(m.position(), stoppedAt);
        Clear({&m});
    }
}

TEST_F(GroundKinds, ItsStatusStepStopsADriftThatNoPushGaveItButTheGolems) {
    for (const GroundKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        GameObject& m = Monster(k);
        BodyOf(m).SetVelocity({3, 0});
        Steps(w, 2);
        EXPECT_EQ(BodyOf(m).velocity().x, k.heldStill ? 0.0f : 3.0f);
        Clear({&m});
    }
}

TEST_F(GroundKinds, BumpingAnotherMonsterStopsBothAndSaysSoButNotForTheGolem) {
    for (const GroundKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        w.log().Clear();
        GameObject& m = Monster(k);
        Bump bump = ThrowIntoRock(m, "Enemy", [&] {
            if (k.pushed)
                w.SendMessage(m, "TakeDamageLoc", Vec3(-1, 0, 0));
            else
                BodyOf(m).SetVelocity({10, 0});  // the golem is only ever moved by the physics
        });
        ExpectBump(bump, k.stopsOnBump, true);
    }
}

}  // namespace

namespace {

// The level-data limits the kinds rely on: the piece each makes or writes
// into, and a maximum life to divide by (the shroom has no default).
TEST(GroundKindsData, EachKindNeedsThePieceItMakesAndSomeLife) {
    struct Case {
        const char* component;  // its values, beside its two support items
        const char* problem;    // null: loads
    };
    const Case cases[] = {
        {R"("type": "plantyAI", "bullet": "Shot")", nullptr},
        {R"("type": "plantyAI", "bullet": "Plain")", R"(plantyAI.bullet: the template "Plain" carries no enemyBullet)"},
        {R"("type": "wormAI")", "wormAI.bullet: needs a template"},
        {R"("type": "shroom01AI", "_maxLife": 80, "crack": "Crack")", nullptr},
        {R"("type": "shroom01AI", "_maxLife": 80, "crack": "Shot")", R"(shroom01AI.crack: the template "Shot" carries no ShroomCrack)"},
        {R"("type": "shroom01AI", "crack": "Crack")", "shroom01AI._maxLife: must be above 0"},
        {R"("type": "zombieAI", "attackPos": ["."], "_maxLife": -1)", "zombieAI._maxLife: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        World w;
        game::RegisterGameClasses();
        DataFiles f;
        f.templates = {std::string(R"({"templates": [{"name": "B"}, {"name": "Plain"},
            {"name": "Shot", "components": [{"type": "enemyBullet"}]}, {"name": "Crack", "components": [{"type": "ShroomCrack"}]},
            {"name": "K", "components": [{)") + c.component + R"(, "buffs": ["B", "B"]}]}]})"};
        ExpectProblem(Load(w, f), c.problem ? c.problem : "");
    }
}

}  // namespace
