// Registers the behaviours of the player.
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterPlayerClasses() {}

}  // namespace game
