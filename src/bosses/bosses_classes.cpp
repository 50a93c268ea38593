// Registers the behaviours of the bosses and their pieces.
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterBossClasses() {}

}  // namespace game
