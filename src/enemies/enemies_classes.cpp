// Registers the behaviours of the monsters and their pieces, and a health
// bar under each bar name with the kind of monster it follows.
#include "enemies/Bat.h"
#include "enemies/BatAINew.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyBulletv2.h"
#include "enemies/EnemyHealthbar.h"
#include "enemies/FlameSpiritAnimationController.h"
#include "enemies/FlameSpiritBehaviour.h"
#include "enemies/IEnemy.h"
#include "enemies/Impale.h"
#include "enemies/Knockback.h"
#include "enemies/PenguinKnightAnimationController.h"
#include "enemies/PenguinKnightBehaviour.h"
#include "enemies/SelfDestruct.h"
#include "enemies/ShroomCrack.h"
#include "enemies/SpiralMovement.h"
#include "enemies/batAI.h"
#include "enemies/enemyBullet.h"
#include "enemies/icegolemAI.h"
#include "enemies/plantyAI.h"
#include "enemies/shroom01AI.h"
#include "enemies/wormAI.h"
#include "enemies/zombieAI.h"
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterEnemyClasses() {
    engine::ClassRegistry::Register<EnemyAI>();
    engine::ClassRegistry::Register<EnemyHealthbar<EnemyAI, "EnemyHealthbar">>();
    // The ground monsters after the slime.
    engine::ClassRegistry::Register<zombieAI>();
    engine::ClassRegistry::Register<icegolemAI>();
    engine::ClassRegistry::Register<plantyAI>();
    engine::ClassRegistry::Register<wormAI>();
    engine::ClassRegistry::Register<shroom01AI>();
    engine::ClassRegistry::Register<EnemyHealthbar<zombieAI, "EnemyHealthbarZombie">>();
    engine::ClassRegistry::Register<EnemyHealthbar<icegolemAI, "EnemyHealthbarIceGolem">>();
    engine::ClassRegistry::Register<EnemyHealthbar<plantyAI, "EnemyHealthbarPlanty">>();
    engine::ClassRegistry::Register<EnemyHealthbar<wormAI, "EnemyHealthbarWorm">>();
    engine::ClassRegistry::Register<EnemyHealthbar<shroom01AI, "EnemyHealthbarShroom">>();
    // The bats, three generations.
    engine::ClassRegistry::Register<batAI>();
    engine::ClassRegistry::Register<Bat>();
    engine::ClassRegistry::Register<BatAINew>();
    engine::ClassRegistry::Register<EnemyHealthbar<Bat, "EnemyHealthbarBat">>();
    // The monsters with an animation controller of their own, and the bar
    // that follows any of them through the enemy interface.
    engine::ClassRegistry::Register<FlameSpiritBehaviour>();
    engine::ClassRegistry::Register<FlameSpiritAnimationController>();
    engine::ClassRegistry::Register<SelfDestruct>();
    engine::ClassRegistry::Register<PenguinKnightBehaviour>();
    engine::ClassRegistry::Register<PenguinKnightAnimationController>();
    engine::ClassRegistry::Register<EnemyHealthbar<IEnemy, "HealthbarEnemy">>();
    // The attack pieces.
    engine::ClassRegistry::Register<enemyBullet>();
    engine::ClassRegistry::Register<EnemyBulletv2>();
    engine::ClassRegistry::Register<SpiralMovement>();
    engine::ClassRegistry::Register<ShroomCrack>();
    engine::ClassRegistry::Register<Impale>();
    engine::ClassRegistry::Register<Knockback>();
}

}  // namespace game
