/*
 * Opens the game without a window and drives it by clicking buttons and stepping the world, so
 * that a test can read the log afterwards. A failed open leaves its message for ok() and
 * problem(), which a test checks before it steps. QuietLevel builds on Play.
 */
#include "support/game_run.h"

#include <filesystem>

#include "game/game_classes.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"

namespace testing_support {

GameRun::GameRun(uint64_t seed, int startLevel, const std::string& dataDir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dataDir;
    o.seed = seed;
    o.startLevel = startLevel;
    int code = 0;
    problem_ = app::OpenSession(o, nullptr, session_, code);
    // With no world there is no log to set up, and world(), input() and log() must not be called.
    if (!session_.world) return;
    engine::Log& log = session_.world->log();
    log.keepLines = true;
    log.lineStream = nullptr;
    log.errorStream = nullptr;
}

std::string FreshFolder(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void GameRun::LeaveRun() {
    for (const char* button : {"PauseButton", "MainMenuButton", "LeaveButton"}) {
        Click(button);
        // A click takes effect in the step after it, so that step runs before the next button is
        // clicked.
        Steps(1);
    }
    Steps(1);  // the main menu loads
}

void GameRun::Steps(int n) {
    for (int i = 0; i < n; ++i) world().Step();
}

void GameRun::Play() {
    Steps(1);  // the main menu loads
    Click(game::kPlayButtonName);
    Steps(2);  // the press requests the load; the next step carries it out
}

int GameRun::Count(const std::string& line) const {
    int n = 0;
    // A whole-line match adds 1; "Hit" does not count "Hit 12".
    for (const std::string& l : log().lines()) n += l == line;
    return n;
}

std::string GameRun::LineStartingWith(const std::string& prefix) const {
    // rfind from position 0 can match only at the start of the line.
    for (const std::string& l : log().lines())
        if (l.rfind(prefix, 0) == 0) return l;
    return "";
}

engine::Ref<game::PlayerMovement> QuietLevel(GameRun& run) {
    run.Play();
    // Set after Play so that the values land on the level's own director.
    if (auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager")) {
        director->enemiesToSpawn = 0;
        director->enemyCounter = 10;
    }
    return run.FirstWithTag<game::PlayerMovement>("Player");
}

}  // namespace testing_support
