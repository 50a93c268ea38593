// The level director's set-up of a level on the real level data: the
// difficulty band and the level parameters of every kind of level, and the
// boss of boss levels.
#include <algorithm>
#include <set>

#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "support/game_run.h"

using namespace engine;
using game::SpawnManager;
using testing_support::GameRun;

namespace {

SpawnManager* Director(GameRun& run) { return run.FirstWithTag<SpawnManager>("SpawnManager"); }

// What one level must come out as. The enemy count is a range because it is drawn anew at each
// call, while the other columns are fixed for the level.
struct Row {
    int level;
    int band;
    int minEnemies, maxEnemies;  // both included
    int spawnPoints;
    int enemyKinds;
    bool tutorial;
    int itemTier;
};

// A boss level leaves setSpawnPoints as the data has it, so this must be kept equal to the value
// in the scene's data.
constexpr int kDataSpawnPoints = 2;  // Game01's setSpawnPoints, kept on boss levels

// Boss levels keep the initial values: 10 enemies, the data's spawn points,
// no kinds but the first, no tutorial, tier 1.
const Row kRows[] = {
    {1, 1, 2, 3, 1, 1, true, 1},    {2, 1, 3, 4, 1, 2, false, 1},   {3, 1, 3, 5, 2, 2, true, 1},
    {4, 1, 4, 6, 2, 3, false, 2},   {9, 1, 4, 6, 2, 3, false, 2},   {10, 6, 10, 10, kDataSpawnPoints, 0, false, 1},
    {11, 2, 3, 5, 2, 4, true, 2},   {12, 2, 3, 5, 2, 5, false, 2},  {13, 2, 4, 7, 3, 6, true, 2},
    {14, 2, 5, 8, 3, 7, false, 2},  {19, 2, 5, 8, 3, 7, false, 2},  {20, 6, 10, 10, kDataSpawnPoints, 0, false, 1},
    {21, 3, 4, 8, 3, 9, true, 2},   {22, 3, 5, 9, 3, 9, false, 2},  {23, 3, 5, 11, 3, 9, true, 2},
    {24, 3, 7, 12, 4, 9, false, 2}, {29, 3, 7, 12, 4, 9, false, 2}, {30, 6, 10, 10, kDataSpawnPoints, 0, false, 1},
    {31, 4, 4, 8, 3, 9, true, 2},   {39, 4, 7, 12, 4, 9, false, 2}, {40, 6, 10, 10, kDataSpawnPoints, 0, false, 1},
    {41, 5, 4, 8, 3, 9, true, 2},   {49, 5, 7, 12, 4, 9, false, 2}, {50, 6, 10, 10, kDataSpawnPoints, 0, false, 1},
    {51, 6, 4, 8, 3, 9, true, 2},   {53, 6, 5, 11, 3, 9, true, 2},  {58, 6, 7, 12, 4, 9, false, 2},
    {100, 6, 10, 10, kDataSpawnPoints, 0, false, 1},
};

// The director's parameters as a fresh director has them.
void ResetParameters(SpawnManager& d) {
    // One director serves all rows, and a boss level writes none of these fields. Without the
    // reset, level 10 would still show level 9's 4 to 6 enemies, 3 kinds and tier 2.
    d._maxEnemy = 10;
    d.setSpawnPoints = kDataSpawnPoints;
    d._enemyTypeSize = 0;
    d._tutorialLevel = false;
    d.itemTier = 1;
}

}  // namespace

TEST(DirectorLevel, BandAndParametersOfEveryKindOfLevel) {
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    for (const Row& r : kRows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        ResetParameters(*d);
        d->SetLevelDifficult(r.level);
        EXPECT_EQ(d->difficult, r.band);
        // Enough draws to see both ends of the range, and nothing outside.
        std::set<int> seen;
        // The widest range is level 23's, 5 to 11 or seven values, so 300 draws leave ample room
        // to meet each. The run's seed is fixed, so the draws are the same each time.
        for (int i = 0; i < 300; ++i) {
            d->DifficultController(r.level);
            seen.insert(d->_maxEnemy);
        }
        EXPECT_EQ(*seen.begin(), r.minEnemies);
        EXPECT_EQ(*seen.rbegin(), r.maxEnemies);
        // With both ends already checked, the number of different values shows that there are no
        // gaps: 5 to 11 must give 7, and a boss level's 10 to 10 must give 1.
        EXPECT_EQ(static_cast<int>(seen.size()), r.maxEnemies - r.minEnemies + 1);
        EXPECT_EQ(d->setSpawnPoints, r.spawnPoints);
        EXPECT_EQ(d->_enemyTypeSize, r.enemyKinds);
        EXPECT_EQ(d->_tutorialLevel, r.tutorial);
        EXPECT_EQ(d->itemTier, r.itemTier);
    }
}

TEST(DirectorLevel, ALevelStartsFromTheRunStatesLevel) {
    // One ordinary level from each of four bands, each in a run of its own, so the values come
    // from the director's own start and not from calls made by the test.
    for (int level : {1, 12, 21, 51}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameRun run(11, level);
        ASSERT_TRUE(run.ok()) << run.problem();
        run.Play();
        SpawnManager* d = Director(run);
        ASSERT_NE(d, nullptr);
        // The result is used without a check for the end of the table, so a level added to the
        // list above needs its row in kRows.
        const Row& row = *std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return r.level == level; });
        EXPECT_EQ(d->gManager.get(), run.Get<game::GameManager>("GameManager"));
        EXPECT_EQ(d->leveltospawn, level);
        EXPECT_EQ(d->difficult, row.band);
        // The director has drawn once, so the test can only ask that the count lies in the row's
        // range; the spawn budget must then equal that very draw.
        EXPECT_GE(d->_maxEnemy, row.minEnemies);
        EXPECT_LE(d->_maxEnemy, row.maxEnemies);
        EXPECT_EQ(d->enemiesToSpawn, d->_maxEnemy);
        EXPECT_EQ(d->setSpawnPoints, row.spawnPoints);
        EXPECT_EQ(d->_enemyTypeSize, row.enemyKinds);
        EXPECT_TRUE(run.Logged("Enemies to spawn: " + std::to_string(d->_maxEnemy)));
        EXPECT_EQ(d->enemyCounter, 0) << "no boss";
        EXPECT_TRUE(d->playerLocation && d->UIManager);
        EXPECT_TRUE(d->IsInvoking("StartSpawners"));
    }
}

TEST(DirectorLevel, LevelOneBringsTwoOrThreeOfTheFirstKindOnePerTick) {
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    ASSERT_NE(d, nullptr);
    // Make the other kinds recognisable: none of them may appear.
    for (size_t i = 1; i < d->_enemies.size(); ++i) d->_enemies[i] = d->_boss1;
    int budget = d->_maxEnemy;
    ASSERT_TRUE(budget == 2 || budget == 3);

    run.Seconds(2.0);  // the first tick, at the data's _spawnWaitTime
    EXPECT_EQ(run.world().FindAllWithTag("Enemy").size(), 1u);
    // Level 1 uses one spawn point and so brings one enemy a tick. The wait grows with the budget,
    // 8 s for two and 12 s for three, so that the remaining ticks fit in.
    run.Seconds(4.0 * budget);
    std::vector<GameObject*> enemies = run.world().FindAllWithTag("Enemy");
    ASSERT_EQ(static_cast<int>(enemies.size()), budget);
    for (GameObject* e : enemies) EXPECT_EQ(e->name(), d->_enemies[0].get()->name());
    EXPECT_EQ(d->enemyCounter, budget);
    EXPECT_EQ(d->enemiesToSpawn, 0);
    EXPECT_FALSE(d->IsInvoking("StartSpawners")) << "the last tick cancels the spawn tick";
}

TEST(DirectorLevel, BossLevelsBringTheirBossCountedBeforeAnyRegularSpawn) {
    struct Case {
        int level;
        // A pointer to the member, since the template itself can be read only from the director of
        // a running level; d->*c.boss below picks it from there.
        TemplateRef SpawnManager::*boss;
        Vec3 spot;
    };
    for (const Case& c : {Case{10, &SpawnManager::_boss1, {0, 5, 0}}, Case{20, &SpawnManager::_boss2, {0, 6, 0}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameRun run(7, c.level);
        run.Play();
        SpawnManager* d = Director(run);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->difficult, 6);
        EXPECT_EQ(d->_maxEnemy, 10);
        EXPECT_EQ(d->enemiesToSpawn, 10);
        EXPECT_EQ(d->_enemyTypeSize, 0);
        // The boss is counted as alive but not taken from the budget, which still stands at its
        // full 10 above.
        EXPECT_EQ(d->enemyCounter, 1);
        std::vector<GameObject*> enemies = run.world().FindAllWithTag("Enemy");
        ASSERT_EQ(enemies.size(), 1u);
        EXPECT_EQ(enemies[0]->name(), (d->*c.boss).get()->name());
        EXPECT_EQ(enemies[0]->position(), c.spot);
    }
}

TEST(DirectorLevel, FromLevelThirtyEitherBossComesAtTheFirstBossesSpot) {
    std::set<std::string> bosses, expected;
    // The boss is drawn, so seeds are tried until both have been seen, and 24 is the limit that
    // keeps the test from running on if one of them never comes.
    for (uint64_t seed = 1; seed <= 24 && bosses.size() < 2; ++seed) {
        GameRun run(seed, 30);
        run.Play();
        SpawnManager* d = Director(run);
        ASSERT_NE(d, nullptr);
        expected = {d->_boss1.get()->name(), d->_boss2.get()->name()};
        std::vector<GameObject*> enemies = run.world().FindAllWithTag("Enemy");
        ASSERT_EQ(enemies.size(), 1u);
        // The spot does not follow the boss: the second one also stands at height 5 here, though
        // on level 20 it comes at 6.
        EXPECT_EQ(enemies[0]->position(), (Vec3{0, 5, 0}));
        bosses.insert(enemies[0]->name());
    }
    // Comparing whole sets fails both when only one boss ever came and when something other than
    // the two did.
    EXPECT_EQ(bosses, expected);
}
