// Registers the behaviours of the level director and the spawners.
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterLevelClasses() {}

}  // namespace game
