// The `arena` executable: the game in a window, or headless for tests,
// benchmarks and scripted runs (see options.h and the README).
#include <cstdio>

#include "app/options.h"
#include "app/prefs_file.h"
#include "app/session.h"
#include "app/window_launch.h"

#ifdef ARENA_WINDOW
#include "frontend/window_run.h"
#endif

namespace {

#ifdef ARENA_WINDOW
int RunInWindow(app::Session& session, const app::Options& options) {
    frontend::WindowOptions w;
    w.dataDir = session.dataDir;
    w.width = options.width;
    w.height = options.height;
    w.fixedSteps = options.frames.has_value() || options.seconds.has_value();
    w.stepLimit = app::StepLimit(options);
    w.script = session.world->input().source();
    w.scriptDrives = !options.inputScript.empty() || options.bot;
    w.screenshotFile = options.screenshotFile;
    w.deviceScriptFile = options.deviceScript;
    const bool record = !options.recordFile.empty();
    w.inputReady = [&session, record] { app::WrapInput(session, record); };
    int code = frontend::RunWindow(*session.world, w);
    return app::FinishOutputs(session, options, code);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::string problem = app::ParseOptions(argc, argv, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "arena: %s\n%s", problem.c_str(), app::Usage().c_str());
        return app::kExitUsage;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return app::kExitOk;
    }
#ifdef ARENA_WINDOW_EXECUTABLE
    // This build has no window of its own: its sibling has.
    if (!options.headless) return app::RunWindowExecutable(ARENA_WINDOW_EXECUTABLE, argv);
#endif
    app::Session session;
    int code = app::kExitOk;
    problem = app::OpenSession(options, argv[0], session, code);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return code;
    }
    // The player's preferences: --prefs DIR, else in a window the user's own
    // folder; headless runs keep the defaults and save nothing.
    std::string prefsDir = options.prefsDir;
#ifdef ARENA_WINDOW
    if (prefsDir.empty() && !options.headless) {
        app::PrefsFolderNames names;
        problem = app::ReadPrefsFolderNames(session.world->settings(), names);
        if (problem.empty()) prefsDir = frontend::UserPrefsFolder(names.organization, names.application);
        if (prefsDir.empty())
            std::fprintf(stderr, "note: preferences: %s; they are not saved\n",
                         problem.empty() ? "no folder for them on this system" : problem.c_str());
    }
#endif
    if (!prefsDir.empty()) app::OpenPreferences(session, prefsDir);
    if (options.headless) return app::RunHeadless(session, options);
#ifdef ARENA_WINDOW
    return RunInWindow(session, options);
#else
    std::fprintf(stderr, "arena: built without a window; run with --headless\n");
    return app::kExitUsage;
#endif
}
