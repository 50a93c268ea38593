// Registers the behaviours of the monsters and their pieces, and a health
// bar under each bar name with the kind of monster it follows.
#include "enemies/EnemyAI.h"
#include "enemies/EnemyHealthbar.h"
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterEnemyClasses() {
    engine::ClassRegistry::Register<EnemyAI>();
    engine::ClassRegistry::Register<EnemyHealthbar<EnemyAI, "EnemyHealthbar">>();
}

}  // namespace game
