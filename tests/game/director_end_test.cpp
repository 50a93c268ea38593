// The end of a level: a normal level ends when both counters are used up
// and reloads 3 seconds later; a boss level ends when the boss is dead and
// no counted enemy is left, clears the arena, puts the trader where the
// boss fell and reloads 30 seconds later. Enemies die here as they do in
// play: their object goes, the director's counter drops, the check runs.
#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "support/game_run.h"

using namespace engine;
using game::SpawnManager;
using testing_support::GameRun;

namespace {

SpawnManager* Director(GameRun& run) { return run.FirstWithTag<SpawnManager>("SpawnManager"); }
int Level(GameRun& run) { return run.Get<game::GameManager>("GameManager")->level; }

void Kill(SpawnManager& d, GameObject& enemy) {
    d.world().Destroy(enemy);
    d.enemyCounter -= 1;
    d.EnemyCheck();
}

// A boss's death: it tells the director where it fell and ends the budget.
void KillBoss(SpawnManager& d, GameObject& boss) {
    d.bossRIPLocation = boss.position();
    d.world().Destroy(boss);
    d.enemyCounter -= 1;
    d.enemiesToSpawn = 0;
    d.EnemyCheck();
}

GameObject* FirstNamed(GameRun& run, const std::string& name) {
    for (GameObject* o : run.world().LiveObjects())
        if (o->name() == name) return o;
    return nullptr;
}

}  // namespace

TEST(DirectorEnd, ANormalLevelEndsOnlyWhenBothCountersAreUsedUp) {
    struct Case {
        int enemyCounter, enemiesToSpawn;
        bool ends;
    };
    const Case cases[] = {{0, 0, true}, {-1, 0, true}, {1, 0, false}, {0, 1, false}, {-2, 3, false}};
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("enemyCounter " + std::to_string(c.enemyCounter) + ", enemiesToSpawn " +
                     std::to_string(c.enemiesToSpawn));
        d->enemyCounter = c.enemyCounter;
        d->enemiesToSpawn = c.enemiesToSpawn;
        d->EnemyCheck();
        EXPECT_EQ(d->IsInvoking("Restart"), c.ends);
        d->CancelInvoke("Restart");
    }
}

TEST(DirectorEnd, KillingTheLevelsEnemiesReloadsItAsTheNextLevelThreeSecondsLater) {
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    run.Seconds(11.0);  // every tick of level 1 has run
    ASSERT_EQ(d->enemiesToSpawn, 0);
    std::vector<GameObject*> enemies = run.world().FindAllWithTag("Enemy");
    ASSERT_EQ(static_cast<int>(enemies.size()), d->_maxEnemy);

    Kill(*d, *enemies[0]);
    EXPECT_FALSE(d->IsInvoking("Restart")) << "others are still alive";
    for (size_t i = 1; i < enemies.size(); ++i) Kill(*d, *enemies[i]);
    EXPECT_TRUE(d->IsInvoking("Restart"));

    run.Steps(60);
    d->EnemyCheck();  // a late check asks again, for 3 s from now...
    run.Steps(119);   // 2.98 s after the last death
    EXPECT_EQ(Level(run), 1);
    run.Steps(2);  // the reload is asked for at 3 s and happens on the next step
    EXPECT_EQ(Level(run), 2);
    EXPECT_EQ(Director(run)->leveltospawn, 2);
    EXPECT_TRUE(run.world().FindAllWithTag("Enemy").empty()) << "a new level starts empty";
    EXPECT_NE(run.LineStartingWith("Level increased: 2 GameManager "), "");
    run.Seconds(2.0);
    EXPECT_EQ(Level(run), 2) << "...but that request went with the old level's director";
    EXPECT_EQ(run.Count("enemyCounter: 0"), 1);
}

TEST(DirectorEnd, ABossLevelEndsWithTheArenaClearedAndTheTraderWhereTheBossFell) {
    GameRun run(7, 10);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    std::vector<GameObject*> enemies = run.world().FindAllWithTag("Enemy");
    ASSERT_EQ(enemies.size(), 1u);
    GameObject& boss = *enemies[0];
    // An enemy the director did not create, and two pickups on the ground.
    ObjectRef stray(run.world().Instantiate(d->_enemies[0].get(), {10, 0, 0}, 0.0f));
    for (int i = 0; i < 2; ++i) run.world().CreateObject("Pickup").SetTag("Item");
    run.Steps(1);
    const size_t pickups = run.world().FindAllWithTag("Item").size();  // also the level's first weapon pickup

    boss.SetPosition({3.0f, -2.0f, 0.0f});  // the boss moved before it fell
    KillBoss(*d, boss);
    run.Steps(1);
    EXPECT_FALSE(stray);
    EXPECT_TRUE(run.world().FindAllWithTag("Enemy").empty());
    EXPECT_EQ(d->_monsters.size(), 2u);
    EXPECT_TRUE(run.world().FindAllWithTag("Item").empty());
    EXPECT_EQ(d->itemsToDestroy.size(), pickups);
    EXPECT_TRUE(d->stopWeaponSpawn);
    const std::string traderName = d->trader.get()->name();
    GameObject* trader = FirstNamed(run, traderName);
    ASSERT_NE(trader, nullptr);
    EXPECT_EQ(trader->position(), (Vec3{3, -2, 0}));

    run.Seconds(28.0);
    EXPECT_EQ(Level(run), 10) << "no reload 3 seconds after a boss level";
    run.Seconds(2.0);
    EXPECT_EQ(Level(run), 11);
    EXPECT_EQ(FirstNamed(run, traderName), nullptr) << "the trader goes with the scene";
}

TEST(DirectorEnd, OnABossLevelOnlyTheBossesDeathEndsItOnceNoCountedEnemyIsLeft) {
    GameRun run(7, 10);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    GameObject* boss = run.world().FindWithTag("Enemy");
    ASSERT_NE(boss, nullptr);
    ObjectRef bossRef(boss);
    // The boss stands still: the slimes it summons (which the director does
    // not count) would come or not as the seed's draws fall.
    for (const auto& c : boss->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->SetEnabled(false);
    run.Seconds(2.0);  // the first tick: two regular enemies
    std::vector<GameObject*> regulars;
    for (GameObject* e : run.world().FindAllWithTag("Enemy"))
        if (e != boss) regulars.push_back(e);
    ASSERT_EQ(regulars.size(), 2u);
    ASSERT_EQ(d->enemyCounter, 3);

    Kill(*d, *regulars[0]);
    EXPECT_FALSE(d->IsInvoking("Restart")) << "the budget is still above 0";
    KillBoss(*d, *boss);
    EXPECT_FALSE(d->IsInvoking("Restart")) << "a counted enemy is still alive";
    EXPECT_EQ(d->enemyCounter, 1);
    Kill(*d, *regulars[1]);
    EXPECT_TRUE(d->IsInvoking("Restart"));
    run.Steps(1);
    EXPECT_NE(FirstNamed(run, d->trader.get()->name()), nullptr);
}
