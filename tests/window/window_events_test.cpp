// The real window under SDL's display-less driver, driven by recorded
// device events: a step that runs in the middle of an event batch (the app
// going to the background) may end objects and open menus, and the events
// after it in the same batch must see the scene as that step left it; and a
// panel of buttons opened in play (the trader's shop) takes the keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "economy/Trader.h"
#include "engine/level_data.h"
#include "engine/world.h"
#include "frontend/window_run.h"
#include "game/GameManager.h"
#include "game/player_prefs.h"
#include "player/PlayerMovement.h"

namespace {

struct WindowRun {
    app::Session session;
    int code = -1;
};

// Runs the game in a window for `seconds` with the recorded `events`
// (a device script's JSON) and --play or not.
void RunWithEvents(WindowRun& run, const std::string& events, double seconds, bool play,
                   const std::string& data = ARENA_SOURCE_DATA) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string file = testing::TempDir() + "/window_events_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    std::ofstream(file) << events;
    std::string secs = std::to_string(seconds);
    std::vector<const char*> argv = {"arena", "--seed", "7", "--seconds", secs.c_str(), "--data", data.c_str(),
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

TEST(WindowEvents, TheSettingsScreenTakesTheKeysAndTheFingersOverTheMenu) {
    // In the main menu: Down shows the focus on Play, Down walks it to
    // Settings, Return opens the screen over the menu; Return shows the
    // focus on its first button (the music's -) and presses it, Down and
    // Return lower the effects. Then a finger taps the music's + twice
    // (at its place on a 640 x 360 window: the middle plus 81, 120 pixels
    // above it).
    WindowRun run;
    RunWithEvents(run, R"([
        {"at": 0.20, "key": "down", "name": "Down"}, {"at": 0.20, "key": "up", "name": "Down"},
        {"at": 0.25, "key": "down", "name": "Down"}, {"at": 0.25, "key": "up", "name": "Down"},
        {"at": 0.30, "key": "down", "name": "Return"}, {"at": 0.30, "key": "up", "name": "Return"},
        {"at": 0.50, "key": "down", "name": "Return"}, {"at": 0.50, "key": "up", "name": "Return"},
        {"at": 0.55, "key": "down", "name": "Return"}, {"at": 0.55, "key": "up", "name": "Return"},
        {"at": 0.60, "key": "down", "name": "Down"}, {"at": 0.60, "key": "up", "name": "Down"},
        {"at": 0.65, "key": "down", "name": "Return"}, {"at": 0.65, "key": "up", "name": "Return"},
        {"at": 0.80, "finger": "down", "id": 1, "x": 0.6266, "y": 0.1667},
        {"at": 0.85, "finger": "up", "id": 1, "x": 0.6266, "y": 0.1667},
        {"at": 0.90, "finger": "down", "id": 1, "x": 0.6266, "y": 0.1667},
        {"at": 0.95, "finger": "up", "id": 1, "x": 0.6266, "y": 0.1667}
    ])", 1.2, false);
    ASSERT_EQ(run.code, frontend::kWindowOk);
    engine::World& world = *run.session.world;
    EXPECT_NE(world.Find("SettingsScreen"), nullptr);
    EXPECT_DOUBLE_EQ(world.preferences().Number(game::kPrefEffectsVolume), 0.9);
    EXPECT_DOUBLE_EQ(world.preferences().Number(game::kPrefMusicVolume), 0.9) << "0.8, less a tenth, plus two";
    EXPECT_EQ(world.sceneName(), "MainMenu") << "nothing pressed through the screen";
}

// The game's data with the trader standing where the player starts, its
// shop open from the first steps of level 1, and the run's gold preset.
std::string DataWithTheShopOpenAtTheStart(int gold) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "window_shop_data";
    fs::remove_all(dir);
    fs::copy(ARENA_SOURCE_DATA, dir, fs::copy_options::recursive);
    engine::Json scene = engine::ReadJsonFile((dir / "scenes/Game01.json").string());
    engine::Json player;
    for (const engine::Json& o : scene["objects"])
        if (o.value("instance", "") == "Player") player = o;
    engine::Json trader = {{"instance", "Trader"}, {"position", player["position"]}};
    scene["objects"].push_back(trader);
    std::ofstream(dir / "scenes/Game01.json") << scene.dump(1);
    engine::Json run = engine::ReadJsonFile((dir / "templates/run.json").string());
    for (engine::Json& t : run["templates"])
        for (engine::Json& c : t["components"])
            if (c.value("type", "") == "GameManager") c["gold"] = gold;
    std::ofstream(dir / "templates/run.json") << run.dump(1);
    return dir.string();
}

TEST(WindowEvents, TheShopOpenedInPlayTakesTheKeysAsAMenuDoes) {
    // The player stands at the stall. Right shows the focus on the first
    // card and six more walk it to the last (the spear, 450), Return buys it; the
    // bought card takes no more presses and hands the focus to its
    // neighbour (the shotgun, 250), which Return buys too. Escape still
    // pauses; Return shows, then presses Resume. Back at the shop, Right
    // shows the focus again and Down, toward no card, gives the keys back
    // to play: the Return after it buys nothing.
    WindowRun run;
    RunWithEvents(run, R"([
        {"at": 1.00, "key": "down", "name": "Right"}, {"at": 1.00, "key": "up", "name": "Right"},
        {"at": 1.05, "key": "down", "name": "Right"}, {"at": 1.05, "key": "up", "name": "Right"},
        {"at": 1.10, "key": "down", "name": "Right"}, {"at": 1.10, "key": "up", "name": "Right"},
        {"at": 1.15, "key": "down", "name": "Right"}, {"at": 1.15, "key": "up", "name": "Right"},
        {"at": 1.20, "key": "down", "name": "Right"}, {"at": 1.20, "key": "up", "name": "Right"},
        {"at": 1.25, "key": "down", "name": "Right"}, {"at": 1.25, "key": "up", "name": "Right"},
        {"at": 1.30, "key": "down", "name": "Right"}, {"at": 1.30, "key": "up", "name": "Right"},
        {"at": 1.40, "key": "down", "name": "Return"}, {"at": 1.40, "key": "up", "name": "Return"},
        {"at": 1.50, "key": "down", "name": "Return"}, {"at": 1.50, "key": "up", "name": "Return"},
        {"at": 1.60, "key": "down", "name": "Escape"}, {"at": 1.60, "key": "up", "name": "Escape"},
        {"at": 1.70, "key": "down", "name": "Return"}, {"at": 1.70, "key": "up", "name": "Return"},
        {"at": 1.75, "key": "down", "name": "Return"}, {"at": 1.75, "key": "up", "name": "Return"},
        {"at": 1.90, "key": "down", "name": "Right"}, {"at": 1.90, "key": "up", "name": "Right"},
        {"at": 1.95, "key": "down", "name": "Down"}, {"at": 1.95, "key": "up", "name": "Down"},
        {"at": 2.00, "key": "down", "name": "Return"}, {"at": 2.00, "key": "up", "name": "Return"}
    ])", 2.5, true, DataWithTheShopOpenAtTheStart(1000));
    ASSERT_EQ(run.code, frontend::kWindowOk);
    engine::World& world = *run.session.world;
    ASSERT_EQ(world.sceneName(), "Game01");
    game::GameManager* gm = nullptr;
    game::PlayerMovement* player = nullptr;
    game::Trader* trader = nullptr;
    for (engine::GameObject* o : world.LiveObjects()) {
        if (auto* g = o->GetComponent<game::GameManager>()) gm = g;
        if (auto* p = o->GetComponent<game::PlayerMovement>()) player = p;
        if (auto* t = o->GetComponent<game::Trader>()) trader = t;
    }
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(trader, nullptr);
    EXPECT_TRUE(trader->canvas->activeSelf()) << "the shop is open at the stall";
    EXPECT_EQ(gm->gold, 1000 - 450 - 250) << "the spear and then the shotgun, and nothing after the push down";
    EXPECT_EQ(player->hasItem, 4) << "the shotgun, bought last";
    EXPECT_FALSE(trader->weaponButtons[4]->interactable);
    EXPECT_FALSE(trader->weaponButtons[3]->interactable);
    EXPECT_TRUE(trader->ammoButton->interactable);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f) << "paused by Escape, resumed through the menu";
    EXPECT_EQ(world.Find("PauseMenu"), nullptr);
}

}  // namespace
