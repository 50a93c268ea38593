// Registers the behaviours of the trader, pickups and HUD counters.
#include "economy/SupportItems.h"
#include "economy/UIBuffText.h"
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterEconomyClasses() {
    engine::ClassRegistry::Register<SupportItems>();
    engine::ClassRegistry::Register<UIBuffText>();
}

}  // namespace game
