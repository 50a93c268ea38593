// Registers the behaviours of run state, HUD, pause, music, camera and effects.
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterFlowClasses() {}

}  // namespace game
