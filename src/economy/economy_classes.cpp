// Registers the behaviours of the trader, pickups and HUD counters.
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterEconomyClasses() {}

}  // namespace game
