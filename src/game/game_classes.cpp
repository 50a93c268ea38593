#include "game/game_classes.h"

#include "engine/class_info.h"
#include "engine/world.h"

namespace game {

void RegisterGameClasses() {
    RegisterFlowClasses();
    RegisterPlayerClasses();
    RegisterLevelClasses();
    RegisterEnemyClasses();
    RegisterBossClasses();
    RegisterEconomyClasses();
    RegisterAdClasses();
}

std::string ApplyStartLevel(engine::World&, int) { return "--start-level: this data has no run state"; }

}  // namespace game
