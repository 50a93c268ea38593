// Registers the behaviours of the monsters and their pieces, and a health
// bar under each bar name with the kind of monster it follows.
#include "enemies/EnemyAI.h"
#include "enemies/EnemyBulletv2.h"
#include "enemies/EnemyHealthbar.h"
#include "enemies/Impale.h"
#include "enemies/Knockback.h"
#include "enemies/ShroomCrack.h"
#include "enemies/SpiralMovement.h"
#include "enemies/enemyBullet.h"
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterEnemyClasses() {
    engine::ClassRegistry::Register<EnemyAI>();
    engine::ClassRegistry::Register<EnemyHealthbar<EnemyAI, "EnemyHealthbar">>();
    // The attack pieces.
    engine::ClassRegistry::Register<enemyBullet>();
    engine::ClassRegistry::Register<EnemyBulletv2>();
    engine::ClassRegistry::Register<SpiralMovement>();
    engine::ClassRegistry::Register<ShroomCrack>();
    engine::ClassRegistry::Register<Impale>();
    engine::ClassRegistry::Register<Knockback>();
}

}  // namespace game
