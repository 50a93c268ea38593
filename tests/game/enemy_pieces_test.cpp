// The monsters' attack pieces: the two shots (their flight, the arena's
// edges, what they hit and what they fly through, the damage written into
// their template), the circling flame, the shroom's crack, the ice spike,
// and the push-back component.
#include <cmath>

#include "enemies/EnemyBulletv2.h"
#include "enemies/Impale.h"
#include "enemies/Knockback.h"
#include "enemies/ShroomCrack.h"
#include "enemies/SpiralMovement.h"
#include "enemies/enemyBullet.h"
#include "game/arena_rules.h"
#include "game/game_classes.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

// The crack opens in 0.8 s and the spike stands after 0.3 s; each calls
// DestroySequence then, as the game's clips do.
const char* kAnimations = R"({
  "clips": [
    {"name": "opening", "length": 0.8, "loop": false, "frames": ["blob"], "events": [{"time": 0.8, "call": "DestroySequence"}]},
    {"name": "rising", "length": 0.3, "loop": false, "frames": ["blob"], "events": [{"time": 0.3, "call": "DestroySequence"}]}
  ],
  "controllers": [
    {"name": "Opening", "states": [{"name": "open", "clip": "opening"}]},
    {"name": "Rising", "states": [{"name": "rise", "clip": "rising"}]}]
})";

// Shots and flames carry a dynamic body, so that their triggers touch a
// player of any body kind. The crack and the spike are solid and still;
// "Walker" is a player stand-in with a solid dynamic body, which they touch.
const char* kTemplates = R"({"templates": [
  {"name": "Shot", "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0.05},
    {"type": "CircleCollider", "radius": 0.2, "isTrigger": true}, {"type": "enemyBullet", "damage": 5, "_speed": 60}]},
  {"name": "BossShot", "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0.05},
    {"type": "CircleCollider", "radius": 0.2, "isTrigger": true}, {"type": "EnemyBulletv2", "damage": 5, "_speed": 60}]},
  {"name": "Flame", "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0.05},
    {"type": "CircleCollider", "radius": 0.3, "isTrigger": true}, {"type": "SpiralMovement"}]},
  {"name": "Crack", "components": [{"type": "Body", "bodyType": "static"}, {"type": "BoxCollider", "size": [1.6, 0.6]},
    {"type": "Sprite", "sprite": "blob"}, {"type": "Animator", "controller": "Opening"}, {"type": "ShroomCrack"}]},
  {"name": "Spike", "components": [{"type": "Body", "bodyType": "static"}, {"type": "BoxCollider", "size": [0.6, 1.0]},
    {"type": "Sprite", "sprite": "blob"}, {"type": "Animator", "controller": "Rising"}, {"type": "Impale", "damage": 15}]},
  {"name": "Walker", "tag": "Player", "layer": "Player",
   "components": [{"type": "Body", "bodyType": "dynamic", "mass": 1}, {"type": "CircleCollider", "radius": 0.4},
                  {"type": "TestDamageTaker"}]},
  {"name": "Pushed", "tag": "Enemy", "layer": "Enemy",
   "components": [{"type": "Body", "bodyType": "dynamic", "mass": 1}, {"type": "CircleCollider", "radius": 0.4},
                  {"type": "Sprite", "sprite": "blob"}, {"type": "Knockback", "_knockbackTime": 0.3}]}
]})";

// Fixture for every test here but the last. It opens the arena with the clips and templates above,
// and its two helpers build what the tests share: a shot turned the way it should fly, and the
// pair of messages one hit leaves behind.
class Pieces : public EnemyArena {
protected:
    // Open answers with the text of a problem, empty when the data loaded, so a mistake in either
    // JSON string fails here with its reason and the test body is not run.
    void SetUp() override {
        DataFiles f;
        f.animations = {kAnimations};
        f.templates = {kTemplates};
        ASSERT_EQ(Open(f), "");
    }
    // A shot made as its creator makes it: turned so that its flight axis
    // (its own left for enemyBullet, right for EnemyBulletv2) points along
    // `heading`.
    GameObject* Fire(const char* shot, Vec3 at, Vec3 heading) {
        // The kind is told by the template's name, not its component. Only "Shot" gets the
        // reversed axis; a new template that carries enemyBullet under another name would be
        // turned to fly backwards.
        Vec3 axis = std::string(shot) == "Shot" ? -heading : heading;
        return w.Instantiate(w.FindTemplate(shot), at, game::rules::AimDegrees(axis));
    }
    // What a DamageTaker records for one hit, in order: first the amount, then the place the blow
    // came from. Blow(10, {1, 2}) gives "TakeDamage 10" and "TakeDamageLoc 1,2". One blow
    // therefore adds two entries to `got`, which the size checks below count on.
    static std::vector<std::string> Blow(float amount, Vec3 from) {
        return {"TakeDamage " + FormatFloat(amount), "TakeDamageLoc " + FormatFloat(from.x) + "," + FormatFloat(from.y)};
    }
};

// --- Shots ---

TEST_F(Pieces, AShotOnTheArenasEdgeStaysAndIsGoneInTheFrameItCrossesIt) {
    // A point exactly on a border of the arena and the unit direction that leads out across it.
    struct Edge {
        Vec3 at;
        Vec3 outward;
    };
    // The arena spans x from -30 to 45 and y from -32 to 10. Each point lies on one border and
    // well inside the other two, so a single limit is tested at a time.
    const Edge edges[] = {{{45, 0}, {1, 0}}, {{-30, 0}, {-1, 0}}, {{0, 10}, {0, 1}}, {{0, -32}, {0, -1}}};
    for (const char* kind : {"Shot", "BossShot"}) {
        for (const Edge& e : edges) {
            SCOPED_TRACE(std::string(kind) + " at " + FormatFloat(e.at.x) + "," + FormatFloat(e.at.y));
            GameObject* still = Fire(kind, e.at, e.outward);
            // A shot holds just one of the two components and GetComponent gives null for the
            // other, so one of these two lines takes effect. With no speed the shot stays exactly
            // on the limit.
            if (auto* s = still->GetComponent<game::enemyBullet>()) s->_speed = 0.0f;
            if (auto* s = still->GetComponent<game::EnemyBulletv2>()) s->_speed = 0.0f;
            ObjectRef stays(still);
            // Another, half a unit inside, goes out at a unit a frame; a third
            // flies the same way in the middle of the arena.
            ObjectRef leaves(Fire(kind, e.at - e.outward * 0.5f, e.outward));
            // Speed 60 at 60 frames a second is one unit a frame. The second shot goes from 44.5
            // to 45.5 on the right edge and so crosses it in one step, while this one ends that
            // step far from any border.
            ObjectRef flies(Fire(kind, {0, -10}, e.outward));
            Steps(w, 1);
            EXPECT_FALSE(leaves) << "removed in the frame in which it crossed";
            ASSERT_TRUE(flies);
            EXPECT_NEAR(PlaneDistance(flies->position(), Vec3(0, -10) + e.outward), 0.0f, 1e-4)
                << "it flies along its heading, a unit a frame";
            Steps(w, 30);
            EXPECT_TRUE(stays) << "a shot exactly on the edge stays";
            // After 31 frames the third shot has flown 31 units. To the right that is x = 31,
            // still inside; on the other three headings it has crossed a border, for example x =
            // -31 against -30, so its reference may be empty by now.
            Clear({stays.get(), flies.get()});
        }
    }
}

// Monster, rock and player stand in one line, in that order, so the shot has to pass the first two
// before it can reach the player.
TEST_F(Pieces, AShotFliesThroughAnythingButThePlayerAndIsGoneAfterHittingIt) {
    for (const char* kind : {"Shot", "BossShot"}) {
        SCOPED_TRACE(kind);
        DamageTaker& enemy = Make<DamageTaker>("Dummy", {2, 0});
        GameObject* rock = Make("Rock", {4, 0});
        DamageTaker& player = Player({6, 0});
        ObjectRef shot(Fire(kind, {0, 0}, {1, 0}));
        // The player is six units away at a unit a frame, so ten frames are enough. The loop stops
        // as soon as the shot is gone, and the limit keeps a shot that misses from running on.
        for (int i = 0; i < 10 && shot; ++i) Steps(w, 1);
        EXPECT_TRUE(enemy.got.empty()) << "an enemy is flown through";
        EXPECT_EQ(rock->GetComponent<Body>()->velocity().x, 0.0f) << "a trigger pushes nothing";
        ASSERT_EQ(player.got.size(), 2u);
        EXPECT_EQ(player.got[0], "TakeDamage 5");
        // Only the start of the message is compared, since the place depends on how far the shot
        // had flown when it touched. rfind with position 0 matches at the beginning of the string
        // or not at all.
        EXPECT_EQ(player.got[1].rfind("TakeDamageLoc ", 0), 0u);
        EXPECT_FALSE(shot) << "gone after the hit";
        Clear({&enemy.gameObject(), rock, &player.gameObject()});
    }
}

// Order matters here: one shot is made, then the template is edited, then the other is made. The
// first has 3 units to fly and the second 5, so the blows arrive in the order the shots were made.
TEST_F(Pieces, AnAmountWrittenIntoTheTemplateReachesOnlyTheShotsMadeAfterIt) {
    DamageTaker& player = Player({0, 0});
    Fire("Shot", {-3, 0.5f}, {1, 0});  // made before: keeps its 5
    TemplateRef shotTemplate;
    shotTemplate.object = w.FindTemplate("Shot");
    // Edit reaches the component inside the template itself, so the new amount goes to later
    // copies while the shot already in flight keeps its own.
    shotTemplate.Edit<game::enemyBullet>().damage = 12;
    Fire("Shot", {5, -0.5f}, {-1, 0});  // made after: carries 12, and arrives later
    Steps(w, 8);
    std::vector<std::string> damage;
    // Keeps the amounts and drops the places. The space at the end of the prefix matters, because
    // "TakeDamageLoc" starts with "TakeDamage" too.
    for (const std::string& g : player.got)
        if (g.rfind("TakeDamage ", 0) == 0) damage.push_back(g);
    EXPECT_EQ(damage, (std::vector<std::string>{"TakeDamage 5", "TakeDamage 12"}));
}

// --- The circling flame ---

TEST_F(Pieces, AFlameCirclesItsStartOnTheGameClockWithARadiusThatGrowsEveryFrame) {
    // At half time scale the angle advances half as far each frame, while the radius grows as
    // before. Running both scales shows which of the two follows the clock and which follows the
    // frame count.
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        w.SetTimeScale(scale);
        GameObject* flame = Make("Flame", {2, -3});
        auto& spiral = *flame->GetComponent<game::SpiralMovement>();
        spiral._circleSpeed = 2.0f;
        for (int frame = 1; frame <= 30; ++frame) {
            Steps(w, 1);
            // The angle comes from the world's total time, not from the flame's age, so in the
            // second pass the flame starts wherever the clock has got to. The 2 is the
            // _circleSpeed set above.
            float angle = static_cast<float>(w.time()) * 2.0f;
            float radius = 1.0f + 0.1f * static_cast<float>(frame - 1);  // the radius of this frame, grown after it
            Vec3 p = flame->position();
            ASSERT_NEAR(p.x, 2.0f + std::sin(angle) * radius, 1e-4) << "frame " << frame;
            ASSERT_NEAR(p.y, -3.0f + std::cos(angle) * radius, 1e-4) << "frame " << frame;
        }
        // Frame 30 is drawn at radius 3.9 and the growth after it makes 4.0, so the stored size is
        // one growth ahead of the position just checked.
        EXPECT_NEAR(spiral._circleSize, 4.0f, 1e-4) << "30 frames of 0.1, whatever the frame time";
        Clear({flame});
    }
}

TEST_F(Pieces, AFlameHurtsAtEveryNewTouchAndLivesTwoAndThreeQuarterSecondsFromItsFirstFrame) {
    GameObject* flame = Make("Flame", {0, 0});
    auto& spiral = *flame->GetComponent<game::SpiralMovement>();
    // With no speed the angle stays 0, where the sine is 0 and the cosine 1. With no growth the
    // radius stays 1, so the flame rests one unit above its start, where the player is put.
    spiral._circleSpeed = 0.0f;  // it stands at the top of its circle, (0, 1)
    spiral._circleGrowSpeed = 0.0f;
    ObjectRef alive(flame);
    DamageTaker& player = Player({0, 1});
    Steps(w, 1);  // its first frame
    Steps(w, 10);
    // Moving the player out and back makes a second touch. The ten frames spent overlapping each
    // time add no further blows.
    player.gameObject().SetPosition({5, 5, 0});
    Steps(w, 10);
    player.gameObject().SetPosition({0, 1, 0});
    Steps(w, 10);
    EXPECT_EQ(player.got.size(), 4u) << "two touches, two blows of 10";
    EXPECT_EQ(std::vector<std::string>(player.got.begin(), player.got.begin() + 2), Blow(10, {0, 1}));
    EXPECT_EQ(std::vector<std::string>(player.got.begin() + 2, player.got.end()), Blow(10, {0, 1}));
    // 2.75 s are 165 frames. Of the 31 run so far the first is the flame's frame zero, which
    // leaves 30; 134 more make 164, and the next step is the last.
    Steps(w, 164 - 30);
    EXPECT_TRUE(alive) << "2.75 s less a frame after its first frame";
    Steps(w, 1);
    EXPECT_FALSE(alive) << "2.75 s after its first frame";
}

// --- The crack and the spike ---

TEST_F(Pieces, ACrackSendsTenWhateverItsDamageHoldsAndGoesWhenItsAnimationEnds) {
    for (float damage : {0.0f, 10.0f, 99.0f}) {
        SCOPED_TRACE(damage);
        w.log().Clear();
        TemplateRef crackTemplate;
        crackTemplate.object = w.FindTemplate("Crack");
        // Damage is a pair of overloads: with an argument it sets the value, without one it reads
        // it. The value is written to the template and read back from the copy, which proves it
        // arrived, yet the blow below is still 10.
        crackTemplate.Edit<game::ShroomCrack>().Damage(damage);
        GameObject* crack = Make("Crack", {1, 2});
        EXPECT_FLOAT_EQ(crack->GetComponent<game::ShroomCrack>()->Damage(), damage);
        ObjectRef alive(crack);
        DamageTaker& player = Make<DamageTaker>("Walker", {1, 2});
        Steps(w, 3);
        EXPECT_EQ(w.log().lines(), std::vector<std::string>{"crack collide!"});
        EXPECT_EQ(player.got, Blow(10, {1, 2}));
        // 0.8 s are 48 frames, and 3 + 44 = 47 are one short of that.
        Steps(w, 44);  // 0.8 s less a frame from its first frame
        EXPECT_TRUE(alive) << "the crack stays after a hit";
        Steps(w, 2);
        EXPECT_FALSE(alive) << "its animation's end removed it";
        Clear({&player.gameObject()});
    }
}

// Both clips call DestroySequence, but the crack goes at that call while the spike only begins its
// five seconds there. The spike also sends the damage its data holds, where the crack sends a
// fixed 10.
TEST_F(Pieces, ASpikeHurtsWithItsDamageAndStandsFiveSecondsAfterItRose) {
    w.log().Clear();
    GameObject* spike = Make("Spike", {-2, 1});
    ObjectRef alive(spike);
    DamageTaker& player = Make<DamageTaker>("Walker", {-2, 1});
    Steps(w, 3);
    EXPECT_EQ(w.log().lines(), std::vector<std::string>{"Impale"});
    EXPECT_EQ(player.got, Blow(15, {-2, 1}));
    // Risen at 0.3 s: removed 5 s later, at 5.3 s from its first frame.
    Steps(w, 318 - 3 - 1);
    EXPECT_TRUE(alive);
    // Rising takes 18 frames and standing 300, together 318. So far 3 + 314 = 317 have run, so the
    // spike must go in exactly this step.
    Steps(w, 1);
    EXPECT_FALSE(alive);
}

// --- The push-back ---

TEST_F(Pieces, TwoQuickHitsGiveTwoImpulsesAndTheFirstToEndStopsTheBody) {
    // The two ways to begin a push: a call that starts the routine itself, and the bare routine
    // handed to StartRoutine by the caller. Both must give the same result.
    enum class Way { Start, Routine };
    for (Way way : {Way::Start, Way::Routine}) {
        SCOPED_TRACE(way == Way::Start ? "StartKnockbackRoutine" : "KnockbackRoutine");
        auto& push = Make<game::Knockback>("Pushed", {0, 0});
        auto hit = [&] {
            if (way == Way::Start)
                push.StartKnockbackRoutine({1, 0, 0});
            else
                push.StartRoutine(push.KnockbackRoutine({1, 0, 0}));
        };
        Steps(w, 1);
        hit();
        EXPECT_EQ(Tint(push), Color::Red());
        EXPECT_TRUE(push.knockbackStatus);
        EXPECT_NEAR(Velocity(push).x, -10.0f, 1e-4) << "away from the damage source, by its mass";
        Steps(w, 6);
        hit();
        EXPECT_NEAR(Velocity(push).x, -20.0f, 1e-4) << "the second push adds its own impulse";
        // The push lasts 0.3 s, or 18 frames. 6 + 11 = 17 frames after the first hit it still
        // holds, and the next step ends it.
        Steps(w, 11);
        EXPECT_TRUE(push.knockbackStatus);
        Steps(w, 1);  // 0.3 s after the first
        EXPECT_FALSE(push.knockbackStatus);
        EXPECT_EQ(Tint(push), Color::White());
        Vec3 stoppedAt = push.gameObject().position();
        // Left alone, the second push would last until frame 24 after the first hit. Watching from
        // 18 to 28 covers that whole span, and the exact comparison allows no drift at all.
        for (int i = 0; i < 10; ++i) {
            Steps(w, 1);
            EXPECT_EQ(push.gameObject().position(), stoppedAt) << "the later push was cut short";
        }
        Clear({&push.gameObject()});
    }
}

TEST_F(Pieces, BumpingAnotherMonsterStopsBothWithoutAWord) {
    struct Case {
        const char* tag;
        bool stops;
    };
    for (Case c : {Case{"Enemy", true}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        w.log().Clear();
        auto& push = Make<game::Knockback>("Pushed", {0, 0});
        // The source lies to the left, so the push goes right. Only the tag of the thing it meets
        // differs between the two cases, so the tag alone decides whether it stops.
        Bump bump = ThrowIntoRock(push.gameObject(), c.tag, [&] { push.StartKnockbackRoutine({-1, 0, 0}); });
        ExpectBump(bump, c.stops, false);
    }
}

// Uses a World of its own instead of the fixture, because here loading has to fail. The classes
// are registered first so that the type names in the data are known, and the template has a Body
// but lacks the Sprite.
TEST(PiecesData, APushNeedsABodyAndASpriteOnItsObject) {
    game::RegisterGameClasses();
    World w;
    DataFiles f;
    f.templates = {R"({"templates": [{"name": "P", "components": [{"type": "Body"}, {"type": "Knockback"}]}]})"};
    std::string problem = Load(w, f);
    EXPECT_NE(problem.find("P: Knockback.body: needs a Body and a Sprite on its object"), std::string::npos) << problem;
}

}  // namespace
