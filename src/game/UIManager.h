// The HUD controller of the level scene, on the object named "HUD": the
// level number and a clock of the game time, and, when the level director
// asks, the level-completed text (a normal level's end) and the boss text
// (five seconds after a boss level's end).
#pragma once

#include <string>

#include "engine/class_info.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace game {

class GameManager;

class UIManager : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<UIManager>& c);

    // Fields in declaration order; "level data" marks what the level's author sets.
    engine::Ref<engine::Text> levelText;     // level data: the level number, nothing else
    engine::Ref<engine::Text> timeText;      // level data: the clock, "mm:ss"
    engine::ObjectRef bossKilledText;        // level data: hidden until a boss level ends
    engine::Ref<GameManager> gameManager;    // the run state, found by the name "GameManager" when first run
    float minutes = 0.0f;                    // whole minutes of the clock
    float seconds = 0.0f;                    // whole seconds within the minute
    engine::Ref<engine::Image> gameOverImage;  // level data; nothing reads it
    engine::ObjectRef levelCompleted;        // level data: hidden until a normal level ends

    // Shows the level-completed text; it stays until the scene reloads.
    void EnableLevelCompleted();
    // Shows the boss text for 5 seconds of game time (StartBossText).
    void EnableBossText();
    // Nothing: the pause controller shows the game-over text.
    void EnableGameOver();

    engine::Routine StartBossText();

    // "03:07", "125:00": whole minutes and seconds, at least two digits each.
    static std::string ClockText(float minutes, float seconds);

    void Start() override;
    // The clock runs on the game time since the application started, so it
    // stands still while paused and goes on across levels and runs. Each
    // text is written when what it shows changes.
    void Update() override;

private:
    int shownLevel_ = 0;
    bool levelShown_ = false;
    float shownMinutes_ = 0.0f, shownSeconds_ = 0.0f;
    bool clockShown_ = false;
};

}  // namespace game
