// The real window under SDL's display-less driver, driven by recorded
// device events: a step that runs in the middle of an event batch (the app
// going to the background) may end objects and open menus, and the events
// after it in the same batch must see the scene as that step left it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "engine/world.h"
#include "frontend/window_run.h"

namespace {

struct WindowRun {
    app::Session session;
    int code = -1;
};

// Runs the game in a window for `seconds` with the recorded `events`
// (a device script's JSON) and --play or not.
void RunWithEvents(WindowRun& run, const std::string& events, double seconds, bool play) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string file = testing::TempDir() + "/window_events_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    std::ofstream(file) << events;
    std::string secs = std::to_string(seconds);
    std::vector<const char*> argv = {"arena", "--seed", "7", "--seconds", secs.c_str(), "--data", ARENA_SOURCE_DATA,
                                     "--size", "640x360"};
    if (play) argv.push_back("--play");
    app::Options options;
    ASSERT_EQ(app::ParseOptions(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), options), "");
    int code = 0;
    ASSERT_EQ(app::OpenSession(options, "arena", run.session, code), "");
    frontend::WindowOptions w;
    w.dataDir = run.session.dataDir;
    w.width = 640;
    w.height = 360;
    w.fixedSteps = true;
    w.stepLimit = app::StepLimit(options);
    w.script = run.session.world->input().source();
    w.deviceScriptFile = file;
    run.code = frontend::RunWindow(*run.session.world, w);
}

TEST(WindowEvents, KeysAfterABackgroundStepActOnThePauseMenuThatStepOpened) {
    // In the level: the app goes to the background (the pause button is
    // pressed and one step runs, so the pause menu is open before the app
    // sleeps), and in the same batch Return focuses the menu's first button
    // and Return again presses it: Resume.
    WindowRun run;
    RunWithEvents(run, R"([
        {"at": 2.0, "app": "background"},
        {"at": 2.0, "key": "down", "name": "Return"}, {"at": 2.0, "key": "up", "name": "Return"},
        {"at": 2.0, "key": "down", "name": "Return"}, {"at": 2.0, "key": "up", "name": "Return"},
        {"at": 2.0, "app": "foreground"}
    ])", 2.5, true);
    ASSERT_EQ(run.code, frontend::kWindowOk);
    engine::World& world = *run.session.world;
    EXPECT_EQ(world.sceneName(), "Game01");
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f) << "Resume was pressed through the menu the background step opened";
    EXPECT_EQ(world.Find("PauseMenu"), nullptr);

    // Without the keys the game stays paused: the background step did pause it.
    WindowRun paused;
    RunWithEvents(paused, R"([{"at": 2.0, "app": "background"}])", 2.5, true);
    EXPECT_FLOAT_EQ(paused.session.world->timeScale(), 0.0f);
    EXPECT_NE(paused.session.world->Find("PauseMenu"), nullptr);
}

TEST(WindowEvents, KeysAfterABackgroundStepThatEndedTheMenuTouchNoneOfItsButtons) {
    // In the main menu: Return focuses Play, Return presses it (the next
    // step asks for the level), then the background step loads the level,
    // which ends every button of the menu; the key in the same batch must
    // not reach them (under the sanitizers a stale one is a use after free).
    WindowRun run;
    RunWithEvents(run, R"([
        {"at": 0.2, "key": "down", "name": "Return"}, {"at": 0.2, "key": "up", "name": "Return"},
        {"at": 0.4, "key": "down", "name": "Return"}, {"at": 0.4, "key": "up", "name": "Return"},
        {"at": 0.41, "app": "background"},
        {"at": 0.41, "key": "down", "name": "Down"}, {"at": 0.41, "key": "up", "name": "Down"},
        {"at": 0.41, "key": "down", "name": "Return"}, {"at": 0.41, "key": "up", "name": "Return"},
        {"at": 0.41, "app": "foreground"}
    ])", 1.0, false);
    ASSERT_EQ(run.code, frontend::kWindowOk);
    EXPECT_EQ(run.session.world->sceneName(), "Game01") << "Play was pressed by the keys and the level loaded";
    EXPECT_FLOAT_EQ(run.session.world->timeScale(), 1.0f);
}

}  // namespace
