// The run's record and the best run (see RunRecord.h).
#include "game/RunRecord.h"

#include <cmath>

#include "engine/preferences.h"
#include "engine/world.h"
#include "game/GameManager.h"
#include "game/UIManager.h"
#include "game/player_prefs.h"

namespace game {

using namespace engine;

// All three comparisons are made before anything is written, and each record stands alone: a run
// may beat the gold and miss the level. A tie does not count as beaten. A time of 61.237 seconds
// is stored as 61.24.
BestBeaten RecordBestRun(Preferences& prefs, const RunResult& run) {
    BestBeaten b;
    b.level = run.level > prefs.Number(kPrefBestLevel);
    b.seconds = run.seconds > prefs.Number(kPrefBestSeconds);
    b.gold = run.gold > prefs.Number(kPrefBestGold);
    if (b.level) prefs.SetNumber(kPrefBestLevel, run.level);
    if (b.seconds) prefs.SetNumber(kPrefBestSeconds, std::round(run.seconds * 100.0) / 100.0);  // to the hundredth
    if (b.gold) prefs.SetNumber(kPrefBestGold, run.gold);
    return b;
}

// Negative time counts as 0 and fractions of a second are dropped, not rounded: 252.9 becomes 252,
// split into 4 minutes and 12 seconds.
std::string RunLine(int level, double seconds, int gold) {
    double whole = std::floor(std::max(0.0, seconds));
    std::string clock = UIManager::ClockText(static_cast<float>(std::floor(whole / 60.0)),
                                             static_cast<float>(std::fmod(whole, 60.0)));
    return "Level " + std::to_string(level) + "   " + clock + "   " + std::to_string(gold) + " gold";
}

void RunRecord::Describe(ClassBuilder<RunRecord>& c) {
    c.Name("RunRecord");
    c.Field("startTime", &RunRecord::startTime);
    c.Field("ended", &RunRecord::ended);
    c.Field("level", &RunRecord::level);
    c.Field("seconds", &RunRecord::seconds);
    c.Field("gold", &RunRecord::gold);
    c.Field("newLevel", &RunRecord::newLevel);
    c.Field("newTime", &RunRecord::newTime);
    c.Field("newGold", &RunRecord::newGold);
}

void RunRecord::Awake() { startTime = static_cast<float>(time()); }

// Polls for the end of the run; RunSummary calls Finish as well, and whichever comes first does
// the work.
void RunRecord::Update() { Finish(); }

void RunRecord::Finish() {
    if (ended) return;
    const GameManager* run = gameObject().GetComponent<GameManager>();
    if (!run || !run->isGameEnded) return;
    // Set before the records are compared and never cleared here. A second pass would compare the
    // run with the bests it had just written and could turn the newLevel, newTime and newGold
    // flags back to false.
    ended = true;
    level = run->level;
    gold = run->gold;
    seconds = static_cast<float>(time() - startTime);
    BestBeaten beaten = RecordBestRun(world().preferences(), {level, seconds, gold});
    newLevel = beaten.level;
    newTime = beaten.seconds;
    newGold = beaten.gold;
}

}  // namespace game
