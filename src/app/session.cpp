#include "app/session.h"

#include <chrono>
#include <fstream>

#include "app/demo_behaviours.h"
#include "app/prefs_file.h"
#include "engine/level_data.h"
#include "engine/state_dump.h"
#include "game/game_classes.h"
#include "game/scene_contract.h"

namespace app {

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
    if (!o.logFile.empty()) {
        s.log = std::fopen(o.logFile.c_str(), "w");
        if (!s.log) {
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
    if (!problem.empty()) {
        exitCode = kExitBadData;
        return problem;
    }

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
        problem = LoadInputScript(o.inputScript, events);
        if (!problem.empty()) {
            exitCode = kExitUsage;
            return problem;
        }
    }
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

std::string WriteRecording(const Session& s, const std::string& file) {
    if (!s.recorder) return "";
    std::ofstream out(file);
    if (!out) return "cannot write the recording " + file;
    out << s.recorder->ToJson().dump(1) << "\n";
    return out ? "" : "cannot write the recording " + file;
}

int RunHeadless(Session& s, const Options& o) {
    engine::World& w = *s.world;
    uint64_t limit = StepLimit(o);
    for (uint64_t i = 0; i < limit && !w.quitRequested(); ++i) w.Step();
    if (s.log) std::fflush(s.log);
    if (!o.recordFile.empty()) {
        std::string problem = WriteRecording(s, o.recordFile);
        if (!problem.empty()) {
            std::fprintf(stderr, "error: %s\n", problem.c_str());
            return kExitIo;
        }
    }
    if (!o.stateFile.empty()) {
        std::string problem = WriteState(w, o.stateFile);
        if (!problem.empty()) {
            std::fprintf(stderr, "error: %s\n", problem.c_str());
            return kExitIo;
        }
    }
    return kExitOk;
}

std::string WriteState(engine::World& world, const std::string& file) {
    std::ofstream out(file);
    if (!out) return "cannot write the state file " + file;
    out << engine::DumpWorld(world).dump(2) << "\n";
    return out ? "" : "cannot write the state file " + file;
}

}  // namespace app
