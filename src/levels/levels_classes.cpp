// Registers the behaviours of the level director and the spawners.
#include "engine/class_info.h"
#include "game/game_classes.h"
#include "levels/EnemySpawner.h"
#include "levels/ItemSpawner.h"
#include "levels/SpawnManager.h"

namespace game {

void RegisterLevelClasses() {
    engine::ClassRegistry::Register<SpawnManager>();
    engine::ClassRegistry::Register<EnemySpawner>();
    engine::ClassRegistry::Register<ItemSpawner>();
}

}  // namespace game
