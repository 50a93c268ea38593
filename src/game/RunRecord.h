// The run's own record, beside the run state on its persistent object:
// when the run began and, once it has ended by the player's death, its
// summary (level reached, time, gold) and which of the player's best-run
// records it beat, each written into the preferences only when beaten.
// A run left from the pause menu is thrown away: no summary, no record.
// The record goes with the run state; the HUD's RunSummary shows it.
#pragma once

#include <string>

#include "engine/class_info.h"

namespace engine {
class Preferences;
}

namespace game {

class GameManager;

// A run's result, and which of the best run's records it beat.
struct RunResult {
    int level = 0;
    double seconds = 0.0;
    int gold = 0;
};
struct BestBeaten {
    bool level = false, seconds = false, gold = false;
    bool any() const { return level || seconds || gold; }
};

// Each record of the best run (game/player_prefs.h) that `run` beats, by
// more than it, is replaced; returns which were.
BestBeaten RecordBestRun(engine::Preferences& prefs, const RunResult& run);

// "Level 7   04:12   350 gold": the summary's and the best run's line.
std::string RunLine(int level, double seconds, int gold);

class RunRecord : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<RunRecord>& c);

    // Fields in declaration order.
    float startTime = 0.0f;  // game time when the run began (its state was made)
    bool ended = false;      // the run ended by death and is summed up
    int level = 0;           // the summary: the level reached,
    float seconds = 0.0f;    // the game time the run lasted (pauses not counted),
    int gold = 0;            // and the gold at its end
    bool newLevel = false;   // the best-run records it beat
    bool newTime = false;
    bool newGold = false;

    // Sums the run up once it has ended by death; once only, so that a
    // level scene loaded again before the main menu shows the same.
    void Finish();

    void Awake() override;
    void Update() override;
};

}  // namespace game
