// The main menu: the play and quit buttons.
#include "game/MainMenu.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

void MainMenu::Describe(ClassBuilder<MainMenu>& c) {
    c.Name("MainMenu");
    c.Operation("PlayGame", &MainMenu::PlayGame);
    c.Operation("QuitGame", &MainMenu::QuitGame);
}

// Both calls reach the world, not this object. The time scale is not tied to a scene, so a 0 set
// by PauseScript would otherwise still hold in the new level.
void MainMenu::PlayGame() {
    world().LoadScene(kSceneLevel);
    world().SetTimeScale(1.0f);
}

void MainMenu::QuitGame() {
    log().Line("QUIT!");
    world().Quit();
}

}  // namespace game
