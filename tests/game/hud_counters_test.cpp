// The HUD's gold counter and the trader's refusal notice: the counter shows
// the run's gold every frame, and keeps its text where there is no run
// state; the notice shows its text for the length of its clip.
#include "engine/ui.h"
#include "game/GameManager.h"
#include "game/game_classes.h"
#include "support/game_run.h"
#include "support/world_fixture.h"

using namespace engine;
using testing_support::GameRun;

TEST(HudCounters, TheGoldCounterShowsTheRunsGoldEveryFrame) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    run.Steps(1);
    EXPECT_EQ(run.Get<Text>("GoldText")->text, "0");
    run.Get<game::GameManager>("GameManager")->IncreaseGold(37);
    run.Steps(1);
    EXPECT_EQ(run.Get<Text>("GoldText")->text, "37");
}

TEST(HudCounters, WithoutARunStateTheCountersKeepTheirTexts) {
    World w;
    game::RegisterGameClasses();
    testing_support::DataFiles f;
    f.templates = {R"({"templates": [{"name": "Counters", "children": [
        {"name": "Gold", "components": [{"type": "Text", "text": "-"}, {"type": "UIGoldValue", "goldText": "Gold"}]},
        {"name": "Ammo", "components": [{"type": "Text", "text": "-"}, {"type": "UIAmmoValue", "ammoText": "Ammo"}]}]}]})"};
    ASSERT_EQ(testing_support::Load(w, f), "");
    w.Instantiate(w.FindTemplate("Counters"));
    testing_support::Steps(w, 5);
    EXPECT_EQ(w.Find("Gold")->GetComponent<Text>()->text, "-");
    EXPECT_EQ(w.Find("Ammo")->GetComponent<Text>()->text, "-") << "no player set";
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

TEST(HudCounters, TheTradersRefusalNoticeShowsItsTextForTheLengthOfItsClip) {
    GameRun run(7);
    run.Play();
    GameObject& trader = *run.world().Instantiate(run.world().FindTemplate("Trader"), {30, 5, 0}, 0.0f);
    ASSERT_EQ(run.Find("TraderNotice"), nullptr);
    run.world().SendMessage(trader, "SetGoldText", std::string("Not enough gold!"));
    run.world().SendMessage(trader, "StartText");
    GameObject* notice = run.Find("TraderNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<Text>()->text, "Not enough gold!");
    run.Steps(119);  // 1.98 s of the clip's 2
    EXPECT_NE(run.Find("TraderNotice"), nullptr);
    run.Steps(1);
    EXPECT_EQ(run.Find("TraderNotice"), nullptr);
}
