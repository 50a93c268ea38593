// The two bosses in the real level scene: each comes on its level with its
// bar full at the top of the screen, fights a player who stands still and
// hurts them, and its fall ends the level as a boss level ends, with the
// trader where it fell.
#include "bosses/Boss1EvilSlimeAI.h"
#include "bosses/PenguinWizardAI.h"
#include "engine/ui.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

struct BossLevel {
    int level;
    const char* boss;  // the template's name
    // The spot is compared exactly, so it has to be read before the first step, while the boss has
    // not yet had a chance to walk.
    Vec3 spot;
};

const BossLevel kBossLevels[] = {{10, "EvilSlime", {0, 5, 0}}, {20, "PenguinWizard", {0, 6, 0}}};

// Returns the first match in the world's order of live objects, or null when none bears the name,
// so callers check for null before they use the result.
GameObject* FirstNamed(GameRun& run, const std::string& name) {
    for (GameObject* o : run.world().LiveObjects())
        if (o->name() == name) return o;
    return nullptr;
}

TEST(BossLevels, EachBossComesWithItsBarFullAndItsFallEndsTheLevelWithTheTraderWhereItFell) {
    for (const BossLevel& c : kBossLevels) {
        SCOPED_TRACE(c.boss);
        GameRun run(7, c.level);
        ASSERT_TRUE(run.ok()) << run.problem();
        run.Play();
        auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
        auto* gm = run.Get<game::GameManager>("GameManager");
        ASSERT_TRUE(director && gm);
        // A regular enemy would raise enemyCounter above the boss's own 1 and, still alive, would
        // keep the level from ending when the boss falls.
        director->CancelInvoke("StartSpawners");  // the boss alone
        GameObject* boss = run.Find(c.boss);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->position(), c.spot);
        EXPECT_TRUE(boss->CompareTag("Enemy"));
        EXPECT_EQ(director->enemyCounter, 1);
        run.Steps(1);
        // An ObjectRef rather than a plain pointer, because the bar is asked about again after its
        // boss has fallen, when a plain pointer would dangle.
        ObjectRef bar(boss->FindChild("BossBar"));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->FindChild("LifeText")->GetComponent<Text>()->text, "%100.00");
        EXPECT_FLOAT_EQ(bar->FindChild("Fill")->GetComponent<Image>()->fillAmount(), 1.0f);

        int gold = gm->gold;
        // Away from the boss's first spot, so that a trader placed at that spot instead of at the
        // fall would be noticed.
        boss->SetPosition({3, -2, 0});
        run.world().SendMessage(*boss, "TakeDamage", 1000.0f);
        run.Steps(1);
        EXPECT_FALSE(bar) << "the bar went with its boss";
        EXPECT_NEAR(PlaneDistance(director->bossRIPLocation, {3, -2, 0}), 0.0f, 0.1f);
        // The fall also gives up the regular enemies still to come; with any left in the budget,
        // the director's end check would not ask for the restart.
        EXPECT_EQ(director->enemiesToSpawn, 0);
        EXPECT_TRUE(director->IsInvoking("Restart"));
        EXPECT_NE(run.Find("BossText"), nullptr) << "the boss text shows";
        GameObject* trader = FirstNamed(run, director->trader.get()->name());
        ASSERT_NE(trader, nullptr);
        EXPECT_EQ(trader->position(), director->bossRIPLocation);
        EXPECT_EQ(gm->gold, gold) << "a boss pays no gold";
        EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
    }
}

TEST(BossLevels, TheEvilSlimePausesASecondThenHurtsAPlayerWhoStandsStill) {
    GameRun run(1, 10);
    run.Play();
    auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
    Ref<game::GameManager> gm(run.Get<game::GameManager>("GameManager"));  // gone with the run, should the player fall
    ASSERT_TRUE(director && gm);
    director->CancelInvoke("StartSpawners");
    // The pause does not have to begin on a fixed step, so the test waits up to ten steps for its
    // log line and measures from there: after 59 more steps it still lasts, after 61 it is over,
    // which brackets 60 steps or one second.
    int steps = 0;
    while (!run.Logged("Is waiting:True") && steps < 10) run.Steps(1), ++steps;
    ASSERT_TRUE(run.Logged("Is waiting:True"));
    run.Steps(59);
    EXPECT_FALSE(run.Logged("Is waiting:False"));
    run.Steps(2);
    EXPECT_TRUE(run.Logged("Is waiting:False")) << "one second later";
    run.Seconds(29);
    // The log is asked first: once the player has fallen the run state may be gone, and the short
    // circuit then keeps gm from being read.
    EXPECT_TRUE(run.Logged("Player life<0") || gm->playerLife < 100.0f) << "its shots, charges and slimes hurt";
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}

TEST(BossLevels, TheWizardCastsItsSpellsAtAPlayerWhoStandsStillAndHurtsThem) {
    GameRun run(1, 20);
    run.Play();
    auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
    Ref<game::GameManager> gm(run.Get<game::GameManager>("GameManager"));
    ASSERT_TRUE(director && gm);
    director->CancelInvoke("StartSpawners");
    run.Seconds(30);
    int spells = 0;
    // A spell counts once however often it was cast. Which ones come depends on the seed's draws,
    // so two different ones out of the four are enough.
    for (const char* line : {"FROSTSHIELD enabled!", "FROSTBOLT enabled!", "FROSTSWORD enabled!", "FROSTSPIKE enabled!"})
        if (run.Logged(line)) ++spells;
    EXPECT_GE(spells, 2);
    EXPECT_TRUE(run.Logged("Player life<0") || gm->playerLife < 100.0f);
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}

}  // namespace
