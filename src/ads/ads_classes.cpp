// Registers the behaviours of banner requests.
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

void RegisterAdClasses() {}

}  // namespace game
