// Registers the behaviours of banner requests.
#include "ads/AdBanner.h"
#include "ads/AdManager.h"
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterAdClasses() {
    engine::ClassRegistry::Register<AdManager>();
    engine::ClassRegistry::Register<AdBanner>();
}

}  // namespace game
