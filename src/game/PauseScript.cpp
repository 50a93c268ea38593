// The pause button and menu, the pause banner and the game-over text.
#include "game/PauseScript.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

bool PauseScript::isPaused = false;

void PauseScript::Describe(ClassBuilder<PauseScript>& c) {
    c.Name("PauseScript");
    c.Field("pauseMenuUI", &PauseScript::pauseMenuUI);
    c.Field("gManager", &PauseScript::gManager);
    c.Field("gameOverText", &PauseScript::gameOverText);
    c.Field("gameId", &PauseScript::gameId);
    c.Field("testMode", &PauseScript::testMode);
    c.Field("placementId", &PauseScript::placementId);
    c.Field("bannerView", &PauseScript::bannerView);
    c.Operation("PauseButtonPressed", &PauseScript::PauseButtonPressed);
    c.Operation("Resume", &PauseScript::Resume);
    c.Operation("ReturnMainMenu", &PauseScript::ReturnMainMenu);
    c.Operation("Exit", &PauseScript::Exit);
    c.Operation("RequestBanner", &PauseScript::RequestBanner);
    c.Operation("DestroyBanner", &PauseScript::DestroyBanner);
    // Update, PauseButtonPressed and Resume use these two references without testing them, so a
    // scene lacking either is reported here.
    c.Check([](const PauseScript& p) -> std::string {
        if (!p.pauseMenuUI) return "pauseMenuUI: needs the pause menu's object";
        if (!p.gameOverText) return "gameOverText: needs the game-over text's object";
        return "";
    });
}

void PauseScript::Awake() {
    AdSettings settings = ReadAdSettings(world());
    // An id set in the level data wins over the account's; testMode has no empty state to test, so
    // the account's value replaces it every time.
    if (gameId.empty()) gameId = settings.gameId;
    if (placementId.empty()) placementId = settings.Placement(kAdPlacementPauseMenu);
    testMode = settings.testMode;
}

// The search waits for Start because Loader makes the run state in its own Awake. If none is
// found, gManager stays empty, which Update and ReturnMainMenu both allow for.
void PauseScript::Start() {
    ObjectRef runState = FindWithTag(kTagGameController);
    if (runState) gManager = Ref<GameManager>(runState->GetComponent<GameManager>());
}

void PauseScript::Update() {
    // EndGame sets the flag and loads the main menu only after its delay; the text shows during
    // that wait.
    if (gManager && gManager->isGameEnded) gameOverText->SetActive(true);
}

void PauseScript::PauseButtonPressed() {
    isPaused = true;
    pauseMenuUI->SetActive(true);
    world().bannerAds().Initialize(ReadAdSettings(world()).applicationId);
    RequestBanner();
    log().Line("banner start");
    world().SetTimeScale(0.0f);
}

void PauseScript::RequestBanner() {
    // A second press while paused would otherwise lose the first banner,
    // which then stayed on the screen for good.
    DestroyBanner();
    // The id is kept because DestroyBanner needs it to name the banner it removes.
    bannerView = RequestBottomBanner(world().bannerAds(), ReadAdSettings(world()).bannerAdUnitId);
    log().Line("banner requested");
}

// An id of 0 means no banner. Setting it back to 0 after the removal lets Resume, ReturnMainMenu
// and RequestBanner each call this without checking whether a banner is up.
void PauseScript::DestroyBanner() {
    if (bannerView == 0) return;
    world().bannerAds().DestroyBanner(bannerView);
    bannerView = 0;
}

void PauseScript::Resume() {
    isPaused = false;
    pauseMenuUI->SetActive(false);
    world().SetTimeScale(1.0f);
    DestroyBanner();
}

// ResetAll does not set isGameEnded, so leaving from the pause menu does not make RunRecord sum
// the run up. The banner goes here too, as its id is held in this HUD component, which the scene
// load takes away.
void PauseScript::ReturnMainMenu() {
    // The way back to the menu works even where no run state was found.
    if (gManager) gManager->ResetAll();
    DestroyBanner();
    world().LoadScene(kSceneMainMenu);
}

void PauseScript::Exit() {
    log().Line("Exit game");
    world().Quit();
}

}  // namespace game
