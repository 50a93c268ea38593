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
    std::vector<engine::TemplateRef> _enemies;     // enemy kinds in the order they enter the game (at least 9)
    std::vector<engine::TemplateRef> _items;       // weapon pickups
    std::vector<engine::ObjectRef> _spawnPoints;   // the 8 spawn points, each with an EnemySpawner
    engine::TemplateRef _ammos;                    // unused here: ammunition comes from the ammunition spawner
    int _maxEnemy = 10;                            // enemy count of the level
    engine::Ref<game::EnemySpawner> spawner;  // qualified: the member function EnemySpawner() hides the class name
    int enemyCounter = 0;                          // enemies alive (may fall below 0)
    int enemiesToSpawn = 0;                        // the budget: enemies still to be created
    engine::ObjectRef gameManager;                 // the run-state object, by name
    int leveltospawn = 0;                          // the level this director was set up for
    std::vector<int> isSpawned;                    // spawn points taken in the current tick
    std::vector<int> whatIsSpawning;               // spawn points chosen for the current tick, in order
    int setSpawnPoints = 0;                        // spawn points per tick (0..8); level data on boss levels
    int difficult = 0;                             // difficulty band, 1..6
    float _spawnRate = 0.0f;                       // seconds between spawn ticks (above 0)
    float _spawnWaitTime = 0.0f;                   // seconds from the level's start to the first tick
    engine::ObjectRef playerLocation;              // the player, read for its current position
    bool _tutorialLevel = false;
    bool _weaponSpawned = false;
    float chancePoint = 0.0f;
    bool _spawnedWeaponMelee = false;
    engine::Ref<GameManager> gManager;             // the run state
    int _enemyTypeSize = 0;                        // how many leading _enemies may be spawned
    engine::TemplateRef _boss1;                    // the evil slime boss
    engine::TemplateRef _boss2;                    // the penguin wizard boss
    float leastWpnSpawnTime = 0.0f;
    float mostWpnSpawnTime = 0.0f;
    bool stop = false;
    int _countWhile = 0;
    int itemTier = 1;                              // weapon tier, 1 or 2
    engine::TemplateRef summonFX;
    std::vector<engine::ObjectRef> _monsters;      // the enemies found by the last DestroyAllMonsters
    engine::TemplateRef trader;                    // created where the boss fell
    bool stopWeaponSpawn = false;                  // no more weapon pickups
    std::vector<engine::ObjectRef> itemsToDestroy; // the pickups found when a boss level ends
    engine::ObjectRef UIManager;                   // the HUD object, by name
    engine::Vec3 bossRIPLocation;                  // where the boss fell; written by the boss

    // The end-of-level check, called by every dying enemy after it lowered
    // enemyCounter (a dying boss first writes bossRIPLocation and sets
    // enemiesToSpawn to 0). Does nothing while either counter is above 0.
    void EnemyCheck();
    // Destroys every object tagged "Enemy" (kept in _monsters).
    void DestroyAllMonsters();
    // difficult from the level number.
    void SetLevelDifficult(int level);
    // _maxEnemy, setSpawnPoints, _enemyTypeSize, _tutorialLevel and itemTier
    // from the band and the level digit; a boss level changes nothing.
    void DifficultController(int level);
    // Starts the repeating spawn tick "StartSpawners".
    void EnemySpawner();
    // One spawn tick: setSpawnPoints different points, one enemy each,
    // while the budget lasts; the last tick cancels the repeating call.
    void StartSpawners();
    // `point`, or a new draw while `point` is already taken in this tick.
    int SpawnPointController(int point);
    // The boss of a boss level, counted as an enemy.
    void BossSpawner(int level);
    // Loads the level scene again: the next level.
    void Restart();

    // Weapon placement; built with the weapon and ammunition spawning.
    void WeaponSpawner();
    engine::Routine WeaponSpawnerWithTime();
    void SetChanceWeapon();

    void Start() override;

private:
    bool levelStarted_ = false;  // found the run state and set the level up
};

}  // namespace game
