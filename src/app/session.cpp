/*
 * Builds one run of the application, steps it without a window and writes its outputs. OpenSession
 * fills the Session in order: world and log, level data, seed, start level, input source, then the
 * first scene. WrapInput layers the attack repeat and the recorder over the source that feeds the
 * world at that moment. RunHeadless steps the world and hands over to FinishOutputs, which needs
 * the session still open. Problems travel as text, where "" means success, and exit codes are set
 * beside them.
 */
#include "app/session.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/demo_behaviours.h"
#include "app/prefs_file.h"
#include "engine/level_data.h"
#include "engine/state_dump.h"
#include "frontend/logic/controls_layout.h"
#include "game/game_classes.h"
#include "game/scene_contract.h"

namespace app {

// The world holds plain pointers to its input source and log stream, so it is detached and
// destroyed while both still exist. Left to member order it would go last, after the sources.
Session::~Session() {
    if (world) world->input().SetSource(nullptr);
    world.reset();
    if (log && log != stdout) std::fclose(log);
}

std::string OpenSession(const Options& o, const char* argv0, Session& s, int& exitCode) {
    exitCode = kExitOk;
    s.world = std::make_unique<engine::World>();
    engine::World& w = *s.world;
    game::RegisterGameClasses();
    RegisterDemoClasses();

    s.log = stdout;
    s.logFile = o.logFile;
    if (!o.logFile.empty()) {
        s.log = std::fopen(o.logFile.c_str(), "w");
        if (!s.log) {
            // Falls back to stdout, so the stream is not left null and the destructor has nothing
            // to close.
            s.log = stdout;
            exitCode = kExitIo;
            return "cannot write the log file " + o.logFile;
        }
    }
    w.log().lineStream = s.log;
    w.log().errorStream = stderr;
    w.log().keepLines = false;  // a long run streams its lines instead of keeping them

    std::string dataDir = FindDataDir(o.dataDir, argv0);
    s.dataDir = dataDir;
    std::string problem = engine::LoadLevelData(w, dataDir);
    // The window's controls file is checked in every mode, as the rest of
    // the data folder: a broken one stops a headless run as it stops the
    // window (which also needs it to be there).
    std::error_code ec;
    if (problem.empty() && std::filesystem::exists(dataDir + "/controls.json", ec)) {
        frontend::ControlsLayout controls;
        problem = frontend::LoadControls(dataDir, controls);
    }
    if (!problem.empty()) {
        exitCode = kExitBadData;
        return problem;
    }

    // A given seed is used as it is. Otherwise the clock's count is reduced to 0..1000000006, so
    // 2000000020 gives 6; printing it lets the run be repeated.
    s.seed = o.seed ? *o.seed
                    : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007u;
    w.random().Seed(s.seed);
    std::fprintf(stderr, "seed: %llu\n", static_cast<unsigned long long>(s.seed));

    if (o.startLevel > 0) {
        std::string p = game::ApplyStartLevel(w, o.startLevel);
        if (!p.empty()) {
            exitCode = kExitUsage;
            return p;
        }
    }

    std::vector<ScriptEvent> events;
    if (!o.inputScript.empty()) {
        problem = LoadInputScript(o.inputScript, GameScriptNames(w), events);
        if (!problem.empty()) {
            exitCode = kExitUsage;
            return problem;
        }
    }
    // Made even without a script file, with no events, so that the click below has somewhere to
    // go.
    s.script = std::make_unique<ScriptedInput>(std::move(events));
    if (o.play) {
        ScriptEvent click;
        click.at = 0.0;
        click.kind = ScriptEvent::Kind::Click;
        click.name = game::kPlayButtonName;
        s.script->Add(click);
    }
    if (o.bot) {
        s.bot = std::make_unique<Bot>(w);
        w.input().SetSource(s.bot.get());
    } else {
        w.input().SetSource(s.script.get());
    }
    // The window wraps its devices once they feed the input (main.cpp).
    if (o.headless) WrapInput(s, !o.recordFile.empty());
    // The scene loads last, once the seed, start level and input are in place. An unknown name is
    // caught beforehand and ends as a usage error.
    if (o.scene.empty()) {
        w.LoadScene(0);
    } else if (w.SceneIndex(o.scene) < 0) {
        exitCode = kExitUsage;
        return "--scene: no scene named \"" + o.scene + "\" in the level data";
    } else {
        w.LoadScene(o.scene);
    }
    return "";
}

void WrapInput(Session& s, bool record) {
    engine::InputSource* fed = s.world->input().source();
    // Does nothing without a source, or when a wrapper is already outermost. Wrapping again would
    // destroy the attack repeat that the chain still refers to. So a later call cannot add a
    // recorder to a chain wrapped without one.
    if (!fed || fed == s.attackRepeat.get() || fed == s.recorder.get()) return;
    s.attackRepeat = std::make_unique<AttackRepeat>(*fed, *s.world);
    s.world->input().SetSource(s.attackRepeat.get());
    if (!record) return;
    s.recorder = std::make_unique<InputRecorder>(
        *s.attackRepeat, std::vector<std::string>{game::kAxisHorizontal, game::kAxisVertical},
        std::vector<std::string>{game::kButtonAttack, game::kButtonChange});
    s.world->input().SetSource(s.recorder.get());
}

void OpenPreferences(Session& s, const std::string& dir) { OpenPrefs(*s.world, dir, stderr); }

namespace {

// Writes a whole file; false when any of it could not be written (a full
// disc: the bytes wait in the stream's buffer until it is closed).
bool WriteFile(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    out << text;
    // Closed by hand because the destructor would also flush, but its failure would be lost.
    out.close();
    return !out.fail();
}

}  // namespace

std::string WriteRecording(const Session& s, const std::string& file) {
    // No recorder means nothing to write, which counts as success.
    if (!s.recorder) return "";
    return WriteFile(file, s.recorder->ToJson().dump(1) + "\n") ? "" : "cannot write the recording " + file;
}

std::string FinishLog(Session& s) {
    if (!s.log) return "";
    // The flush reports only the bytes still buffered; ferror also remembers a write that failed
    // earlier in the run.
    bool ok = std::fflush(s.log) == 0 && !std::ferror(s.log);
    if (ok) return "";
    return s.log == stdout ? "cannot write the game's log to standard output" : "cannot write the log file " + s.logFile;
}

int RunHeadless(Session& s, const Options& o) {
    engine::World& w = *s.world;
    uint64_t limit = StepLimit(o);
    // The quit request is tested before each step: with a limit of 600 and a quit during the 100th
    // step, 100 steps run. A limit of 0 runs none.
    for (uint64_t i = 0; i < limit && !w.quitRequested(); ++i) w.Step();
    return FinishOutputs(s, o, kExitOk);
}

std::string WriteState(engine::World& world, const std::string& file) {
    return WriteFile(file, engine::DumpWorld(world).dump(2) + "\n") ? "" : "cannot write the state file " + file;
}

int FinishOutputs(Session& s, const Options& o, int code) {
    std::vector<std::string> problems;
    problems.push_back(FinishLog(s));
    if (!o.recordFile.empty()) problems.push_back(WriteRecording(s, o.recordFile));
    if (!o.stateFile.empty()) problems.push_back(WriteState(*s.world, o.stateFile));
    // Every output has been tried by now, so one failure does not hide another. A code that was
    // already nonzero is kept.
    for (const std::string& p : problems) {
        if (p.empty()) continue;
        std::fprintf(stderr, "error: %s\n", p.c_str());
        if (code == kExitOk) code = kExitIo;
    }
    return code;
}

}  // namespace app
