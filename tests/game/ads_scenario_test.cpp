// The banners on the real level data: the main menu's two banners, what
// stays of them in the level and under the pause menu, a new bottom banner
// on each return to the menu, and a run that plays the same when neither
// service can be reached.
#include <algorithm>

#include "engine/ad_placements.h"
#include "engine/ads.h"
#include "engine/state_dump.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

LocalBannerAdService& Banners(GameRun& run) { return dynamic_cast<LocalBannerAdService&>(run.world().bannerAds()); }
size_t Shown(GameRun& run) {
    return run.world().bannerAds().ShownBanners().size() + run.world().placementAds().ShownBanners().size();
}

}  // namespace

TEST(AdsScenario, TheMenuShowsBothBannersAndTheLevelKeepsOnlyThePlacementOne) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Seconds(1.5);
    const std::vector<std::string> lines = {"banner requested", "banner start", "Banner show"};
    EXPECT_EQ(run.log().lines(), lines);
    ASSERT_EQ(run.world().placementAds().ShownBanners().size(), 1u);
    EXPECT_NE(run.world().placementAds().ShownBanners()[0].label.find("MainMenuBanner"), std::string::npos);
    EXPECT_EQ(run.world().bannerAds().ShownBanners().size(), 1u);

    run.Click("PlayButton");
    run.Steps(2);
    ASSERT_EQ(run.world().sceneName(), "Game01");
    EXPECT_EQ(Banners(run).liveBanners(), 0) << "the menu's bottom banner went with the menu";
    EXPECT_EQ(run.world().placementAds().ShownBanners().size(), 1u) << "nothing hides the placement's banner";

    run.Click("PauseButton");
    run.Seconds(1.0);
    EXPECT_EQ(Shown(run), 2u) << "the pause banner above it";
    run.Click("MainMenuButton");
    run.Steps(1);
    run.Click("LeaveButton");  // the question before the run is thrown away
    run.Steps(2);
    ASSERT_EQ(run.world().sceneName(), "MainMenu");
    EXPECT_EQ(Banners(run).liveBanners(), 1) << "one bottom banner: the menu's new one";
    EXPECT_EQ(run.Count("banner start"), 3) << "menu, pause, menu";
}

TEST(AdsScenario, BackFromThePauseMenuTheMenuAsksOnceAndWaitsForThePlayButtonsTime) {
    GameRun run(7);
    run.Play();  // before the placement is ready: nothing shows yet
    run.Click("PauseButton");
    run.Steps(1);
    run.Click("MainMenuButton");
    run.Steps(1);
    run.Click("LeaveButton");  // the question before the run is thrown away
    run.Steps(2);
    ASSERT_EQ(run.world().timeScale(), 0.0f);
    auto& placements = dynamic_cast<LocalPlacementAdService&>(run.world().placementAds());
    const int asked = placements.asks("MainMenuBanner");
    run.Seconds(5.0);
    EXPECT_EQ(placements.asks("MainMenuBanner"), asked) << "its half seconds are game time, which stands still";
    EXPECT_FALSE(run.Logged("Banner show"));
    EXPECT_TRUE(placements.ShownBanners().empty());
}

TEST(AdsScenario, TheGamePlaysTheSameWhenNeitherServiceCanBeReached) {
    // Two minutes of one seed: a while in the menu (the placement shows only
    // where the service answers), play walking about, a pause with its
    // banner, and on until the run is lost.
    auto play = [](bool unreachable) {
        GameRun run(11);
        EXPECT_TRUE(run.ok()) << run.problem();
        run.world().settings()["ads"]["local"]["unreachable"] = unreachable;
        std::vector<Json> dumps;
        run.Seconds(2.0);
        dumps.push_back(DumpWorld(run.world()));
        run.Click("PlayButton");
        run.input().SetAxis("Horizontal", 0.7f);
        run.input().SetAxis("Vertical", -0.3f);
        run.Seconds(6.0);
        dumps.push_back(DumpWorld(run.world()));
        run.Click("PauseButton");
        run.Seconds(2.0);
        dumps.push_back(DumpWorld(run.world()));
        run.Click("ResumeButton");
        run.input().SetAxis("Horizontal", 0.0f);
        run.Seconds(40.0);
        dumps.push_back(DumpWorld(run.world()));
        std::vector<std::string> lines = run.log().lines();
        std::erase(lines, std::string("Banner show"));
        return std::make_pair(dumps, lines);
    };
    auto [reachableDumps, reachableLines] = play(false);
    auto [unreachableDumps, unreachableLines] = play(true);
    ASSERT_EQ(reachableDumps.size(), unreachableDumps.size());
    for (size_t i = 0; i < reachableDumps.size(); ++i) EXPECT_EQ(reachableDumps[i], unreachableDumps[i]) << "checkpoint " << i;
    EXPECT_EQ(reachableLines, unreachableLines);
    EXPECT_TRUE(std::find(reachableLines.begin(), reachableLines.end(), "Player life<0") != reachableLines.end())
        << "the run went on to its end";
}
