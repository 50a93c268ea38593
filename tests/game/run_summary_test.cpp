// The run's summary and the best run: each record of the best run is
// replaced only when a run beats it; the game-over text shows the run's
// level, time and gold with "new best" naming the records that fell, once
// per run however often the level scene loads before the menu; the main
// menu shows the best run, and a run thrown away from the pause menu
// counts for nothing.
#include "engine/preferences.h"
#include "engine/ui.h"
#include "game/GameManager.h"
#include "game/RunRecord.h"
#include "game/game_classes.h"
#include "game/player_prefs.h"
#include "game/scene_contract.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

void Die(GameRun& run) {
    run.world().SendMessage(*run.world().FindWithTag(game::kTagPlayer), "TakeDamage", 500.0f);
    run.Steps(1);
}

std::string TextOf(GameRun& run, const char* name) {
    Text* t = run.Get<Text>(name);
    return t ? t->text : "(hidden)";
}

}  // namespace

TEST(RunSummary, EachRecordOfTheBestRunFallsOnlyWhenARunBeatsIt) {
    game::RegisterGameClasses();
    struct Case {
        const char* what;
        game::RunResult run;
        bool level, seconds, gold;
    };
    // The best so far: level 5, 300 s, 200 gold.
    const Case cases[] = {
        {"worse in all", {4, 120.0, 10}, false, false, false},
        {"equal in all", {5, 300.0, 200}, false, false, false},
        {"a higher level alone", {6, 100.0, 0}, true, false, false},
        {"a longer run alone", {3, 300.5, 50}, false, true, false},
        {"more gold alone", {2, 60.0, 201}, false, false, true},
        {"better in all", {9, 900.0, 999}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences prefs;
        prefs.SetNumber(game::kPrefBestLevel, 5);
        prefs.SetNumber(game::kPrefBestSeconds, 300);
        prefs.SetNumber(game::kPrefBestGold, 200);
        game::BestBeaten b = game::RecordBestRun(prefs, c.run);
        EXPECT_EQ(b.level, c.level);
        EXPECT_EQ(b.seconds, c.seconds);
        EXPECT_EQ(b.gold, c.gold);
        EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefBestLevel), c.level ? c.run.level : 5);
        EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefBestSeconds), c.seconds ? c.run.seconds : 300);
        EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefBestGold), c.gold ? c.run.gold : 200);
    }
    EXPECT_EQ(game::RunLine(12, 754.9, 830), "Level 12   12:34   830 gold");
}

TEST(RunSummary, TheGameOverTextSumsTheRunUpAndNamesTheRecordsItBeat) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.world().preferences().SetNumber(game::kPrefBestSeconds, 3600);  // an hour-long run before
    run.Play();
    run.Seconds(4.0);
    run.Get<game::GameManager>("GameManager")->gold = 45;
    EXPECT_EQ(TextOf(run, "Summary"), "(hidden)");
    Die(run);

    ASSERT_NE(run.Find("GameOverText"), nullptr);
    EXPECT_EQ(TextOf(run, "Summary"), "Level 1   00:04   45 gold") << "in the frame of the death";
    EXPECT_EQ(TextOf(run, "NewBest"), "New best: level, gold!") << "not the time: the hour stands";
    const Preferences& prefs = run.world().preferences();
    EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefBestLevel), 1);
    EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefBestGold), 45);
    EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefBestSeconds), 3600);

    // The level scene loaded again before the menu: the same summary, once.
    const uint64_t revision = prefs.revision();
    run.world().LoadScene(game::kSceneLevelIndex);
    run.Steps(2);
    ASSERT_EQ(run.Get<game::GameManager>("GameManager")->level, 2) << "the load raised the counter";
    EXPECT_EQ(TextOf(run, "Summary"), "Level 1   00:04   45 gold") << "the run ended on level 1";
    EXPECT_EQ(TextOf(run, "NewBest"), "New best: level, gold!");
    EXPECT_EQ(prefs.revision(), revision) << "the records were taken once";

    run.Seconds(3.5);
    ASSERT_EQ(run.world().sceneName(), "MainMenu");
    EXPECT_EQ(TextOf(run, "BestRunLine"), "Best run   Level 1   60:00   45 gold");

    // A worse run beats nothing: its summary shows, no new best.
    run.Click("PlayButton");
    run.Steps(2);
    run.Seconds(1.0);
    Die(run);
    EXPECT_EQ(TextOf(run, "Summary"), "Level 1   00:01   0 gold");
    EXPECT_EQ(run.Find("NewBest"), nullptr);
}

TEST(RunSummary, ARunThrownAwayFromThePauseMenuCountsForNothing) {
    GameRun run(7);
    run.Steps(1);
    EXPECT_EQ(run.Find("BestRun"), nullptr) << "no best run yet: the line is hidden";
    run.Play();
    run.Seconds(2.0);
    run.LeaveRun();
    ASSERT_EQ(run.world().sceneName(), "MainMenu");
    EXPECT_DOUBLE_EQ(run.world().preferences().Number(game::kPrefBestLevel), 0);
    EXPECT_DOUBLE_EQ(run.world().preferences().Number(game::kPrefBestSeconds), 0);
    EXPECT_EQ(run.Find("BestRun"), nullptr);
}

TEST(RunSummary, TheBestRunIsKeptBetweenRunsOfTheGame) {
    const std::string dir = testing_support::FreshFolder("run_summary_kept");
    {
        GameRun run(7);
        run.UsePrefs(dir);
        run.Play();
        run.Seconds(2.0);
        Die(run);
        run.Seconds(3.5);
    }
    GameRun again(8);
    again.UsePrefs(dir);
    again.Steps(1);
    EXPECT_EQ(TextOf(again, "BestRunLine"), "Best run   Level 1   00:02   0 gold");
}
