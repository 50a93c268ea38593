// Registers the behaviours of the monsters and their pieces.
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterEnemyClasses() {}

}  // namespace game
