// Registers the behaviours of the player.
#include "engine/class_info.h"
#include "game/game_classes.h"
#include "player/Bullet.h"
#include "player/HealthbarPlayer.h"
#include "player/PlayerMeleeAttack.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRifleAttack.h"

namespace game {

// Passes the player's five behaviour types to the class registry, one call per type. A further
// behaviour needs its own line here to be registered along with them.
void RegisterPlayerClasses() {
    engine::ClassRegistry::Register<PlayerMovement>();
    engine::ClassRegistry::Register<PlayerRifleAttack>();
    engine::ClassRegistry::Register<PlayerMeleeAttack>();
    engine::ClassRegistry::Register<Bullet>();
    engine::ClassRegistry::Register<HealthbarPlayer>();
}

}  // namespace game
