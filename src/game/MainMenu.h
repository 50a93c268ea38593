// The main menu's controller: its play button starts a run, its quit
// button leaves the game. Both operations are bound to buttons by the
// level data.
#pragma once

#include "engine/class_info.h"

namespace game {

class MainMenu : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<MainMenu>& c);

    // Loads the level scene "Game01" (at the start of the next step) and
    // lets time run again (a return from the pause menu leaves it at 0).
    void PlayGame();
    // Writes "QUIT!" and asks the application to quit.
    void QuitGame();
};

}  // namespace game
