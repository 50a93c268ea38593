// One run of the application: a world with the game's classes and level
// data, seeded, with its input source and log streams. Shared by the
// window, the headless mode, the tests and the benchmarks.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/attack_repeat.h"
#include "app/bot.h"
#include "app/input_recorder.h"
#include "app/input_script.h"
#include "app/options.h"
#include "engine/world.h"

namespace app {

// Exit codes of `arena`.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;      // bad options or input script
constexpr int kExitBadData = 2;    // the level data failed its checks
constexpr int kExitIo = 3;         // an output file could not be written

struct Session {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<ScriptedInput> script;
    std::unique_ptr<Bot> bot;  // with --bot, it feeds the input instead of the script
    std::unique_ptr<AttackRepeat> attackRepeat;  // wraps whatever feeds the input (the player's setting)
    std::unique_ptr<InputRecorder> recorder;  // with --record, wraps the attack repeat
    std::FILE* log = nullptr;  // owned when not stdout
    std::string logFile;       // its name, when not stdout
    uint64_t seed = 0;
    std::string dataDir;  // the level data folder the world was read from

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();
};

// Builds the session; on failure returns the message and sets exitCode.
std::string OpenSession(const Options& options, const char* argv0, Session& session, int& exitCode);

// Runs the steps that the options ask for (all, without a limit, until the
// game quits) and writes the state dump. Returns the exit code.
int RunHeadless(Session& session, const Options& options);

// Whether every game log line reached its file (or standard output);
// "" or the problem.
std::string FinishLog(Session& session);

// Writes the JSON state of the world; returns "" or the problem.
std::string WriteState(engine::World& world, const std::string& file);

// The outputs of a finished run: the log's last lines, the recording and
// the state dump. Each that cannot be written is reported on standard
// error, and turns an exit code of 0 into kExitIo.
int FinishOutputs(Session& session, const Options& options, int code);

// Writes what the recorder saw (--record) as an input script; "" or the problem.
std::string WriteRecording(const Session& session, const std::string& file);

// Wraps what feeds the world's input now (the script, the bot, or the
// window's devices) in the attack repeat and, when `record`, that in a
// recorder of the game's axes and buttons, so that a recording holds the
// presses the attack repeat added. Headless runs do it as the session
// opens; the window once its devices feed the input.
void WrapInput(Session& session, bool record);

// Reads the player's preferences from `dir` and saves them there after
// every change (prefs_file.h). Without it (headless runs by default) the
// defaults hold and nothing is saved.
void OpenPreferences(Session& session, const std::string& dir);

}  // namespace app
