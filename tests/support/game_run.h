// Scenario tests on the game's real level data: a session as the
// executable opens it (headless), with the log kept in memory and input
// poked between steps.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/session.h"
#include "engine/input.h"
#include "engine/state_dump.h"

namespace game {
class PlayerMovement;
}

namespace testing_support {

// An empty folder of the temporary folder's, named `name` (made afresh).
std::string FreshFolder(const std::string& name);

class GameRun {
public:
    // Opens the data in data/ (or `dataDir`) with `seed`; `startLevel` as --start-level.
    explicit GameRun(uint64_t seed = 7, int startLevel = 0, const std::string& dataDir = ARENA_SOURCE_DATA);

    engine::World& world() { return *session_.world; }
    app::Session& session() { return session_; }
    // Keeps the player's preferences in `dir`, as the window and --prefs do.
    void UsePrefs(const std::string& dir) { app::OpenPreferences(session_, dir); }
    engine::Input& input() { return session_.world->input(); }
    const engine::Log& log() const { return session_.world->log(); }
    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

    void Steps(int n);
    void Seconds(double s) { Steps(static_cast<int>(s * 60.0 + 0.5)); }
    // Presses the main menu's play button and steps until the level scene runs.
    void Play();
    // Clicks a UI button by object name on the next step.
    void Click(const std::string& objectName) { input().Click(objectName); }
    // From play: pauses, answers the pause menu's question before the run
    // is thrown away, and steps until the main menu has loaded.
    void LeaveRun();

    engine::GameObject* Find(const std::string& name) { return world().Find(name); }
    template <class T>
    T* Get(const std::string& objectName) {
        engine::GameObject* o = Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* FirstWithTag(const std::string& tag) {
        engine::GameObject* o = world().FindWithTag(tag);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Logged(const std::string& line) const { return log().Contains(line); }
    int Count(const std::string& line) const;
    // The first log line that starts with `prefix`, or "".
    std::string LineStartingWith(const std::string& prefix) const;

private:
    app::Session session_;
    std::string problem_;
};

// Plays into level 1 with the director's own monsters held back and the
// level kept from ending, so that only what a test puts in the arena fights.
// Returns the player (absent if the level has none).
engine::Ref<game::PlayerMovement> QuietLevel(GameRun& run);

}  // namespace testing_support
