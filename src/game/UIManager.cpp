// The HUD's level number, clock, level-completed and boss texts.
#include "game/UIManager.h"

#include <cmath>
#include <cstdio>

#include "game/GameManager.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

namespace {

constexpr float kBossTextTime = 5.0f;  // seconds the boss text shows

}  // namespace

void UIManager::Describe(ClassBuilder<UIManager>& c) {
    c.Name("UIManager");
    c.Field("levelText", &UIManager::levelText);
    c.Field("timeText", &UIManager::timeText);
    c.Field("bossKilledText", &UIManager::bossKilledText);
    c.Field("gameManager", &UIManager::gameManager);
    c.Field("minutes", &UIManager::minutes);
    c.Field("seconds", &UIManager::seconds);
    c.Field("gameOverImage", &UIManager::gameOverImage);
    c.Field("levelCompleted", &UIManager::levelCompleted);
    c.Operation("EnableLevelCompleted", &UIManager::EnableLevelCompleted);
    c.Operation("EnableBossText", &UIManager::EnableBossText);
    c.Operation("EnableGameOver", &UIManager::EnableGameOver);
    // Update and the two text calls use these four references without a null test, so a missing
    // one has to be caught here. gameManager is not checked because Start looks it up and Update
    // tests it.
    c.Check([](const UIManager& u) -> std::string {
        if (!u.levelText) return "levelText: needs the text that shows the level";
        if (!u.timeText) return "timeText: needs the text that shows the clock";
        if (!u.bossKilledText) return "bossKilledText: needs the boss text's object";
        if (!u.levelCompleted) return "levelCompleted: needs the level-completed text's object";
        return "";
    });
}

void UIManager::Start() {
    ObjectRef runState = Find(kNameGameManager);
    if (runState) gameManager = Ref<GameManager>(runState->GetComponent<GameManager>());
}

void UIManager::Update() {
    double t = time();
    minutes = static_cast<float>(std::floor(t / 60.0));
    // At t = 187.4 the minutes are floor(3.12) = 3 and the seconds floor(7.4) = 7, shown as
    // "03:07".
    seconds = static_cast<float>(std::floor(std::fmod(t, 60.0)));
    // A level scene without a run state (a test, a tool) still shows the clock.
    if (gameManager && (!levelShown_ || gameManager->level != shownLevel_)) {
        // levelShown_ forces the first write even when the level is 0, the value shownLevel_
        // starts with.
        shownLevel_ = gameManager->level;
        levelShown_ = true;
        levelText->text = std::to_string(shownLevel_);
    }
    // Both numbers are whole, so the string is rebuilt about once a second and not every frame.
    // clockShown_ lets the first frame write "00:00", which would otherwise equal the initial
    // shown values.
    if (!clockShown_ || minutes != shownMinutes_ || seconds != shownSeconds_) {
        shownMinutes_ = minutes;
        shownSeconds_ = seconds;
        clockShown_ = true;
        timeText->text = ClockText(minutes, seconds);
    }
}

std::string UIManager::ClockText(float minutes, float seconds) {
    char text[32];
    // The 2 is a least width, so 125 minutes print in full. Two ints of up to 11 characters, the
    // colon and the end mark need 24 bytes of the 32.
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    return text;
}

void UIManager::EnableLevelCompleted() { levelCompleted->SetActive(true); }

void UIManager::EnableBossText() { StartRoutine(StartBossText()); }

void UIManager::EnableGameOver() {}

Routine UIManager::StartBossText() {
    bossKilledText->SetActive(true);
    // The routine is suspended here while the rest of the game goes on; the text is hidden when it
    // resumes.
    co_await WaitForSeconds(kBossTextTime);
    bossKilledText->SetActive(false);
}

}  // namespace game
