// The director's spawn tick on the real level data: different spawn points
// within one tick, and the tick that uses up the level's budget.
#include "levels/EnemySpawner.h"
#include "levels/SpawnManager.h"
#include "support/game_run.h"

using namespace engine;
using game::SpawnManager;
using testing_support::GameRun;

namespace {

// Looked up afresh in each test after Play(); the tests assert it is not null before they touch
// its fields.
SpawnManager* Director(GameRun& run) { return run.FirstWithTag<SpawnManager>("SpawnManager"); }

// Keeps the order in which FindAllWithTag returns the enemies, so comparing the result with a list
// checks the spawn order as well as the places.
std::vector<Vec3> EnemyPositions(GameRun& run) {
    std::vector<Vec3> out;
    for (GameObject* e : run.world().FindAllWithTag("Enemy")) out.push_back(e->position());
    return out;
}

}  // namespace

TEST(DirectorTick, OneTickUsesDifferentSpawnPointsInTheOrderChosen) {
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    d->setSpawnPoints = 4;
    // More than the four points of the tick, so the points run out first and 10 - 4 = 6 of the
    // budget is left.
    d->enemiesToSpawn = 10;
    // The draws repeat points already taken in this tick; each repeat is
    // drawn again: 3; 3 → 5; 3 → 5 → 1; 7.
    run.world().random().Script({3, 3, 5, 3, 5, 1, 7});
    // Called directly, with no game time passing between the scripting of the draws and the tick
    // that consumes them.
    d->StartSpawners();

    std::vector<Vec3> expected;
    for (int i : {3, 5, 1, 7}) expected.push_back(d->_spawnPoints[i]->position());
    EXPECT_EQ(EnemyPositions(run), expected);
    // After the tick, spawner still refers to the last point drawn, 7.
    EXPECT_EQ(d->spawner.get(), d->_spawnPoints[7]->GetComponent<game::EnemySpawner>());
    EXPECT_EQ(d->enemyCounter, 4);
    EXPECT_EQ(d->enemiesToSpawn, 6);
    EXPECT_TRUE(d->whatIsSpawning.empty());
    EXPECT_TRUE(d->isSpawned.empty());
    EXPECT_TRUE(d->IsInvoking("StartSpawners")) << "budget left: the tick goes on";
}

TEST(DirectorTick, ATickWhoseFirstSpawnUsesUpTheBudgetStopsThere) {
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    d->setSpawnPoints = 4;
    // Less than the four points, so the budget runs out in the middle of the tick.
    d->enemiesToSpawn = 1;

    run.Seconds(2.0);  // the first tick
    EXPECT_EQ(run.world().FindAllWithTag("Enemy").size(), 1u) << "the later points of the tick create nothing";
    EXPECT_EQ(d->enemyCounter, 1);
    EXPECT_EQ(d->enemiesToSpawn, 0);
    EXPECT_TRUE(d->whatIsSpawning.empty());
    EXPECT_TRUE(d->isSpawned.empty());
    EXPECT_FALSE(d->IsInvoking("StartSpawners"));

    run.Seconds(8.5);  // two more tick periods
    EXPECT_EQ(run.world().FindAllWithTag("Enemy").size(), 1u) << "no further tick";
}

TEST(DirectorTick, ASpawnPointCreatesNothingOnceTheBudgetIsSpent) {
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    d->enemiesToSpawn = 0;
    // Bypasses the director's tick, so it is the spawn point's own Spawn that has to respect the
    // spent budget: the counter stays at 0 and the budget does not drop to -1.
    d->_spawnPoints[0]->GetComponent<game::EnemySpawner>()->Spawn(1);
    EXPECT_TRUE(run.world().FindAllWithTag("Enemy").empty());
    EXPECT_EQ(d->enemyCounter, 0);
    EXPECT_EQ(d->enemiesToSpawn, 0);
}
