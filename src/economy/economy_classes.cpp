// Registers the behaviours of the trader, pickups and HUD counters.
#include "economy/Ammo.h"
#include "economy/Items.h"
#include "economy/NotEnoughGoldText.h"
#include "economy/SupportItems.h"
#include "economy/Trader.h"
#include "economy/UIAmmoValue.h"
#include "economy/UIBuffText.h"
#include "economy/UIGoldValue.h"
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

// Enters the behaviours of this directory in the engine's class registry, one call per class. Each
// of them supplies the static Describe that names it and lists what it exposes, so a class added
// here needs a Describe of its own.
void RegisterEconomyClasses() {
    engine::ClassRegistry::Register<SupportItems>();
    engine::ClassRegistry::Register<UIBuffText>();
    engine::ClassRegistry::Register<Items>();
    engine::ClassRegistry::Register<Ammo>();
    engine::ClassRegistry::Register<UIGoldValue>();
    engine::ClassRegistry::Register<UIAmmoValue>();
    engine::ClassRegistry::Register<NotEnoughGoldText>();
    engine::ClassRegistry::Register<Trader>();
}

}  // namespace game
