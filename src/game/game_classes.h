// The game's side of start-up: registering every behaviour class, and the
// names the executable needs to drive a run.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

// Registers every behaviour of the game with the class table, and declares
// the player's preferences (player_prefs.h).
void RegisterGameClasses();

// The same, folder by folder (each in its folder's <folder>_classes.cpp).
void RegisterFlowClasses();     // src/game (flow_classes.cpp): run state, HUD, pause, music, camera, effects
void RegisterPlayerClasses();   // src/player
void RegisterLevelClasses();    // src/levels
void RegisterEnemyClasses();    // src/enemies
void RegisterBossClasses();     // src/bosses
void RegisterEconomyClasses();  // src/economy
void RegisterAdClasses();       // src/ads

// The main menu's play button (an object name of the level data).
inline constexpr const char* kPlayButtonName = "PlayButton";

// Development: makes the first level of a run `level` by presetting the
// run-state template's counter. Returns "" or the problem.
std::string ApplyStartLevel(engine::World& world, int level);

}  // namespace game
