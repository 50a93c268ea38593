// Registers the behaviours of the player.
#include "engine/class_info.h"
#include "game/game_classes.h"
#include "player/PlayerMovement.h"

namespace game {

void RegisterPlayerClasses() { engine::ClassRegistry::Register<PlayerMovement>(); }

}  // namespace game
