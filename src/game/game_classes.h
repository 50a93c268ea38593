// The game's side of start-up: registering every behaviour class, and the
// names the executable needs to drive a run.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

// Registers every behaviour of the game with the class table.
void RegisterGameClasses();

// The main menu's play button (an object name of the level data).
inline constexpr const char* kPlayButtonName = "PlayButton";

// Development: makes the first level of a run `level` by presetting the
// run-state template's counter. Returns "" or the problem.
std::string ApplyStartLevel(engine::World& world, int level);

}  // namespace game
