// The spawn point: one enemy at its own position per request of the director.
#include "levels/EnemySpawner.h"

#include "engine/fault.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

void EnemySpawner::Describe(ClassBuilder<EnemySpawner>& c) {
    c.Name("EnemySpawner");
    c.Field("_spawnManager", &EnemySpawner::_spawnManager);
    c.Field("difficult", &EnemySpawner::difficult);
    c.Operation("Spawn", &EnemySpawner::Spawn);
}

void EnemySpawner::Start() { _spawnManager = Ref<SpawnManager>(gameObject().GetComponentInParent<SpawnManager>()); }

void EnemySpawner::Update() { difficult = _spawnManager->difficult; }

void EnemySpawner::Spawn(int temp) {
    SpawnManager& director = *_spawnManager;
    if (director.enemiesToSpawn <= 0) return;
    int kind = random().Range(0, temp);  // 0 when temp is 0
    Instantiate(At(director._enemies, kind).object, gameObject().position(), 0.0f);
    director.enemyCounter += 1;
    director.enemiesToSpawn -= 1;
}

}  // namespace game
