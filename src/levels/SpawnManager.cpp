// The level director: the difficulty of a level, its spawn ticks, its boss,
// its weapon pickups and its end.
#include "levels/SpawnManager.h"

#include <algorithm>

#include "economy/Items.h"
#include "engine/fault.h"
#include "engine/log.h"
#include "game/GameManager.h"
#include "game/UIManager.h"
#include "game/scene_contract.h"
#include "levels/EnemySpawner.h"
#include "levels/ItemSpawner.h"
#include "levels/PickupPlacement.h"

namespace game {

using namespace engine;

namespace {

// This is both the least size of _spawnPoints and the excluded upper bound of the point draws, so
// an index from 0 to 7 fits the list.
constexpr int kSpawnPointCount = 8;
constexpr int kMinEnemyKinds = 9;            // the largest _enemyTypeSize of the table below
constexpr float kRestartDelay = 3.0f;        // after a normal level
constexpr float kBossRestartDelay = 30.0f;   // after a boss level: time to trade
const Vec3 kBoss1Spot{0.0f, 5.0f, 0.0f};
const Vec3 kBoss2Spot{0.0f, 6.0f, 0.0f};

// True for 10, 20, 30 and so on, and for 0 as well.
bool IsBossLevel(int level) { return level % 10 == 0; }

// Weapon pickups: at least one template per weapon id; tier 1 draws among
// the first three, tier 2 among the first six.
constexpr int kWeaponKinds = 6;
constexpr int kTierOneKinds = 3;
// The weapon chance: a draw above this leaves it at 0, any other adds the step.
constexpr float kWeaponChanceDraw = 0.8f;
constexpr float kWeaponChanceStep = 0.1f;

// The HUD controller on the "HUD" object, absent when there is none: the
// level still ends without its texts.
Ref<game::UIManager> HudOf(const ObjectRef& hud) {
    // The result is null when the object is gone or carries no such component, so callers test it
    // before use.
    GameObject* o = hud.get();
    return Ref<game::UIManager>(o ? o->GetComponent<game::UIManager>() : nullptr);
}

// One row of the level parameters: what a level of a band brings.
struct LevelRow {
    int minEnemies, maxEnemies;  // _maxEnemy is drawn between them, both included
    int spawnPoints;             // setSpawnPoints
    int enemyKinds;              // _enemyTypeSize
    bool tutorial;               // _tutorialLevel
    int itemTier;
};

// Rows by level digit 1, 2, 3 and 4 to 9; bands 3 to 6 share the last set.
constexpr LevelRow kRows[3][4] = {
    {{2, 3, 1, 1, true, 1}, {3, 4, 1, 2, false, 1}, {3, 5, 2, 2, true, 1}, {4, 6, 2, 3, false, 2}},
    {{3, 5, 2, 4, true, 2}, {3, 5, 2, 5, false, 2}, {4, 7, 3, 6, true, 2}, {5, 8, 3, 7, false, 2}},
    {{4, 8, 3, 9, true, 2}, {5, 9, 3, 9, false, 2}, {5, 11, 3, 9, true, 2}, {7, 12, 4, 9, false, 2}},
};

}  // namespace

void SpawnManager::Describe(ClassBuilder<SpawnManager>& c) {
    c.Name("SpawnManager");
    c.Field("_enemies", &SpawnManager::_enemies);
    c.Field("_items", &SpawnManager::_items);
    c.Field("_spawnPoints", &SpawnManager::_spawnPoints);
    c.Field("_ammos", &SpawnManager::_ammos);
    c.Field("_maxEnemy", &SpawnManager::_maxEnemy);
    c.Field("spawner", &SpawnManager::spawner);
    c.Field("enemyCounter", &SpawnManager::enemyCounter);
    c.Field("enemiesToSpawn", &SpawnManager::enemiesToSpawn);
    c.Field("gameManager", &SpawnManager::gameManager);
    c.Field("leveltospawn", &SpawnManager::leveltospawn);
    c.Field("isSpawned", &SpawnManager::isSpawned);
    c.Field("whatIsSpawning", &SpawnManager::whatIsSpawning);
    c.Field("setSpawnPoints", &SpawnManager::setSpawnPoints);
    c.Field("difficult", &SpawnManager::difficult);
    c.Field("_spawnRate", &SpawnManager::_spawnRate);
    c.Field("_spawnWaitTime", &SpawnManager::_spawnWaitTime);
    c.Field("playerLocation", &SpawnManager::playerLocation);
    c.Field("_tutorialLevel", &SpawnManager::_tutorialLevel);
    c.Field("_weaponSpawned", &SpawnManager::_weaponSpawned);
    c.Field("chancePoint", &SpawnManager::chancePoint);
    c.Field("_spawnedWeaponMelee", &SpawnManager::_spawnedWeaponMelee);
    c.Field("gManager", &SpawnManager::gManager);
    c.Field("_enemyTypeSize", &SpawnManager::_enemyTypeSize);
    c.Field("_boss1", &SpawnManager::_boss1);
    c.Field("_boss2", &SpawnManager::_boss2);
    c.Field("leastWpnSpawnTime", &SpawnManager::leastWpnSpawnTime);
    c.Field("mostWpnSpawnTime", &SpawnManager::mostWpnSpawnTime);
    c.Field("stop", &SpawnManager::stop);
    c.Field("_countWhile", &SpawnManager::_countWhile);
    c.Field("itemTier", &SpawnManager::itemTier);
    c.Field("summonFX", &SpawnManager::summonFX);
    c.Field("_monsters", &SpawnManager::_monsters);
    c.Field("trader", &SpawnManager::trader);
    c.Field("stopWeaponSpawn", &SpawnManager::stopWeaponSpawn);
    c.Field("itemsToDestroy", &SpawnManager::itemsToDestroy);
    c.Field("UIManager", &SpawnManager::UIManager);
    c.Field("bossRIPLocation", &SpawnManager::bossRIPLocation);

    c.Operation("EnemyCheck", &SpawnManager::EnemyCheck);
    c.Operation("DestroyAllMonsters", &SpawnManager::DestroyAllMonsters);
    c.Operation(kCallStartSpawners, &SpawnManager::StartSpawners);
    c.Operation(kCallRestart, &SpawnManager::Restart);
    c.Operation("SetChanceWeapon", &SpawnManager::SetChanceWeapon);

    // These are the conditions that the spawn ticks and the level's end rely on without testing
    // again. Number tests such as !(x > 0) are written in negated form so that a NaN is refused as
    // well.
    c.Check([](const SpawnManager& s) -> std::string {
        if (s._enemies.size() < static_cast<size_t>(kMinEnemyKinds))
            return "_enemies: needs at least 9 enemy templates (the later levels draw among the first 9)";
        for (size_t i = 0; i < s._enemies.size(); ++i)
            if (!s._enemies[i]) return "_enemies: element " + std::to_string(i) + " names no template";
        if (s._spawnPoints.size() < static_cast<size_t>(kSpawnPointCount))
            return "_spawnPoints: needs 8 spawn points (a tick draws indices 0 to 7), has " +
                   std::to_string(s._spawnPoints.size());
        // Elements past the eighth are tested too, although no tick draws them.
        for (size_t i = 0; i < s._spawnPoints.size(); ++i) {
            const GameObject* p = s._spawnPoints[i].get();
            if (!p || !p->GetComponent<game::EnemySpawner>())
                return "_spawnPoints: element " + std::to_string(i) + " carries no EnemySpawner";
        }
        // The authored value matters in play: a boss level takes no row from the table and keeps
        // it.
        if (s.setSpawnPoints < 0 || s.setSpawnPoints > kSpawnPointCount)
            return "setSpawnPoints: must lie in 0..8 (the points of one tick are all different)";
        if (!(s._spawnRate > 0.0f)) return "_spawnRate: must be above 0";
        if (!(s._spawnWaitTime >= 0.0f)) return "_spawnWaitTime: must be 0 or more";
        if (!s._boss1) return "_boss1: needs the first boss's template";
        if (!s._boss2) return "_boss2: needs the second boss's template";
        if (!s.trader) return "trader: needs the trader's template";
        return "";
    });
    // The weapon pickups. A director without weapon templates places none.
    c.Check([](const SpawnManager& s) -> std::string {
        // With no weapon templates, summonFX and the two wait times are never used, so they may
        // stay unset.
        if (s._items.empty()) return "";
        if (s._items.size() < static_cast<size_t>(kWeaponKinds))
            return "_items: needs at least 6 weapon pickups, in weapon-id order (tier 2 draws among the first 6)";
        // WeaponSpawner reads isMelee through the template's Items component without a null test,
        // so each element must carry one.
        for (size_t i = 0; i < s._items.size(); ++i)
            if (!s._items[i] || !s._items[i].get()->GetComponent<Items>())
                return "_items: element " + std::to_string(i) + " is no weapon pickup (a template with Items)";
        if (!s.summonFX) return "summonFX: needs the effect shown where a weapon pickup appears";
        if (!(s.leastWpnSpawnTime <= s.mostWpnSpawnTime)) return "leastWpnSpawnTime: must not be above mostWpnSpawnTime";
        return "";
    });
    c.Note([](const SpawnManager& s) -> std::string {
        if (s._spawnPoints.size() > static_cast<size_t>(kSpawnPointCount))
            return "_spawnPoints: only the first 8 of " + std::to_string(s._spawnPoints.size()) + " are used";
        return "";
    });
    c.Note([](const SpawnManager& s) -> std::string {
        if (!s._items.empty() && s.mostWpnSpawnTime <= 0.0f)
            return "mostWpnSpawnTime: a wait of 0 places a weapon pickup every frame";
        return "";
    });
}

void SpawnManager::Start() {
    playerLocation = FindWithTag(kTagPlayer);
    gameManager = Find(kNameGameManager);
    UIManager = Find(kNameHUD);
    // levelStarted_ stays false on this path, which makes EnemyCheck do nothing later.
    if (!gameManager) return;  // no run: the level stays empty
    gManager = Ref<GameManager>(gameManager->GetComponent<GameManager>());
    levelStarted_ = true;
    int level = gManager->level;
    // The order matters. DifficultController picks its rows by the band set here, WeaponSpawner
    // then needs the row's itemTier, and the enemy budget below is copied from the drawn
    // _maxEnemy.
    SetLevelDifficult(level);
    DifficultController(level);
    EnemySpawner();
    WeaponSpawner();
    // EnemyCheck later judges the level by this copy, so a change of the run state's level in
    // between does not alter how this level ends.
    leveltospawn = level;
    enemiesToSpawn = _maxEnemy;
    log().Line("Enemies to spawn: " + std::to_string(_maxEnemy));
    BossSpawner(level);
    // The routine waits before its first placement; the pickup at the start of the level comes
    // from the direct WeaponSpawner call above.
    if (!_items.empty()) StartRoutine(WeaponSpawnerWithTime());
    // Cleared only after that first call, so a true value in the level data holds back the
    // starting pickup but not the later ones.
    stopWeaponSpawn = false;
}

// Sets the band from 1 to 6. A multiple of ten goes straight to band 6, so level 10 has 6 while
// level 11 has 2.
void SpawnManager::SetLevelDifficult(int level) {
    if (level <= 9) difficult = 1;
    else if (IsBossLevel(level) || level > 50) difficult = 6;
    else difficult = level / 10 + 1;  // 11..19 → 2, ..., 41..49 → 5
}

void SpawnManager::DifficultController(int level) {
    int digit = level % 10;
    if (digit <= 0) return;  // a boss level keeps the initial values
    // Level 7 has band 1 and digit 7, giving set 0 and column 3: 4 to 6 enemies, 2 points, 3
    // kinds. Level 23 has band 3 and digit 3, giving set 2 and column 2: 5 to 11 enemies, 3
    // points, 9 kinds.
    int set = difficult <= 1 ? 0 : (difficult == 2 ? 1 : 2);
    int column = digit >= 4 ? 3 : digit - 1;
    const LevelRow& row = kRows[set][column];
    // Range excludes its upper bound for whole numbers; the added 1 lets maxEnemies itself be
    // drawn.
    _maxEnemy = random().Range(row.minEnemies, row.maxEnemies + 1);
    setSpawnPoints = row.spawnPoints;
    _enemyTypeSize = row.enemyKinds;
    _tutorialLevel = row.tutorial;
    itemTier = row.itemTier;
}

// The repeating call is known by its name, and StartSpawners cancels itself by the same name once
// the budget is spent.
void SpawnManager::EnemySpawner() { InvokeRepeating(kCallStartSpawners, _spawnWaitTime, _spawnRate); }

// One spawn tick: it first draws setSpawnPoints different points, then asks each for one enemy.
void SpawnManager::StartSpawners() {
    // Never more points than there are different ones: the draw below would
    // not end.
    for (int i = 0; i < setSpawnPoints && isSpawned.size() < static_cast<size_t>(kSpawnPointCount); ++i)
        whatIsSpawning.push_back(SpawnPointController(random().Range(0, kSpawnPointCount)));
    // Spawn itself lowers enemiesToSpawn and raises enemyCounter on this director, so the budget
    // is tested after each call. With 1 enemy left and 2 points drawn, the second point stays
    // unused.
    for (int index : whatIsSpawning) {
        spawner = Ref<game::EnemySpawner>(At(_spawnPoints, index)->GetComponent<game::EnemySpawner>());
        spawner->Spawn(_enemyTypeSize);
        if (enemiesToSpawn <= 0) break;
    }
    // Both lists belong to one tick. Points left in isSpawned would be barred from the next tick,
    // and indices left in whatIsSpawning would spawn again.
    whatIsSpawning.clear();
    isSpawned.clear();
    if (enemiesToSpawn <= 0) CancelInvoke(kCallStartSpawners);
}

// Draws again until the index is not yet taken in this tick, then records it. With 3 and 5 taken,
// a 5 is redrawn and a 6 is returned. It ends only while an index from 0 to 7 is free, which the
// caller's loop condition ensures.
int SpawnManager::SpawnPointController(int point) {
    while (std::find(isSpawned.begin(), isSpawned.end(), point) != isSpawned.end())
        point = random().Range(0, kSpawnPointCount);
    isSpawned.push_back(point);
    return point;
}

void SpawnManager::BossSpawner(int level) {
    TemplateRef boss;
    // From level 30 on this spot serves whichever boss is drawn; only level 20 uses the other one.
    Vec3 spot = kBoss1Spot;
    if (level == 10) {
        boss = _boss1;
    } else if (level == 20) {
        boss = _boss2;
        spot = kBoss2Spot;
    } else if (level >= 30 && IsBossLevel(level)) {
        boss = random().Range(0, 2) == 0 ? _boss1 : _boss2;
    } else {
        return;
    }
    Instantiate(boss.object, spot, 0.0f);
    // The boss is counted as present but not taken from enemiesToSpawn, so EnemyCheck cannot end
    // the level until the counter is lowered for it too.
    enemyCounter += 1;
}

void SpawnManager::EnemyCheck() {
    // A director that never started a level (no run state) ends none.
    if (!levelStarted_) return;
    // Both numbers are needed: enemyCounter can fall to 0 between two ticks while enemies are
    // still due to spawn.
    if (enemyCounter > 0 || enemiesToSpawn > 0) return;
    if (!IsBossLevel(leveltospawn)) {
        if (Ref<game::UIManager> hud = HudOf(UIManager)) hud->EnableLevelCompleted();
        Invoke(kCallRestart, kRestartDelay);
        return;
    }
    // Enemies that are still in the scene although the counter is at 0 are removed before the
    // trading time begins.
    DestroyAllMonsters();
    Invoke(kCallRestart, kBossRestartDelay);
    // The ammunition spawner sits on this same object and is optional. Its routine notices the
    // flag only after its current wait.
    if (ItemSpawner* ammunition = gameObject().GetComponent<ItemSpawner>()) ammunition->_stop = true;
    stopWeaponSpawn = true;
    // The two flags above stop new pickups; this removes the ones already placed.
    itemsToDestroy = FindAllWithTag(kTagItem);
    for (const ObjectRef& item : itemsToDestroy) Destroy(item);
    if (Ref<game::UIManager> hud = HudOf(UIManager)) hud->EnableBossText();
    // The trader is created after the items are collected and destroyed, so nothing it brings is
    // caught by that sweep. bossRIPLocation must hold the wanted place by now, since it is read
    // once, here.
    Instantiate(trader.object, bossRIPLocation, 0.0f);
}

void SpawnManager::DestroyAllMonsters() {
    _monsters = FindAllWithTag(kTagEnemy);
    for (const ObjectRef& monster : _monsters) Destroy(monster);
}

void SpawnManager::Restart() {
    log().Line("enemyCounter: " + std::to_string(enemyCounter));
    // No counter is reset here; the level scene is loaded again and its director sets up the next
    // level in Start.
    world().LoadScene(kSceneLevelIndex);
}

// --- Weapon pickups ---

void SpawnManager::WeaponSpawner() {
    // The test for an empty _items also covers summonFX, which the check leaves untested when
    // there are no weapon templates.
    if (gManager->isGameEnded || stopWeaponSpawn || _items.empty()) return;
    chancePoint = gManager->chanceWeapon;
    int q = random().Range(1, 5);
    log().Line("WpnLoc= " + std::to_string(q));
    // Tier 1 draws 0 to 2 and tier 2 draws 0 to 5; any other tier takes the first weapon.
    int index = 0;
    if (itemTier == 1) index = random().Range(0, kTierOneKinds);
    else if (itemTier == 2) index = random().Range(0, kWeaponKinds);
    Vec3 spot = DrawPickupSpot(random(), q, playerLocation->position(), _countWhile);
    const TemplateRef& weapon = At(_items, index);
    Instantiate(weapon.object, spot, 0.0f);
    Instantiate(summonFX.object, spot, 0.0f);
    log().Line("Ammon spawned in:" + std::to_string(q));
    // The weapon placements have their own retry counter, and each one starts from 0.
    _countWhile = 0;
    // Read from the template, so it does not depend on the pickup just created.
    _spawnedWeaponMelee = weapon.Get<Items>()->isMelee;

    // The weapon chance is only kept, never consulted: every placement that
    // passes the guard above makes a pickup.
    chancePoint = 0.0f;
    // A draw of 0.85 sets _weaponSpawned and leaves the chance at 0; a draw of 0.4 makes it 0.1.
    // Because it was set to 0 just before, it does not build up over several placements.
    if (random().Value() > kWeaponChanceDraw) _weaponSpawned = true;
    else chancePoint = chancePoint + kWeaponChanceStep;
    gManager->chanceWeapon = chancePoint;
}

Routine SpawnManager::WeaponSpawnerWithTime() {
    log().Line("Spawner started:" + FormatBool(stop));
    // Only stop ends this loop, and it is read after the wait. stopWeaponSpawn leaves the loop
    // running and makes WeaponSpawner return early instead.
    while (true) {
        co_await WaitForSeconds(random().Range(leastWpnSpawnTime, mostWpnSpawnTime));
        if (stop) co_return;
        // After a boss level's end or the run's, this places nothing.
        WeaponSpawner();
        log().Line("Spawned");
    }
}

// Needs the run state that Start finds; gManager is used here without a test.
void SpawnManager::SetChanceWeapon() { chancePoint = gManager->chanceWeapon; }

}  // namespace game
