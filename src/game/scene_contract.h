// The agreements by which the game's behaviours find and call each other:
// tags, object names, named inputs, message names and the names of delayed
// and repeating calls. Level data and code refer to these exactly.
#pragma once

namespace game {

// Tags.
inline constexpr const char* kTagPlayer = "Player";
inline constexpr const char* kTagGameController = "GameController";
inline constexpr const char* kTagSpawnManager = "SpawnManager";
inline constexpr const char* kTagEnemy = "Enemy";
inline constexpr const char* kTagItem = "Item";
inline constexpr const char* kTagBuff = "Buff";

// Object names.
inline constexpr const char* kNameGameManager = "GameManager";
inline constexpr const char* kNameHUD = "HUD";

// Scenes: the main menu, and the level scene at index 1 of the scene list.
inline constexpr const char* kSceneMainMenu = "MainMenu";
inline constexpr const char* kSceneLevel = "Game01";
inline constexpr int kSceneLevelIndex = 1;

// Named inputs of the on-screen controls.
inline constexpr const char* kAxisHorizontal = "Horizontal";
inline constexpr const char* kAxisVertical = "Vertical";
inline constexpr const char* kButtonAttack = "Attack";
inline constexpr const char* kButtonChange = "Change";

// Messages.
inline constexpr const char* kMsgTakeDamage = "TakeDamage";        // float amount
inline constexpr const char* kMsgTakeDamageLoc = "TakeDamageLoc";  // 3-vector: the sender's position
inline constexpr const char* kMsgEndGame = "EndGame";              // float: seconds until the main menu

// Delayed and repeating calls.
inline constexpr const char* kCallLoadMainMenu = "LoadMainMenu";
inline constexpr const char* kCallRestart = "Restart";
inline constexpr const char* kCallStartSpawners = "StartSpawners";

// The account's banner placements, by the names the project's ads settings
// give them ("placements": {"mainMenu": ...}); the identifiers are settings.
inline constexpr const char* kAdPlacementMainMenu = "mainMenu";
inline constexpr const char* kAdPlacementPauseMenu = "pauseMenu";

}  // namespace game
