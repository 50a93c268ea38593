// The flame spirit and the penguin knight in a small arena, each with its
// animation controller and clips that call their events as the real ones
// do: the first attack and the edge of their range, the pause after an
// attack, the flame and the strike, how each moves, the spirit's
// self-destruct and blast, the knight's death once however many blows,
// the drop roll's line, the push-back, and their level-data limits. What
// every kind shares is in enemy_kinds_test.cpp.
#include "enemies/FlameSpiritBehaviour.h"
#include "enemies/Knockback.h"
#include "enemies/PenguinKnightAnimationController.h"
#include "enemies/PenguinKnightBehaviour.h"
#include "enemies/SelfDestruct.h"
#include "engine/audio.h"
#include "game/game_classes.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;
using game::FlameSpiritBehaviour;
using game::IEnemy;
using game::PenguinKnightBehaviour;

namespace {

// The spirit's attack makes its flame 0.3 s in and ends at 0.6 s; its
// self-destruct bursts at its end, 0.5 s. The knight's blow lands 0.3 s
// into its swing, which ends at 0.5 s.
const char* kAnimations = R"({
  "clips": [
    {"name": "spirit_attack", "length": 0.6, "loop": false, "frames": ["blob"],
     "events": [{"time": 0.3, "call": "Attack"}, {"time": 0.6, "call": "SetAttackEndAnim"}]},
    {"name": "spirit_explode", "length": 0.5, "loop": false, "frames": ["blob"], "events": [{"time": 0.5, "call": "DoSelfDestruct"}]},
    {"name": "knight_attack", "length": 0.5, "loop": false, "frames": ["blob"],
     "events": [{"time": 0.3, "call": "GiveDamage"}, {"time": 0.5, "call": "EndAttackAnim"}]}
  ],
  "controllers": [
    {"name": "SpiritBlob",
     "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"},
                    {"name": "selfDestruct", "type": "bool"}],
     "states": [{"name": "walk", "clip": "blob_walk"}, {"name": "attack", "clip": "spirit_attack"},
                {"name": "explode", "clip": "spirit_explode"}],
     "transitions": [{"from": "any", "to": "explode", "when": [{"param": "selfDestruct", "is": true}]},
                     {"from": "any", "to": "attack", "when": [{"param": "isAttacking", "is": true}, {"param": "selfDestruct", "is": false}]},
                     {"from": "attack", "to": "walk", "when": [{"param": "isAttacking", "is": false}]}]},
    {"name": "KnightBlob",
     "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"}],
     "states": [{"name": "walk", "clip": "blob_walk"}, {"name": "attack", "clip": "knight_attack"}],
     "transitions": [{"from": "any", "to": "attack", "when": [{"param": "isAttacking", "is": true}]},
                     {"from": "attack", "to": "walk", "when": [{"param": "isAttacking", "is": false}]}]}
  ]
})";

// The spirit says its damage is 37: its blast still deals 10.
const char* kSpirit = R"({"type": "FlameSpiritBehaviour", "_speed": 3, "_maxLife": 40, "_followRange": 3, "_damage": 37,
    "_attackRate": 2, "flame": "Flame", "buffs": ["BuffA", "BuffB"]},
  {"type": "FlameSpiritAnimationController"},
  {"type": "SelfDestruct", "whatIsPlayer": ["Player"], "_attackRange": 2, "blowParticle": "Splash"},
  {"type": "Knockback", "_knockbackTime": 0.2})";

// The knight's strike point is the fixture's, one unit below it.
const char* kKnight = R"({"type": "PenguinKnightBehaviour", "_speed": 3, "_maxLife": 40, "_followRange": 1.5, "_damage": 15,
    "_attackRate": 2, "whatIsPlayer": ["Player"], "_attackRange": 1, "attackPos": "Strike", "buffs": ["BuffA", "BuffB"],
    "deadParticle": "Splash"},
  {"type": "PenguinKnightAnimationController"},
  {"type": "Knockback", "_knockbackTime": 0.2})";

class CasterArena : public EnemyArena {
protected:
    void SetUp() override {
        MonsterTemplate spirit;
        spirit.name = "Spirit";
        spirit.behaviour = kSpirit;
        spirit.controller = "SpiritBlob";
        MonsterTemplate knight;
        knight.name = "Knight";
        knight.behaviour = kKnight;
        knight.controller = "KnightBlob";
        DataFiles f;
        f.animations = {kAnimations};
        f.templates = {TemplatesFile({TemplateJson(spirit), TemplateJson(knight), R"({"name": "Flame", "tag": "Flame"})"})};
        ASSERT_EQ(Open(f), "");
    }

    FlameSpiritBehaviour& Spirit(Vec3 at) { return Make<FlameSpiritBehaviour>("Spirit", at); }
    PenguinKnightBehaviour& Knight(Vec3 at) { return Make<PenguinKnightBehaviour>("Knight", at); }
    IEnemy& Enemy(const char* name, Vec3 at) { return *Make(name, at)->GetComponent<IEnemy>(); }
    static GameObject& ObjectOf(IEnemy& e) { return dynamic_cast<Component&>(e).gameObject(); }
    int Lines(const std::string& line) {
        int n = 0;
        for (const std::string& l : w.log().lines()) n += l == line ? 1 : 0;
        return n;
    }
};

// --- Chase and attack ---

// Their attack timers start at 0: the first frame within range attacks.
TEST_F(CasterArena, BothAttackAtOnceWhenFirstInRange) {
    for (const char* name : {"Spirit", "Knight"}) {
        SCOPED_TRACE(name);
        w.log().Clear();
        DamageTaker& player = Player({1, 0});
        GameObject& enemy = ObjectOf(Enemy(name, {0, 0}));
        Steps(w, 1);
        EXPECT_TRUE(Anim(*enemy.GetComponent<Animator>()).GetBool("isAttacking"));
        EXPECT_EQ(Lines("Attack() started"), std::string(name) == "Knight" ? 1 : 0);
        Clear({&enemy, &player.gameObject()});
    }
}

// The spirit moves only while farther than its follow range, the knight
// while at it or farther.
TEST_F(CasterArena, AtExactlyItsFollowRangeTheSpiritAttacksAndTheKnightWalks) {
    struct Case {
        const char* enemy;
        float distance;
        bool attacks;
    };
    const Case cases[] = {{"Spirit", 3.0f, true},  {"Spirit", 3.01f, false}, {"Knight", 1.5f, false},
                          {"Knight", 1.49f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy) + " at " + std::to_string(c.distance));
        DamageTaker& player = Player({c.distance, 0});
        GameObject& enemy = ObjectOf(Enemy(c.enemy, {0, 0}));
        Steps(w, 1);
        EXPECT_EQ(Anim(*enemy.GetComponent<Animator>()).GetBool("isAttacking"), c.attacks);
        EXPECT_EQ(enemy.position().x > 0.0f, !c.attacks) << "it walks when it does not attack";
        Clear({&enemy, &player.gameObject()});
    }
}

// After an attack each waits its attack rate where it is, still turning to
// the player, and then walks again.
TEST_F(CasterArena, AfterAnAttackEachWaitsItsAttackRateWhereItIsThenWalksOn) {
    for (const char* name : {"Spirit", "Knight"}) {
        SCOPED_TRACE(name);
        DamageTaker& player = Player({1, 0});
        GameObject& enemy = ObjectOf(Enemy(name, {0, 0}));
        Steps(w, 1);
        player.gameObject().SetPosition({-10, 0, 0});
        Steps(w, 110);
        EXPECT_EQ(enemy.position(), Vec3(0, 0, 0)) << "it waits";
        EXPECT_FLOAT_EQ(Anim(*enemy.GetComponent<Animator>()).GetFloat("dirX"), -1.0f) << "turned toward the player";
        Steps(w, 15);
        EXPECT_LT(enemy.position().x, 0.0f) << "2 s after its attack it walks again";
        Clear({&enemy, &player.gameObject()});
    }
}

// The knight's step goes through space (its depth follows the player's);
// the spirit's stays on the plane.
TEST_F(CasterArena, TheKnightWalksInSpaceTheSpiritOnThePlane) {
    struct Case {
        const char* enemy;
        float depthAfter;
    };
    for (Case c : {Case{"Knight", 1.0f + 0.05f * 2.0f / std::sqrt(29.0f)}, Case{"Spirit", 0.0f}}) {
        SCOPED_TRACE(c.enemy);
        DamageTaker& player = Player({0, 5, 3});
        GameObject& enemy = ObjectOf(Enemy(c.enemy, {0, 0, 1}));
        Steps(w, 1);
        EXPECT_NEAR(enemy.position().z, c.depthAfter, 1e-5);
        Clear({&enemy, &player.gameObject()});
    }
}

TEST_F(CasterArena, WithoutAPlayerNeitherMovesTurnsNorAttacks) {
    for (const char* name : {"Spirit", "Knight"}) {
        SCOPED_TRACE(name);
        w.log().Clear();
        GameObject& enemy = ObjectOf(Enemy(name, {2, 0}));
        Steps(w, 60);
        EXPECT_EQ(enemy.position(), Vec3(2, 0, 0));
        EXPECT_FALSE(Anim(*enemy.GetComponent<Animator>()).GetBool("isAttacking"));
        EXPECT_TRUE(w.log().lines().empty());
        Clear({&enemy});
    }
}

// --- The spirit's flame ---

TEST_F(CasterArena, TheSpiritsAttackClipMakesOneFlameWhereItIsAndThenEnds) {
    Player({2, 0});
    FlameSpiritBehaviour& spirit = Spirit({0, 1});
    Steps(w, 15);
    EXPECT_EQ(Count("Flame"), 0) << "not before the clip's moment";
    Steps(w, 10);
    ASSERT_EQ(Count("Flame"), 1);
    EXPECT_EQ(w.FindWithTag("Flame")->position(), Vec3(0, 1, 0));
    Animator& anim = Anim(spirit);
    EXPECT_TRUE(anim.GetBool("isAttacking"));
    EXPECT_FALSE(spirit.doAttackAnim) << "the controller took the request";
    Steps(w, 15);
    EXPECT_FALSE(anim.GetBool("isAttacking")) << "lowered at the clip's end";
    EXPECT_EQ(Count("Flame"), 1);
}

// --- The knight's blow ---

// The blow lands 0.3 s into the swing at the strike point's circle, with
// the knight's own damage; a player outside it is missed. The swing's end
// clears the attack for the next one.
TEST_F(CasterArena, TheKnightsBlowLandsItsDamageInsideTheStrikeCircle) {
    struct Case {
        Vec3 player;
        std::vector<std::string> got;
    };
    const Case cases[] = {
        {{0, -1.2f}, {"TakeDamage 15", "TakeDamageLoc 0,0"}},
        {{1.2f, 0.6f}, {}},  // within its follow range, but 2 from the strike point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player.x);
        w.log().Clear();
        DamageTaker& player = Player(c.player);
        PenguinKnightBehaviour& knight = Knight({0, 0});
        auto& controller = *knight.gameObject().GetComponent<game::PenguinKnightAnimationController>();
        Steps(w, 1);
        EXPECT_TRUE(controller.isAttacking);
        Steps(w, 16);
        EXPECT_EQ(Lines("GiveDamage() started"), 0);
        Steps(w, 4);
        EXPECT_EQ(Lines("GiveDamage() started"), 1);
        EXPECT_EQ(player.got, c.got);
        Steps(w, 12);
        EXPECT_FALSE(controller.isAttacking) << "cleared at the swing's end";
        EXPECT_FALSE(Anim(knight).GetBool("isAttacking"));
        EXPECT_EQ(Lines("Attack() started"), 1) << "one attack per 2 s";
        Clear({&knight.gameObject(), &player.gameObject()});
    }
}

// --- Hits ---

TEST_F(CasterArena, AHitPushesEitherBackThroughItsKnockback) {
    for (const char* name : {"Spirit", "Knight"}) {
        SCOPED_TRACE(name);
        IEnemy& enemy = Enemy(name, {0, 0});
        GameObject& o = ObjectOf(enemy);
        Steps(w, 1);
        w.SendMessage(o, "TakeDamageLoc", Vec3(0, 2));
        const game::Knockback& knockback = *o.GetComponent<game::Knockback>();
        EXPECT_TRUE(knockback.knockbackStatus);
        EXPECT_EQ(Tint(knockback), Color::Red());
        EXPECT_LT(Velocity(knockback).y, 0.0f) << "away from the hit";
        Steps(w, 13);
        EXPECT_FALSE(knockback.knockbackStatus);
        EXPECT_EQ(Tint(knockback), Color::White());
        EXPECT_EQ(Velocity(knockback).y, 0.0f);
        EXPECT_LT(o.position().y, 0.0f);
        Clear({&o});
    }
}

TEST_F(CasterArena, EveryDropRollOfEitherIsLoggedDropOrNot) {
    struct Case {
        const char* enemy;
        double roll;
        const char* line;
        int dropped;
    };
    const Case cases[] = {{"Spirit", 0.05, "Chance: 0.05", 1}, {"Spirit", 0.5, "Chance: 0.5", 0},
                          {"Knight", 0.05, "Chance: 0.05", 1}, {"Knight", 0.15, "Chance: 0.15", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy) + " " + c.line);
        w.log().Clear();
        GameObject& enemy = ObjectOf(Enemy(c.enemy, {0, 0}));
        Steps(w, 1);
        w.random().Script({1, c.roll});
        w.SendMessage(enemy, "TakeDamage", 40.0f);
        Steps(w, 40);  // the spirit's burst comes at the end of its clip
        EXPECT_EQ(Lines(c.line), 1);
        EXPECT_EQ(Count("Buff"), c.dropped);
        Clear(w.FindAllWithTag("Buff"));
    }
}

// --- The spirit's end ---

// Its life gone, the spirit freezes and swells; only the burst at the end
// of its clip counts it dead, pays its gold and removes it. Hits still
// take life, raise its event and push it back meanwhile.
TEST_F(CasterArena, ASpiritIsCountedDeadOnlyWhenItsSelfDestructGoesOff) {
    DamageTaker& player = Player({10, 0});
    FlameSpiritBehaviour& spirit = Spirit({0, 0});
    ObjectRef ref(&spirit.gameObject());
    std::vector<float> raised;
    spirit.OnHealtPctChanged().Add([&raised](float pct) { raised.push_back(pct); });
    Steps(w, 1);
    int gold = RunState().gold;
    w.SendMessage(spirit.gameObject(), "TakeDamage", 40.0f);
    EXPECT_TRUE(spirit.doSelfDestruct) << "flagged in the hit";
    Steps(w, 1);
    Vec3 stoppedAt = spirit.gameObject().position();
    Vec3 facing = spirit.moveDirection;
    player.gameObject().SetPosition({0, 2, 0});  // within its follow range, the other way
    Steps(w, 10);
    EXPECT_TRUE(Anim(spirit).GetBool("selfDestruct"));
    EXPECT_EQ(spirit.gameObject().position(), stoppedAt) << "it no longer moves";
    EXPECT_EQ(spirit.moveDirection, facing) << "nor turns";
    EXPECT_FALSE(Anim(spirit).GetBool("isAttacking")) << "nor attacks";
    w.SendMessage(spirit.gameObject(), "TakeDamage", 4.0f);
    w.SendMessage(spirit.gameObject(), "TakeDamageLoc", Vec3(3, 0));
    EXPECT_FLOAT_EQ(spirit.life, -4.0f);
    EXPECT_EQ(raised, (std::vector<float>{0.0f, -0.1f}));
    EXPECT_EQ(Tint(spirit), Color::Red()) << "pushed back";
    EXPECT_EQ(Director().enemyCounter, 5);
    EXPECT_EQ(Lines("SelfDestruct!"), 0);

    Steps(w, 20);  // the swelling ends 0.5 s after it began
    EXPECT_FALSE(ref);
    EXPECT_EQ(Lines("SelfDestruct!"), 1);
    EXPECT_EQ(Director().enemyCounter, 4);
    EXPECT_GT(RunState().gold, gold);
    EXPECT_EQ(w.audio().plays().size(), 0u) << "no death sound";
}

TEST_F(CasterArena, ASpiritWhoseLifeRanOutOtherwiseIsFlaggedInItsNextFrame) {
    FlameSpiritBehaviour& spirit = Spirit({0, 0});
    Steps(w, 1);
    spirit.life = 0.0f;
    Steps(w, 1);
    EXPECT_TRUE(spirit.doSelfDestruct);
}

// The burst deals 10 whatever the spirit's damage says, only to a player
// within its range at that moment, and leaves its effect where the spirit was.
TEST_F(CasterArena, TheBurstHurtsOnlyAPlayerWithinItsRangeForTen) {
    struct Case {
        Vec3 player;
        std::vector<std::string> got;
    };
    const Case cases[] = {{{1.5f, 0}, {"TakeDamage 10", "TakeDamageLoc 4,2"}}, {{3, 0}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player.x);
        FlameSpiritBehaviour& spirit = Spirit({4, 2});
        Steps(w, 1);
        w.SendMessage(spirit.gameObject(), "TakeDamage", 40.0f);
        DamageTaker& player = Player(Vec3(4, 2) + c.player);
        Steps(w, 40);
        EXPECT_EQ(player.got, c.got);
        ASSERT_EQ(Count("Effect"), 1);
        EXPECT_EQ(w.FindWithTag("Effect")->position(), Vec3(4, 2, 0));
        Clear({&player.gameObject(), w.FindWithTag("Effect")});
    }
}

// The burst pays the gold copied from the spirit when both were created.
TEST_F(CasterArena, TheBurstPaysTheGoldItCopiedWhenCreated) {
    FlameSpiritBehaviour& spirit = Spirit({0, 0});
    const game::SelfDestruct& end = *spirit.gameObject().GetComponent<game::SelfDestruct>();
    EXPECT_EQ(end.value, spirit.value());
    int copied = end.value;
    spirit.value(1000);
    Steps(w, 1);
    int gold = RunState().gold;
    w.SendMessage(spirit.gameObject(), "TakeDamage", 40.0f);
    Steps(w, 40);
    EXPECT_EQ(RunState().gold, gold + copied);
}

// --- The knight's end ---

// Its death steps run in the blow that ends its life, once: later blows in
// the same frame still take life and raise its event, and no more.
TEST_F(CasterArena, BlowsToAKnightAfterItsDeathStepsOnlyTakeLife) {
    PenguinKnightBehaviour& knight = Knight({0, 0});
    std::vector<float> raised;
    knight.OnHealtPctChanged().Add([&raised](float pct) { raised.push_back(pct); });
    Steps(w, 1);
    int gold = RunState().gold;
    w.random().Script({0, 0.9});
    for (float blow : {30.0f, 30.0f, 4.0f}) w.SendMessage(knight.gameObject(), "TakeDamage", blow);
    EXPECT_EQ(raised, (std::vector<float>{0.25f, -0.5f, -0.6f}));
    EXPECT_EQ(Director().enemyCounter, 4);
    EXPECT_EQ(RunState().gold, gold + knight.value());
    EXPECT_EQ(Lines("Chance: 0.9"), 1);
    EXPECT_EQ(Count("Effect"), 1);
    EXPECT_TRUE(knight.gameObject().destroyRequested());
}

// --- Level data ---

TEST(CasterData, EachNeedsItsPartsOnItsObject) {
    const char* spirit = R"({"type": "FlameSpiritBehaviour", "_maxLife": 5, "flame": "B", "buffs": ["B", "B"]})";
    const char* knight =
        R"({"type": "PenguinKnightBehaviour", "_maxLife": 5, "attackPos": ".", "buffs": ["B", "B"], "deadParticle": "B"})";
    const std::string body = R"({"type": "Body"}, {"type": "Sprite"}, {"type": "Animator"}, )";
    const std::string push = R"(, {"type": "Knockback"})";
    const std::string spiritParts =
        std::string(spirit) + R"(, {"type": "FlameSpiritAnimationController"}, {"type": "SelfDestruct", "blowParticle": "B"})";
    const std::string knightParts = std::string(knight) + R"(, {"type": "PenguinKnightAnimationController"})";
    const std::string cases[][2] = {  // the object's components, the problem ("": loads)
        {body + spiritParts + push, ""},
        {body + knightParts + push, ""},
        {body + spiritParts, "FlameSpiritBehaviour.TakeDamageLoc: needs a Knockback on its object"},
        {body + knightParts, "PenguinKnightBehaviour.TakeDamageLoc: needs a Knockback on its object"},
        {body + knight + push, "PenguinKnightBehaviour.Movement: needs a PenguinKnightAnimationController on its object"},
        {body + R"({"type": "SelfDestruct", "blowParticle": "B"}, )" + spiritParts + push,
         "SelfDestruct.value: needs a FlameSpiritBehaviour before it on its object"},
        {body + spirit + R"(, {"type": "SelfDestruct"})" + push, "SelfDestruct.blowParticle: needs a template"},
        {body + R"({"type": "PenguinKnightBehaviour", "_maxLife": 5, "attackPos": ".", "buffs": ["B", "B"]})" + push +
             R"(, {"type": "PenguinKnightAnimationController"})",
         "PenguinKnightBehaviour.deadParticle: needs a template"},
        {body + R"({"type": "FlameSpiritBehaviour", "_maxLife": 5, "flame": "B", "buffs": ["B"]}, {"type": "Knockback"})",
         "FlameSpiritBehaviour.buffs: needs at least 2"},
        {body + R"({"type": "FlameSpiritBehaviour", "_maxLife": 5, "buffs": ["B", "B"]}, {"type": "Knockback"})",
         "FlameSpiritBehaviour.flame: needs a template"},
        {body + R"({"type": "PenguinKnightBehaviour", "_maxLife": 5, "attackPos": ".", "buffs": ["B"]})" + push,
         "PenguinKnightBehaviour.buffs: needs at least 2"},
        {body + R"({"type": "PenguinKnightAnimationController"})",
         "PenguinKnightAnimationController._moveDirection: needs a PenguinKnightBehaviour on its object"},
        {body + R"({"type": "FlameSpiritAnimationController"})",
         "FlameSpiritAnimationController.direction: needs a FlameSpiritBehaviour on its object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        World w;
        game::RegisterGameClasses();
        DataFiles f;
        f.templates = {R"({"templates": [{"name": "B"}, {"name": "Caster", "components": [)" + c[0] + "]}]}"};
        ExpectProblem(Load(w, f), c[1]);
    }
}

}  // namespace
