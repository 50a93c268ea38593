#include "game/game_classes.h"

#include "engine/class_info.h"
#include "engine/world.h"

namespace game {

void RegisterGameClasses() {}

std::string ApplyStartLevel(engine::World&, int) { return "--start-level: this data has no run state"; }

}  // namespace game
