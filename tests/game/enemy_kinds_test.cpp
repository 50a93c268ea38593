// What every monster kind shares, tested once over a table of kinds: the
// unclamped health fraction, the death bookkeeping done once, the gold
// drawn in the kind's range, the support-item drop that draws its index
// first, and the health bar that follows the kind. A new kind is one row of
// kKinds; its own test file then tests what makes it different.
#include <functional>

#include "enemies/Bat.h"
#include "enemies/BatAINew.h"
#include "enemies/EnemyAI.h"
#include "enemies/FlameSpiritBehaviour.h"
#include "enemies/PenguinKnightBehaviour.h"
#include "enemies/batAI.h"
#include "enemies/icegolemAI.h"
#include "enemies/plantyAI.h"
#include "enemies/shroom01AI.h"
#include "enemies/wormAI.h"
#include "enemies/zombieAI.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

// A kind as the shared tests see it. The monsters have no base class, so
// the row reads the fields that they all have by name.
struct Kind {
    std::string name;       // the behaviour's class
    std::string behaviour;  // its component in the template, with _maxLife 50, sounds, buffs and a death effect
    std::string bar;        // the class of its health bar, or "" for a kind without one
    std::string controller = "Blob";  // its animator's controller
    int goldMin = 0;        // gold: goldMin up to goldMaxExcluded
    int goldMaxExcluded = 0;
    double dropChance = 0.0;  // a death drops buffs[index] when the roll is below it; 0: never drops, draws nothing
    bool deathSound = true;   // plays "dead" where it died
    std::function<float(GameObject&)> life;
    std::function<int(GameObject&)> value;
    std::function<game::HealthEvent&(GameObject&)> healthEvent;
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

// A kind behind the enemy interface offers its gold and its event as the
// interface's members.
template <class E>
Kind Row(std::string name, std::string behaviour, std::string bar) {
    Kind k;
    k.name = std::move(name);
    k.behaviour = std::move(behaviour);
    k.bar = std::move(bar);
    k.life = [](GameObject& o) { return o.GetComponent<E>()->life; };
    if constexpr (std::is_base_of_v<game::IEnemy, E>) {
        k.value = [](GameObject& o) { return o.GetComponent<E>()->value(); };
        k.healthEvent = [](GameObject& o) -> game::HealthEvent& { return o.GetComponent<E>()->OnHealtPctChanged(); };
    } else {
        k.value = [](GameObject& o) { return o.GetComponent<E>()->value; };
        k.healthEvent = [](GameObject& o) -> game::HealthEvent& { return o.GetComponent<E>()->OnHealtPctChanged; };
    }
    return k;
}

// The flame spirit's controller: its self-destruct clip ends it at once, so
// that it dies in the step after its life ran out, as the others do.
const char* kAnimations = R"({
  "clips": [{"name": "blob_explode", "length": 0.1, "loop": false, "frames": ["blob"],
             "events": [{"time": 0, "call": "DoSelfDestruct"}]}],
  "controllers": [{"name": "SpiritBlob",
    "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"},
                   {"name": "selfDestruct", "type": "bool"}],
    "states": [{"name": "walk", "clip": "blob_walk"}, {"name": "explode", "clip": "blob_explode"}],
    "transitions": [{"from": "any", "to": "explode", "when": [{"param": "selfDestruct", "is": true}]}]}]
})";

// The kinds stand still (speed 0) so that they die where they were put; the
// player stands far off, out of every reach.
std::vector<Kind> Kinds() {
    const char* shared = R"("_maxLife": 50, "_speed": 0, "buffs": ["BuffA", "BuffB"], "hit": "hit", "dead": "dead")";
    auto component = [shared](const char* type, const char* own) {
        return std::string(R"({"type": ")") + type + R"(", )" + shared + ", " + own + "}";
    };
    std::vector<Kind> kinds = {
        Row<game::EnemyAI>("EnemyAI", component("EnemyAI", R"("attackPos": "Strike", "whatIsPlayer": ["Player"], "splash": "Splash")"),
                           "EnemyHealthbar"),
        Row<game::zombieAI>("zombieAI", component("zombieAI", R"("attackPos": ["Strike"], "_followRange": 1.3,
            "_attackRange": 0.8, "attackRate": 1.2, "whatIsPlayer": ["Player"], "particle": "Splash")"),
                            "EnemyHealthbarZombie"),
        Row<game::icegolemAI>("icegolemAI", component("icegolemAI", R"("attackPos": ["Strike"], "_followRange": 1.5,
            "_attackRange": 1, "attackRate": 1.6, "whatIsPlayer": ["Player"], "particle": "Splash")"),
                              "EnemyHealthbarIceGolem"),
        Row<game::plantyAI>("plantyAI", component("plantyAI", R"("bullet": "MonsterShot", "particle": "Splash")"),
                            "EnemyHealthbarPlanty"),
        Row<game::wormAI>("wormAI", component("wormAI", R"("bullet": "MonsterShot", "particle": "Splash")"), "EnemyHealthbarWorm"),
        Row<game::shroom01AI>("shroom01AI", component("shroom01AI", R"("attackRate": 2, "attackRange": 4, "crack": "MonsterCrack",
            "splash": "Splash")"),
                              "EnemyHealthbarShroom"),
    };
    for (Kind& k : kinds) {
        k.goldMin = 8;
        k.goldMaxExcluded = 21;
        k.dropChance = 0.15;
    }

    // The flyers and the monsters with an animation controller of their own.
    const char* batParts = R"("_maxLife": 50, "_speed": 0, "attackPos": "Strike", "whatIsPlayer": ["Player"], "particle": "Splash")";
    const char* drops = R"("buffs": ["BuffA", "BuffB"])";
    Kind firstBat = Row<game::batAI>("batAI", std::string(R"({"type": "batAI", )") + batParts + "}", "");
    firstBat.goldMin = 8;
    firstBat.goldMaxExcluded = 21;
    firstBat.deathSound = false;
    Kind bat = Row<game::Bat>("Bat", std::string(R"({"type": "Bat", "dead": "dead", )") + drops + ", " + batParts + "}",
                              "EnemyHealthbarBat");
    bat.goldMin = 6;
    bat.goldMaxExcluded = 16;
    bat.dropChance = 0.1;
    Kind newBat = Row<game::BatAINew>("BatAINew",
                                      std::string(R"({"type": "BatAINew", "dead": "dead", )") + drops + ", " + batParts + "}", "");
    newBat.goldMin = 8;
    newBat.goldMaxExcluded = 21;
    newBat.dropChance = 0.1;

    Kind spirit = Row<game::FlameSpiritBehaviour>("FlameSpiritBehaviour", std::string(R"(
        {"type": "FlameSpiritBehaviour", "_maxLife": 50, "_speed": 0, "_followRange": 3, "_attackRate": 1, "flame": "Splash", )") + drops + R"(},
        {"type": "FlameSpiritAnimationController"},
        {"type": "SelfDestruct", "whatIsPlayer": ["Player"], "_attackRange": 2, "blowParticle": "Splash"},
        {"type": "Knockback", "_knockbackTime": 0.2})",
                                                            "HealthbarEnemy");
    spirit.controller = "SpiritBlob";
    spirit.goldMin = 15;
    spirit.goldMaxExcluded = 36;
    spirit.dropChance = 0.15;
    spirit.deathSound = false;
    Kind knight = Row<game::PenguinKnightBehaviour>("PenguinKnightBehaviour", std::string(R"(
        {"type": "PenguinKnightBehaviour", "_maxLife": 50, "_speed": 0, "_followRange": 1, "_attackRate": 1, "_damage": 10, "_attackRange": 1,
         "attackPos": "Strike", "whatIsPlayer": ["Player"], "deadParticle": "Splash", )") + drops + R"(},
        {"type": "PenguinKnightAnimationController"},
        {"type": "Knockback", "_knockbackTime": 0.2})",
                                                              "HealthbarEnemy");
    knight.goldMin = 20;
    knight.goldMaxExcluded = 42;
    knight.dropChance = 0.15;
    knight.deathSound = false;
    for (Kind* k : {&firstBat, &bat, &newBat, &spirit, &knight}) kinds.push_back(*k);
    return kinds;
}

class EveryKind : public EnemyArena, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        MonsterTemplate m;
        m.name = "Monster";
        m.behaviour = GetParam().behaviour;
        m.bar = GetParam().bar;
        m.controller = GetParam().controller;
        DataFiles f;
        f.animations = {kAnimations};
        f.templates = {TemplatesFile({TemplateJson(m)})};
        ASSERT_EQ(Open(f), "");
        Player({0, 60});
    }
    const Kind& kind() const { return GetParam(); }
    GameObject* Monster(Vec3 at) { return Make("Monster", at); }
    void Hit(GameObject* monster, float amount) { w.SendMessage(*monster, "TakeDamage", amount); }
};

TEST_P(EveryKind, EachBlowRaisesTheUnclampedHealthFraction) {
    GameObject* monster = Monster({0, 0});
    std::vector<float> raised;
    kind().healthEvent(*monster).Add([&raised](float pct) { raised.push_back(pct); });
    Steps(w, 1);
    Hit(monster, 12);
    Hit(monster, 40);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_FLOAT_EQ(raised[0], 0.76f);
    EXPECT_FLOAT_EQ(raised[1], -0.04f);
    EXPECT_FLOAT_EQ(kind().life(*monster), -2.0f);
}

TEST_P(EveryKind, TwoBlowsBeforeItsDeathStepKillOnce) {
    GameObject* monster = Monster({2, 3});
    std::vector<float> raised;
    kind().healthEvent(*monster).Add([&raised](float pct) { raised.push_back(pct); });
    Steps(w, 1);
    int value = kind().value(*monster);
    RunState().gold = 7;
    w.random().Script({0, 0.9});  // no drop (a kind may roll in the killing blow)
    Hit(monster, 30);
    Hit(monster, 30);
    Steps(w, 5);

    EXPECT_EQ(raised, (std::vector<float>{0.4f, -0.2f}));
    EXPECT_EQ(Director().enemyCounter, 4);
    EXPECT_EQ(RunState().gold, 7 + value);
    EXPECT_EQ(Count("Effect"), 1);
    EXPECT_EQ(w.FindWithTag("Effect")->position(), Vec3(2, 3, 0));
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    if (kind().deathSound) {
        EXPECT_EQ(w.audio().Count("dead"), 1);
        const SoundPlay& deadPlay = w.audio().plays().back();
        EXPECT_TRUE(deadPlay.atPoint) << "the death sound outlives the monster";
        EXPECT_EQ(deadPlay.position, Vec3(2, 3, 0));
    } else {
        EXPECT_EQ(w.audio().Count("dead"), 0);
    }
}

TEST_P(EveryKind, GoldIsDrawnOverItsWholeRangeAndNeverOutsideIt) {
    std::vector<ObjectRef> monsters;
    for (int i = 0; i < 260; ++i) monsters.emplace_back(Monster({float(i % 20) * 3.0f - 30.0f, float(i / 20) * 3.0f - 40.0f}));
    Steps(w, 1);
    std::vector<int> seen(static_cast<size_t>(kind().goldMaxExcluded), 0);
    for (ObjectRef& m : monsters) {
        int value = kind().value(*m);
        ASSERT_GE(value, kind().goldMin);
        ASSERT_LT(value, kind().goldMaxExcluded);
        seen[static_cast<size_t>(value)]++;
    }
    for (int v = kind().goldMin; v < kind().goldMaxExcluded; ++v)
        EXPECT_GT(seen[static_cast<size_t>(v)], 0) << "gold " << v << " never drawn";
}

TEST_P(EveryKind, ADeathDrawsTheItemFirstThenDropsItBelowTheKindsChance) {
    const double chance = kind().dropChance;
    if (chance == 0.0) {
        GameObject* monster = Monster({4, -2});
        Steps(w, 1);
        w.random().Script({37, 0.0});
        Hit(monster, 50);
        Steps(w, 1);
        EXPECT_EQ(Count("Effect"), 1) << "it died";
        EXPECT_EQ(Count("Buff"), 0) << "this kind never drops";
        EXPECT_EQ(w.random().Range(0, 100), 37) << "and draws nothing for it";
        return;
    }
    struct DropCase {
        double index;
        double roll;
        const char* dropped;  // null: nothing
    };
    const DropCase cases[] = {
        {0, chance - 0.05, "BuffA"}, {1, chance - 0.05, "BuffB"}, {1, chance - 0.0001, "BuffB"}, {0, 0.0, "BuffA"},
        {0, chance, nullptr},        {1, chance, nullptr},        {1, 1.0, nullptr},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.roll));
        GameObject* monster = Monster({4, -2});
        Steps(w, 1);
        w.random().Script({c.index, c.roll, 0.77});
        Hit(monster, 50);
        Steps(w, 1);
        EXPECT_FLOAT_EQ(w.random().Value(), 0.77f) << "both draws are made, drop or not";
        std::vector<GameObject*> found = w.FindAllWithTag("Buff");
        if (c.dropped) {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0]->name(), c.dropped);
            EXPECT_EQ(found[0]->position(), Vec3(4, -2, 0));
        } else {
            EXPECT_TRUE(found.empty());
        }
        Clear(found);
    }
}

TEST_P(EveryKind, ItsBarFollowsTheHealthFractionClampedToEmpty) {
    if (kind().bar.empty()) GTEST_SKIP() << "this kind has no bar";
    struct Case {
        std::vector<float> blows;
        std::vector<float> fills;  // after each blow
    };
    const Case cases[] = {
        {{10, 15}, {0.8f, 0.5f}},
        {{55}, {0.0f}},  // life −5 of 50: −0.1 shows an empty bar
        {{}, {}},
    };
    for (const Case& c : cases) {
        GameObject* monster = Monster({0, 0});
        Image& fill = *monster->FindChild("Bar/Fill")->GetComponent<Image>();
        Steps(w, 1);
        EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f) << "a fresh monster shows a full bar";
        for (size_t i = 0; i < c.blows.size(); ++i) {
            Hit(monster, c.blows[i]);
            EXPECT_FLOAT_EQ(fill.fillAmount(), c.fills[i]) << "after blow " << i;
        }
        EXPECT_FLOAT_EQ(monster->FindChild("Bar")->GetComponent<Image>()->fillAmount(), 1.0f) << "the background stays";
        Clear({monster});
    }
}

INSTANTIATE_TEST_SUITE_P(Monsters, EveryKind, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) { return info.param.name; });

}  // namespace
