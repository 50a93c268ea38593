// The slime in a small arena: set-up, the chase and its reach, attack
// pacing, the strike, the hit sound, knockback and the stop when two
// monsters bump. What every kind shares (the health fraction, death and its
// bookkeeping, gold, the support-item drop, the bar) is in
// enemy_kinds_test.cpp.
#include <cmath>
#include <optional>

#include "enemies/EnemyAI.h"
#include "engine/audio.h"
#include "game/game_classes.h"
#include "game/scene_contract.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;
using game::EnemyAI;

namespace {

// The attack clip lands its blow 0.3 s in, as the real one does within its second.
const char* kAnimations = R"({
  "clips": [
    {"name": "slime_attack", "length": 0.6, "loop": false, "frames": ["blob"],
     "events": [{"time": 0.3, "call": "GiveDamage"}]}
  ],
  "controllers": [{"name": "SlimeBlob",
    "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"}],
    "states": [{"name": "walk", "clip": "blob_walk"}, {"name": "attack", "clip": "slime_attack"}],
    "transitions": [{"from": "walk", "to": "attack", "when": [{"param": "isAttacking", "is": true}]},
                    {"from": "attack", "to": "walk", "when": [{"param": "isAttacking", "is": false}]}]}]
})";

// The strike point sits one unit below the slime, so a test can tell the
// strike circle's centre from the slime's own position.
MonsterTemplate SlimeTemplate() {
    MonsterTemplate m;
    m.name = "Slime";
    // The JSON names no speed, life, reach or damage, so the numbers in the tests below rest on
    // the slime's own: 3 units a second, 50 life, a reach of 1.25 and blows of 10.
    m.behaviour = R"({"type": "EnemyAI", "attackPos": "Strike", "whatIsPlayer": ["Player"], "splash": "Splash",
                      "buffs": ["BuffA", "BuffB"], "hit": "hit", "dead": "dead"})";
    // Must match the controller name in kAnimations, since the pacing test counts on that
    // controller's clip to call GiveDamage.
    m.controller = "SlimeBlob";
    return m;
}

// Gives each test its own world, loaded with the slime template and the short attack clip, so a
// test may change the template or the log without touching the next one.
class SlimeArena : public EnemyArena {
protected:
    void SetUp() override {
        DataFiles f;
        f.animations = {kAnimations};
        f.templates = {TemplatesFile({TemplateJson(SlimeTemplate())})};
        // Open returns the problem as text, and an empty one means the data loaded. A fatal
        // failure here makes GoogleTest skip the test body, so no test runs on a half-loaded
        // world.
        ASSERT_EQ(Open(f), "");
    }

    EnemyAI& Slime(Vec3 at) { return Make<EnemyAI>("Slime", at); }
};

// --- Set-up ---

TEST_F(SlimeArena, SetUpFindsItsPartners) {
    Player({0, 10});
    EnemyAI& first = Slime({0, 0});
    Steps(w, 1);

    EXPECT_FLOAT_EQ(first.life, 50.0f);
    EXPECT_TRUE(first.target && first.target->CompareTag("Player"));
    EXPECT_EQ(first.spawner.get(), &Director());
    EXPECT_EQ(first.gameManager.get(), &RunState());
    EXPECT_TRUE(first.anim && first.body && first._audio);
}

// --- Chase ---

TEST_F(SlimeArena, ChaseStepsAtItsSpeedInThePlaneAndStopsWithinReach) {
    Player({0, 0});
    EnemyAI& slime = Slime({0, -5, 0.5f});
    Steps(w, 1);
    Vec3 p = slime.gameObject().position();
    // One frame's walk is 3 / 60 = 0.05, which takes y from -5 to -4.95.
    EXPECT_NEAR(p.y, -5.0f + 3.0f / 60.0f, 1e-5);
    EXPECT_EQ(p.z, 0.0f) << "the chase puts the slime on the plane";
    EXPECT_FLOAT_EQ(Anim(slime).GetFloat("dirY"), 1.0f);

    // The walk to the reach is 5 - 1.25 = 3.75, or about 75 steps. Step 121 therefore falls some
    // 45 steps into the first attack, while isAttacking is still raised; a count that landed
    // between two attacks would find it lowered.
    Steps(w, 120);
    p = slime.gameObject().position();
    EXPECT_LE(std::fabs(p.y), 1.25f);
    // The last step starts beyond 1.25 and covers at most 0.05, so the slime rests between 1.2 and
    // 1.25; the extra 1e-4 allows for rounding.
    EXPECT_GT(std::fabs(p.y), 1.25f - 0.05f - 1e-4f) << "it stops at the edge of its reach";
    EXPECT_TRUE(Anim(slime).GetBool("isAttacking"));
}

TEST_F(SlimeArena, OffsetMovesTheReachTestButNotTheWalk) {
    Player({0, 0});
    EnemyAI& slime = Slime({2, -5});
    slime.offset = {0, -1, 0};
    Steps(w, 180);
    Vec3 p = slime.gameObject().position();
    // The reach is measured to the player's position plus the offset, here (0, -1), while each
    // step still heads for (0, 0).
    float toOffsetPoint = PlaneDistance(p, {0, -1, 0});
    EXPECT_LE(toOffsetPoint, 1.25f);
    EXPECT_GT(toOffsetPoint, 1.25f - 0.05f - 1e-4f);
    // Still on the straight line from its start to the player itself.
    EXPECT_NEAR(p.x * -5.0f - p.y * 2.0f, 0.0f, 1e-3) << "walked toward the offset point instead";
    // On the line from (2, -5) the slime comes within 1.25 of the offset point near (0.79, -1.97),
    // still about 2.1 from the player.
    EXPECT_GT(PlaneDistance(p, {0, 0, 0}), 1.25f) << "without the offset it would walk closer";
}

TEST_F(SlimeArena, InReachWithoutLeaveToAttackItStandsAndKeepsFacingThePlayer) {
    DamageTaker& player = Player({0, 0});
    EnemyAI& slime = Slime({1, 0});
    // Set before the first step, because at distance 1 the slime is in reach and would start its
    // attack in that step.
    slime._canAttack = false;
    Steps(w, 30);
    EXPECT_FLOAT_EQ(Anim(slime).GetFloat("dirX"), -1.0f);
    // The player is still 1 away, inside the reach, so the slime has to turn without walking.
    // Straight above it means dirX 0 and dirY 1.
    player.gameObject().SetPosition({1, 1, 0});
    Steps(w, 90);
    EXPECT_EQ(slime.gameObject().position(), Vec3(1, 0, 0));
    EXPECT_FALSE(Anim(slime).GetBool("isAttacking"));
    EXPECT_FALSE(slime._canAttack) << "no attack routine may have run";
    EXPECT_NEAR(Anim(slime).GetFloat("dirX"), 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(Anim(slime).GetFloat("dirY"), 1.0f);
}

TEST_F(SlimeArena, LyingOnThePlayersPositionItFacesNowhere) {
    DamageTaker& player = Player({1, 0});
    // At distance 1 the slime does not walk, so it is still at the origin when the player is put
    // there.
    EnemyAI& slime = Slime({0, 0});
    Steps(w, 1);
    ASSERT_FLOAT_EQ(Anim(slime).GetFloat("dirX"), 1.0f);
    player.gameObject().SetPosition({0, 0, 0});
    Steps(w, 1);
    // A zero distance has no direction to normalise. The exact comparison also fails on NaN, which
    // equals nothing.
    EXPECT_EQ(Anim(slime).GetFloat("dirX"), 0.0f);
    EXPECT_EQ(Anim(slime).GetFloat("dirY"), 0.0f);
    EXPECT_EQ(slime.direction, Vec3());
}

TEST_F(SlimeArena, WithoutAPlayerItNeverMovesNorAttacksButStillDies) {
    EnemyAI& slime = Slime({3, 4});
    Steps(w, 120);
    EXPECT_EQ(slime.gameObject().position(), Vec3(3, 4, 0));
    EXPECT_FALSE(Anim(slime).GetBool("isAttacking"));
    EXPECT_TRUE(slime._canAttack);
    // Turns false once the object is gone. After the deadly step only this may be asked, as the
    // slime reference no longer has an object behind it.
    ObjectRef obj(&slime.gameObject());
    slime.TakeDamage(50);
    Steps(w, 1);
    EXPECT_FALSE(obj);
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

TEST_F(SlimeArena, WhenThePlayerIsGoneTheChaseStops) {
    DamageTaker& player = Player({0, 0});
    EnemyAI& slime = Slime({0, -6});
    // Ten steps bring the slime to y = -5.5, far outside its reach, so the player vanishes in the
    // middle of the walk.
    Steps(w, 10);
    w.Destroy(player.gameObject());
    Steps(w, 1);
    Vec3 p = slime.gameObject().position();
    Steps(w, 60);
    EXPECT_EQ(slime.gameObject().position(), p);
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

// --- Attack pacing and the strike ---

TEST_F(SlimeArena, AttacksStartOneSecondApartAndTheAnimationLandsOneBlowEach) {
    DamageTaker& player = Player({0, 0});
    EnemyAI& slime = Slime({0, 1});  // strike point at (0, 0): on the player
    Steps(w, 1);                     // first frame: in reach, the attack starts at once
    EXPECT_TRUE(Anim(slime).GetBool("isAttacking"));
    EXPECT_FALSE(slime._canAttack);
    Steps(w, 59);
    EXPECT_FALSE(slime._canAttack) << "an attack lasts a full second";
    Steps(w, 1);  // 1 s after the start: the routine ends after this frame's chase step
    EXPECT_TRUE(slime._canAttack);
    // The flag has to fall between attacks: the controller leaves its attack state only then, and
    // the clip does not loop, so a flag that stayed up would bring no second blow.
    EXPECT_FALSE(Anim(slime).GetBool("isAttacking"));
    Steps(w, 1);  // and the next chase step starts the next attack
    EXPECT_FALSE(slime._canAttack);
    EXPECT_TRUE(Anim(slime).GetBool("isAttacking"));

    // A cycle is 61 steps, 60 of attack and one with the flag lowered, so attacks start at steps
    // 1, 62 and 123. The third blow comes about 18 steps into its attack, near step 141, and this
    // run ends at step 147.
    Steps(w, 85);  // about 2.45 s: blows near 0.3, 1.3 and 2.35 s
    // The damage comes first, then the slime's own position (0, 1), not the strike point (0, 0).
    std::vector<std::string> blow = {"TakeDamage 10", "TakeDamageLoc 0,1"};
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), blow.begin(), blow.end());
    EXPECT_EQ(player.got, three);
}

struct StrikeCase {
    const char* what;
    Vec3 player;       // relative to the slime; the strike point is one unit below it
    bool hit;
};

TEST_F(SlimeArena, TheStrikeHitsThePlayerLayerWithinReachOfTheStrikePoint) {
    // Cases three and four would swap results if the circle were centred on the slime, since the
    // player is then 1.5 and 2.5 away instead of 2.5 and 1.5.
    const StrikeCase cases[] = {
        {"on the strike point", {0, -1}, true},
        {"1.5 from the strike point: the colliders overlap", {1.5f, -1}, true},
        {"1.5 above the slime, 2.5 from the strike point", {0, 1.5f}, false},
        {"2.5 below the slime, 1.5 from the strike point", {0, -2.5f}, true},
        {"1.7 from the strike point: just apart", {1.7f, -1}, false},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Away from the origin, so the expected "10,0" can only be the slime's position and not a
        // zero left unset.
        EnemyAI& slime = Slime({10, 0});
        // Several cases put the player beyond the reach of 1.25; a walking slime would carry its
        // strike point off (10, -1) during the step below.
        slime._speed = 0.0f;
        DamageTaker& player = Player(Vec3(10, 0) + c.player);
        DamageTaker& bystander = *Make("Dummy", {10, -1})->GetComponent<DamageTaker>();  // an enemy-layer object on the point
        Steps(w, 1);
        player.got.clear();
        // Called directly rather than by the clip, so the result does not hang on animation
        // timing.
        slime.GiveDamage();
        if (c.hit)
            EXPECT_EQ(player.got, (std::vector<std::string>{"TakeDamage 10", "TakeDamageLoc 10,0"}));
        else
            EXPECT_TRUE(player.got.empty());
        EXPECT_TRUE(bystander.got.empty()) << "only the whatIsPlayer layers are struck";
        w.Destroy(slime.gameObject());
        w.Destroy(player.gameObject());
        w.Destroy(bystander.gameObject());
        Steps(w, 1);
    }
}

// --- Damage intake and death ---

TEST_F(SlimeArena, EachBlowPlaysTheHitSoundAndDeathWaitsForTheStatusStep) {
    EnemyAI& slime = Slime({0, 0});
    Steps(w, 1);
    slime.TakeDamage(12);
    // 12 + 40 = 52 exceeds the 50 life, yet the object must outlast the call.
    slime.TakeDamage(40);
    EXPECT_EQ(w.audio().Count("hit"), 2);
    EXPECT_FALSE(w.audio().plays().back().atPoint) << "the hit plays on the slime's own source";
    EXPECT_FALSE(slime.gameObject().destroyRequested()) << "death waits for the status step";
}

TEST_F(SlimeArena, DiesAtTheNextStatusStepOnceLifeIsZeroOrLess) {
    struct Case {
        int blow;
        bool dies;
    };
    // Of 50 life these leave 1, exactly 0 and -15, so both the boundary and an overshoot are
    // covered.
    for (Case c : {Case{49, false}, Case{50, true}, Case{65, true}}) {
        SCOPED_TRACE(c.blow);
        EnemyAI& slime = Slime({0, 0});
        ObjectRef obj(&slime.gameObject());
        Steps(w, 1);
        slime.TakeDamage(c.blow);
        EXPECT_TRUE(obj);
        Steps(w, 1);
        EXPECT_EQ(!obj, c.dies);
        if (obj) w.Destroy(*obj);
        Steps(w, 1);
    }
}

// --- Knockback ---

TEST_F(SlimeArena, AHitPushesItAwayRedForAFifthOfASecondByItsMass) {
    for (float mass : {1.0f, 2.0f}) {
        SCOPED_TRACE(mass);
        // Changed on the template before the slime is made from it, so the new body starts with
        // this mass.
        w.FindTemplate("Slime")->GetComponent<Body>()->mass = mass;
        EnemyAI& slime = Slime({0, 0});
        Steps(w, 1);
        slime.TakeDamageLoc({0, 3, 0});
        // The direction points toward the hit, and the push goes the opposite way, down.
        EXPECT_EQ(slime.damageDir, Vec3(0, 1, 0));
        EXPECT_EQ(Tint(slime), Color::Red());
        EXPECT_TRUE(slime._knockbackStatus);
        // 11 steps are 0.183 s, just short of the 0.2 s knockback. The push is an impulse of 10,
        // giving a speed of 10 at mass 1 and 5 at mass 2.
        Steps(w, 11);
        EXPECT_NEAR(Velocity(slime).y, -10.0f / mass, 1e-4) << "the status step leaves a knockback alone";
        EXPECT_LT(slime.gameObject().position().y, 0.0f);
        EXPECT_EQ(Tint(slime), Color::Red());
        Steps(w, 1);  // 0.2 s
        EXPECT_EQ(Tint(slime), Color::White());
        EXPECT_FALSE(slime._knockbackStatus);
        EXPECT_EQ(Velocity(slime).y, 0.0f);
        w.Destroy(slime.gameObject());
        Steps(w, 1);
    }
}

TEST_F(SlimeArena, ASecondHitATenthLaterIsCutShortByTheFirstsEnd) {
    EnemyAI& slime = Slime({0, 0});
    Steps(w, 1);
    slime.TakeDamageLoc({1, 0, 0});
    Steps(w, 6);
    slime.TakeDamageLoc({1, 0, 0});
    Steps(w, 6);  // 0.2 s after the first
    EXPECT_EQ(Tint(slime), Color::White());
    EXPECT_FALSE(slime._knockbackStatus);
    Vec3 stoppedAt = slime.gameObject().position();
    // The second hit's own 0.2 s would end at step 18. These steps run to step 20, so that late
    // end must neither tint nor move the slime.
    for (int i = 0; i < 8; ++i) {
        Steps(w, 1);
        EXPECT_EQ(Tint(slime), Color::White());
        EXPECT_EQ(slime.gameObject().position(), stoppedAt);
    }
}

// --- Bumping into things ---

TEST_F(SlimeArena, BumpingAnotherMonsterStopsBothAndSaysSo) {
    struct Case {
        const char* tag;
        bool stops;
    };
    for (Case c : {Case{"Enemy", true}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        w.log().Clear();
        EnemyAI& slime = Slime({0, 0});
        // The hit from the left knocks the slime to the right. It has to be a knockback, because
        // the status step stops any other motion within the frame.
        Bump bump = ThrowIntoRock(slime.gameObject(), c.tag, [&] { slime.TakeDamageLoc({-1, 0, 0}); });
        ExpectBump(bump, c.stops, true);
    }
}

// --- Level data ---

TEST(SlimeData, NeedsTwoSupportItemsAStrikePointAndSomeLife) {
    struct Case {
        const char* enemy;
        const char* problem;  // null: loads
    };
    // The first case loads, and each of the others changes one thing in it, so the reported
    // problem can come only from that change.
    const Case cases[] = {
        {R"({"type": "EnemyAI", "attackPos": ".", "buffs": ["B", "B"]})", nullptr},
        {R"({"type": "EnemyAI", "attackPos": ".", "buffs": ["B"]})", "EnemyAI.buffs: needs at least 2"},
        {R"({"type": "EnemyAI", "buffs": ["B", "B"]})", "EnemyAI.attackPos: needs the strike point"},
        {R"({"type": "EnemyAI", "attackPos": ".", "buffs": ["B", "B"], "_maxLife": 0})", "EnemyAI._maxLife: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy);
        World w;
        game::RegisterGameClasses();
        DataFiles f;
        f.templates = {std::string(R"({"templates": [{"name": "B"}, {"name": "Slime", "components": [)") + c.enemy + "]}]}"};
        // A null problem becomes the empty text that stands for a clean load, since a std::string
        // must not be built from null.
        ExpectProblem(Load(w, f), c.problem ? c.problem : "");
    }
}

}  // namespace
