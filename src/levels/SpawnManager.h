// The level director: reads the level number from the run state, derives
// the difficulty band and the level's parameters, creates the level's
// enemies at the spawn points in repeating spawn ticks, creates the boss on
// boss levels, places weapon pickups, and ends the level when its enemies
// are gone: a reload after 3 seconds, or after 30 with the trader standing
// where the boss fell.
#pragma once

#include <vector>

#include "engine/class_info.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace game {

class GameManager;
class EnemySpawner;

class SpawnManager : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<SpawnManager>& c);

    // Fields in declaration order.
    std::vector<engine::TemplateRef> _enemies;
    std::vector<engine::TemplateRef> _items;
    std::vector<engine::ObjectRef> _spawnPoints;
    engine::TemplateRef _ammos;
    int _maxEnemy = 10;
    engine::Ref<game::EnemySpawner> spawner;  // qualified: the member function EnemySpawner() hides the class name
    int enemyCounter = 0;
    int enemiesToSpawn = 0;
    engine::ObjectRef gameManager;
    int leveltospawn = 0;
    std::vector<int> isSpawned;
    std::vector<int> whatIsSpawning;
    int setSpawnPoints = 0;
    int difficult = 0;
    float _spawnRate = 0.0f;
    float _spawnWaitTime = 0.0f;
    engine::ObjectRef playerLocation;
    bool _tutorialLevel = false;
    bool _weaponSpawned = false;
    float chancePoint = 0.0f;
    bool _spawnedWeaponMelee = false;
    engine::Ref<GameManager> gManager;
    int _enemyTypeSize = 0;
    engine::TemplateRef _boss1;
    engine::TemplateRef _boss2;
    float leastWpnSpawnTime = 0.0f;
    float mostWpnSpawnTime = 0.0f;
    bool stop = false;
    int _countWhile = 0;
    int itemTier = 1;
    engine::TemplateRef summonFX;
    std::vector<engine::ObjectRef> _monsters;
    engine::TemplateRef trader;
    bool stopWeaponSpawn = false;
    std::vector<engine::ObjectRef> itemsToDestroy;
    engine::ObjectRef UIManager;
    engine::Vec3 bossRIPLocation;

    void EnemyCheck();
    void DestroyAllMonsters();
    void SetLevelDifficult(int level);
    void DifficultController(int level);
    void EnemySpawner();
    void StartSpawners();
    int SpawnPointController(int point);
    void BossSpawner(int level);
    void Restart();
    void WeaponSpawner();
    engine::Routine WeaponSpawnerWithTime();
    void SetChanceWeapon();

    void Start() override;
};

}  // namespace game
