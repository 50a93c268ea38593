// What both bosses share, tested over a table of the two: a hit lowers life
// and raises the unclamped life fraction, plays the hit sound and flashes
// the boss red for its own time; the damage location moves nothing; and
// the fall, once, however many hits brought it: the spot for the trader,
// the death sound where it fell, the director's count and budget and its
// end-of-level check, the death effect, and no gold and no drop.
#include <functional>

#include "engine/audio.h"
#include "engine/log.h"
#include "support/boss_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

struct Boss {
    const char* name;    // its template in the boss arena
    float flashSeconds;  // how long a hit tints it red
    std::function<float&(GameObject&)> life;
    std::function<game::HealthEvent&(GameObject&)> lifeEvent;
};

void PrintTo(const Boss& boss, std::ostream* os) { *os << boss.name; }

std::vector<Boss> Bosses() {
    return {
        {"SlimeBoss", 0.5f, [](GameObject& o) -> float& { return o.GetComponent<game::Boss1EvilSlimeAI>()->life; },
         [](GameObject& o) -> game::HealthEvent& { return o.GetComponent<game::Boss1EvilSlimeAI>()->OnHealtPctChanged; }},
        {"Wizard", 0.2f, [](GameObject& o) -> float& { return o.GetComponent<game::PenguinWizardAI>()->life; },
         [](GameObject& o) -> game::HealthEvent& { return o.GetComponent<game::PenguinWizardAI>()->OnHealtPctChanged; }},
    };
}

class EveryBoss : public BossArena, public ::testing::WithParamInterface<Boss> {
protected:
    const Boss& boss() const { return GetParam(); }
    void Hit(GameObject& b, float amount) { w.SendMessage(b, "TakeDamage", amount); }
};

TEST_P(EveryBoss, AHitLowersLifeRaisesTheFractionPlaysTheSoundAndFlashesRedForItsTime) {
    GameObject* b = Make(boss().name, {0, 0});
    std::vector<float> raised;
    boss().lifeEvent(*b).Add([&raised](float pct) { raised.push_back(pct); });
    Steps(w, 1);
    EXPECT_EQ(raised, (std::vector<float>{1.0f})) << "full life, raised when it first runs";
    raised.clear();
    Hit(*b, 25);
    EXPECT_FLOAT_EQ(boss().life(*b), 75.0f);
    EXPECT_EQ(raised, (std::vector<float>{0.75f}));
    EXPECT_EQ(w.audio().Count("hit"), 1);
    EXPECT_EQ(Tint(*b->components()[0]), Color::Red());
    const int flashSteps = static_cast<int>(boss().flashSeconds * 60.0f + 0.5f);
    Steps(w, flashSteps - 1);
    EXPECT_EQ(Tint(*b->components()[0]), Color::Red());
    Steps(w, 2);
    EXPECT_EQ(Tint(*b->components()[0]), Color::White());
}

TEST_P(EveryBoss, TheDamageLocationMovesItNot) {
    GameObject* b = Make(boss().name, {3, -2});
    Steps(w, 1);
    w.SendMessage(*b, "TakeDamageLoc", Vec3(2, -2, 0));
    Steps(w, 30);
    EXPECT_EQ(b->position(), Vec3(3, -2, 0));
    EXPECT_EQ(Tint(*b->components()[0]), Color::White());
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

TEST_P(EveryBoss, TwoHitsInOneFrameFromFiveToMinusThreeRaiseTwiceAndEndTheBossOnce) {
    GameObject* b = Make(boss().name, {4, -1});
    ObjectRef alive(b);
    std::vector<float> raised;
    boss().lifeEvent(*b).Add([&raised](float pct) { raised.push_back(pct); });
    Steps(w, 1);
    raised.clear();
    boss().life(*b) = 5.0f;
    RunState().gold = 12;
    Director().enemiesToSpawn = 6;
    Hit(*b, 4);
    Hit(*b, 4);
    Steps(w, 1);

    EXPECT_EQ(raised, (std::vector<float>{0.01f, -0.03f})) << "below 0 on the killing hit";
    EXPECT_FALSE(alive);
    EXPECT_EQ(Director().bossRIPLocation, Vec3(4, -1, 0)) << "where the trader will stand";
    EXPECT_EQ(Director().enemyCounter, 4);
    EXPECT_EQ(Director().enemiesToSpawn, 0);
    EXPECT_EQ(Count("Effect"), 1);
    EXPECT_EQ(w.FindWithTag("Effect")->position(), Vec3(4, -1, 0));
    EXPECT_EQ(w.audio().Count("dead"), 1);
    const SoundPlay& deadPlay = w.audio().plays().back();
    EXPECT_TRUE(deadPlay.atPoint) << "the death sound outlives the boss";
    EXPECT_EQ(deadPlay.position, Vec3(4, -1, 0));
    EXPECT_EQ(RunState().gold, 12) << "a boss pays no gold";
    EXPECT_EQ(Count("Buff"), 0) << "and drops nothing";
    Steps(w, 5);
    EXPECT_EQ(Director().enemyCounter, 4) << "it fell once";
    EXPECT_EQ(Count("Effect"), 1);
}

TEST_P(EveryBoss, ItsObjectAndItsBarGoTogether) {
    GameObject* b = Make(boss().name, {0, 0});
    ObjectRef bar(b->FindChild("Bar"));
    Steps(w, 1);
    ASSERT_TRUE(bar);
    Hit(*b, 150);
    Steps(w, 1);
    EXPECT_FALSE(bar) << "the bar shows while the boss lives";
}

INSTANTIATE_TEST_SUITE_P(Bosses, EveryBoss, ::testing::ValuesIn(Bosses()),
                         [](const ::testing::TestParamInfo<Boss>& info) { return std::string(info.param.name); });

}  // namespace
