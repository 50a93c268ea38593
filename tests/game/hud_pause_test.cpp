// The pause menu on the real level data, pressed as a player presses it:
// pause and resume with the banner of each pause, the return to the main
// menu and a new run after it, leaving the game, and the game-over text.
#include "engine/ads.h"
#include "engine/ui.h"
#include "game/GameManager.h"
#include "game/PauseScript.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

// The cast is to a reference, so a world with another kind of ad service throws std::bad_cast here
// and the test stops, where a pointer cast would hand on a null.
LocalBannerAdService& Ads(GameRun& run) { return dynamic_cast<LocalBannerAdService&>(run.world().bannerAds()); }
// What the banner-ad service was asked from the `from`th request on.
std::vector<std::string> AskedSince(GameRun& run, size_t from) {
    const std::vector<std::string>& all = Ads(run).requests();
    // The start is cut to the list's length: a `from` past the end gives an empty list, not an
    // iterator beyond end().
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}
// Read this after the frame of the pause. A later pause puts a new id in the same field, so tests
// keep the old id as text before they go on.
engine::BannerId PauseBanner(GameRun& run) { return run.Get<game::PauseScript>("HUD")->bannerView; }
std::string Clock(GameRun& run) { return run.Get<Text>("TimeText")->text; }
// A null from Find counts as hidden, and a misspelt name gives null too. Pair a check for hidden
// with one for shown on the same name.
bool Shown(GameRun& run, const char* name) { return run.Find(name) != nullptr; }

}  // namespace

TEST(HudPause, PauseStopsTimeUnderTheMenuWithABannerAndResumeTakesBoth) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    run.Seconds(1.0);
    ASSERT_FALSE(Shown(run, "PauseMenu"));
    const AdSettings account = ReadAdSettings(run.world());
    // Both ids must hold text, or the checks below lose their meaning: searching a label for an
    // empty string succeeds at position 0.
    ASSERT_FALSE(account.applicationId.empty()) << "the project's ads settings";
    ASSERT_FALSE(account.bannerAdUnitId.empty());

    // The ad service is shared with the main menu, so this mark separates what was asked earlier
    // from what the pause asks.
    const size_t before = Ads(run).requests().size();
    const int starts = run.Count("banner start");  // the main menu's banner wrote one
    run.Click("PauseButton");
    run.Steps(1);
    EXPECT_EQ(run.world().timeScale(), 0.0f);
    EXPECT_TRUE(Shown(run, "PauseMenu"));
    EXPECT_TRUE(game::PauseScript::isPaused);
    const std::string banner = std::to_string(PauseBanner(run));
    const std::vector<std::string> asked = {"initialize " + account.applicationId,
                                            "create banner " + banner + " " + account.bannerAdUnitId + " standard bottom",
                                            "load banner " + banner};
    // The whole list is compared, which fixes the order (initialize, create, load) and also rules
    // out a second banner or any further request.
    EXPECT_EQ(AskedSince(run, before), asked);
    EXPECT_EQ(run.log().lines().back(), "banner start");
    EXPECT_EQ(run.log().lines().end()[-2], "banner requested");
    EXPECT_TRUE(Ads(run).ShownBanners().empty()) << "a banner takes a moment to load";

    const std::string clock = Clock(run);
    // Exact equality of doubles is right here: at time scale 0 a step adds nothing, so not even
    // rounding may change the value.
    const double time = run.world().time();
    // Seconds goes on stepping frames although game time stands still. Two seconds of them are
    // enough for the banner's load delay to pass.
    run.Seconds(2.0);
    EXPECT_EQ(run.world().time(), time);
    EXPECT_EQ(Clock(run), clock) << "the clock stands still under the menu";
    ASSERT_EQ(Ads(run).ShownBanners().size(), 1u) << "it loads in unscaled time";
    EXPECT_NE(Ads(run).ShownBanners()[0].label.find(account.bannerAdUnitId), std::string::npos);

    run.Click("ResumeButton");
    run.Steps(1);
    EXPECT_EQ(run.world().timeScale(), 1.0f);
    EXPECT_FALSE(Shown(run, "PauseMenu"));
    EXPECT_FALSE(game::PauseScript::isPaused);
    // The id is the one taken during the pause, so this fails if resume destroys another banner or
    // asks for anything after it.
    EXPECT_EQ(Ads(run).requests().back(), "destroy banner " + banner);
    EXPECT_TRUE(Ads(run).ShownBanners().empty());
    // The clock shows whole seconds, so a full second has to pass before its text is certain to
    // differ.
    run.Seconds(1.0);
    EXPECT_NE(Clock(run), clock);

    // Each pause asks again and makes a new banner.
    run.Click("PauseButton");
    run.Steps(1);
    const std::string next = std::to_string(PauseBanner(run));
    EXPECT_NE(next, banner);
    // The last request is the load, so the create stands one before it, at end()[-2].
    EXPECT_EQ(Ads(run).requests().end()[-2], "create banner " + next + " " + account.bannerAdUnitId + " standard bottom");
    EXPECT_EQ(run.Count("banner start"), starts + 2);
}

TEST(HudPause, ASecondPressWhilePausedLeavesOneBannerAndResumeRemovesIt) {
    GameRun run(7);
    run.Play();
    run.Click("PauseButton");
    run.Steps(1);
    run.Click("PauseButton");  // Escape pressed twice, say
    // The wait runs just past the load delay, so a banner left over from the first press would
    // have loaded too and would show up in the counts.
    run.Seconds(ReadAdSettings(run.world()).localDelay + 0.1);
    EXPECT_EQ(Ads(run).liveBanners(), 1);
    EXPECT_EQ(Ads(run).ShownBanners().size(), 1u);
    run.Click("ResumeButton");
    run.Steps(1);
    EXPECT_EQ(Ads(run).liveBanners(), 0) << "no banner stays behind on the screen";
}

TEST(HudPause, TheReturnToTheMenuEndsTheRunAndTheNextRunStartsAtLevelOneOnTheSameClock) {
    GameRun run(7);
    run.Play();
    run.Seconds(3.0);
    // An ObjectRef turns false once its object is destroyed, so it can be asked after the scene
    // change, when a plain pointer would dangle.
    ObjectRef runState(run.Find("GameManager"));
    ASSERT_TRUE(runState);
    run.Click("PauseButton");
    run.Steps(1);
    // Taken while paused, so the text cannot move on before it is compared with the new run's
    // clock.
    const std::string clock = Clock(run);
    const std::string banner = std::to_string(PauseBanner(run));

    run.Click("MainMenuButton");
    run.Steps(1);
    EXPECT_TRUE(runState) << "Main menu only asks first";
    run.Click("LeaveButton");
    run.Steps(1);
    EXPECT_FALSE(runState) << "the run state goes at once";
    EXPECT_EQ(Ads(run).requests().back(), "destroy banner " + banner);
    // The run state goes in the frame of the click, but the new scene is checked one frame later.
    run.Steps(1);
    EXPECT_EQ(run.world().sceneName(), "MainMenu");
    EXPECT_EQ(run.world().timeScale(), 0.0f) << "until the play button";
    EXPECT_TRUE(Ads(run).ShownBanners().empty()) << "the menu's own banner is still loading";

    run.Play();
    EXPECT_EQ(run.world().timeScale(), 1.0f);
    run.Steps(1);
    EXPECT_EQ(run.Get<Text>("LevelText")->text, "1");
    EXPECT_EQ(Clock(run), clock) << "the clock goes on from where the pause left it";
    EXPECT_EQ(run.Get<game::GameManager>("GameManager")->gold, 0);
}

TEST(HudPause, ExitLeavesTheGame) {
    GameRun run(7);
    run.Play();
    run.Click("PauseButton");
    run.Steps(1);
    run.Click("ExitButton");
    run.Steps(1);
    // Quitting is only a request that the world records, so the log and the flag can still be read
    // afterwards.
    EXPECT_TRUE(run.Logged("Exit game"));
    EXPECT_TRUE(run.world().quitRequested());
}

TEST(HudPause, TheGameOverTextShowsFromTheDeathUntilTheMenu) {
    GameRun run(7);
    run.Play();
    run.Steps(10);
    EXPECT_FALSE(Shown(run, "GameOverText"));
    // The damage is sent as a message, without any enemy. The log line asserted below confirms
    // that 500 was enough to kill.
    run.world().SendMessage(*run.world().FindWithTag("Player"), "TakeDamage", 500.0f);
    run.Steps(1);  // the player's status step ends the run
    ASSERT_TRUE(run.Logged("Player life<0"));
    EXPECT_TRUE(Shown(run, "GameOverText"));
    // With the step above this makes about 2.92 s since the death, and the 0.2 s that follow make
    // about 3.12 s. The two checks thus enclose the three seconds before the menu loads.
    run.Seconds(2.9);
    EXPECT_TRUE(Shown(run, "GameOverText"));
    run.Seconds(0.2);
    EXPECT_EQ(run.world().sceneName(), "MainMenu");
    EXPECT_FALSE(Shown(run, "GameOverText"));
}
