// The pause controller of the level's HUD: the pause button stops game time
// and opens the pause menu with a banner ad at the bottom of the screen;
// the menu resumes, returns to the main menu (ending the run) or quits. It
// also shows the game-over text once the run has ended.
#pragma once

#include <string>

#include "engine/ads.h"
#include "engine/class_info.h"

namespace game {

class GameManager;

class PauseScript : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<PauseScript>& c);

    // True while the pause menu is open. Nothing reads it.
    static bool isPaused;

    // Fields in declaration order; "level data" marks what the level's author sets.
    engine::ObjectRef pauseMenuUI;          // level data: the pause menu panel, hidden while playing
    engine::Ref<GameManager> gManager;      // the run state, found by the tag "GameController" when first run
    engine::ObjectRef gameOverText;         // level data: shown once the run has ended
    std::string gameId;                     // the placement service's game id (setting); unused here
    bool testMode = true;                   // setting; unused here
    std::string placementId;                // the pause menu's placement (setting); unused here
    engine::BannerId bannerView = 0;        // the banner of the last pause; 0 none

    // The HUD's pause button: opens the menu, asks for a banner, stops time.
    void PauseButtonPressed();
    // The menu's buttons.
    void Resume();
    // Ends the run (the run state's ResetAll) and loads the main menu; the
    // time scale stays 0 until the menu's play button.
    void ReturnMainMenu();
    void Exit();
    // A bottom banner with the account's ad unit, loaded with an empty request.
    void RequestBanner();
    void DestroyBanner();

    // The account settings fill testMode, and gameId and placementId where
    // the level data left them empty.
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
