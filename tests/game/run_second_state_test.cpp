// A second run state in the level scene (placed there by the level's
// author) while a run is live: it goes at the end of the frame it was made
// in, and in that frame nobody takes it for the run, nor does it hand its
// fresh values to the player.
#include <filesystem>
#include <fstream>

#include <unistd.h>  // getpid: a folder of its own for each test process

#include "engine/level_data.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

// The game's data with one more run state placed at the end of Game01.
std::string DataWithASecondRunState() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("arena_second_run_state_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(ARENA_SOURCE_DATA, dir, fs::copy_options::recursive);
    Json scene = ReadJsonFile((dir / "scenes" / "Game01.json").string());
    scene["objects"].push_back({{"instance", "GameManager"}});
    std::ofstream((dir / "scenes" / "Game01.json").string()) << scene.dump(2);
    return dir.string();
}

}  // namespace

TEST(RunSecondState, ASecondRunStateInTheSceneNeverStandsInForTheLiveOne) {
    const std::string data = DataWithASecondRunState();
    GameRun run(7, 0, data);
    std::filesystem::remove_all(data);  // all read by now
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    auto* gm = run.Get<game::GameManager>("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(game::GameManager::instance.get(), gm);
    EXPECT_EQ(run.world().FindAllWithTag("GameController").size(), 1u);
    EXPECT_EQ(run.Count("OnEnable"), 1) << "the second one was enabled, then went";
    EXPECT_EQ(gm->level, 1);
    EXPECT_EQ(run.FirstWithTag<game::SpawnManager>("SpawnManager")->gManager.get(), gm)
        << "on the run's first load the second copy was made before the live one";

    gm->playerLife = 40.0f;
    gm->gold = 9;
    run.FirstWithTag<game::SpawnManager>("SpawnManager")->Restart();
    run.Steps(1);
    // The reload made the second one again: the director and the player
    // still see the live run.
    auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
    EXPECT_EQ(director->gManager.get(), gm);
    EXPECT_EQ(director->leveltospawn, 2);
    EXPECT_EQ(gm->level, 2);
    EXPECT_EQ(gm->gold, 9);
    EXPECT_EQ(run.FirstWithTag<game::PlayerMovement>("Player")->currentLife, 40.0f);
    EXPECT_EQ(run.Count("OnEnable"), 2);
    run.Steps(1);
    EXPECT_EQ(run.world().FindAllWithTag("GameController").size(), 1u);
}
