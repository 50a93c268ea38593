// The HUD controller in a small world of its own: the clock of the game
// time (minutes and seconds, paused time not counted), the level number,
// and the level-completed and boss texts that the director asks for.
#include "engine/ui.h"
#include "game/GameManager.h"
#include "game/UIManager.h"
#include "game/game_classes.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;
using game::UIManager;

namespace {

// The UIManager fields refer to the children by name. The "-" texts show whether the controller
// has written to a widget, and Boss and Done start inactive so that a test can see them being
// turned on.
const char* kTemplates = R"({"templates": [
    {"name": "GameManager", "tag": "GameController", "components": [{"type": "GameManager", "level": 1}]},
    {"name": "HUD", "components": [{"type": "UIManager", "levelText": "Level", "timeText": "Time",
                                    "bossKilledText": "Boss", "levelCompleted": "Done"}],
     "children": [{"name": "Level", "components": [{"type": "Text", "text": "-"}]},
                  {"name": "Time", "components": [{"type": "Text", "text": "-"}]},
                  {"name": "Boss", "active": false},
                  {"name": "Done", "active": false}]}
]})";

struct HudWorld {
    World world;
    UIManager* hud = nullptr;

    // The HUD, with or without a run state beside it.
    explicit HudWorld(bool withRunState = true) {
        // The templates name the GameManager and UIManager types, so the classes are registered
        // before the load. Load returns its problem as text, and an empty string means success.
        game::RegisterGameClasses();
        DataFiles f;
        f.templates = {kTemplates};
        EXPECT_EQ(Load(world, f), "");
        if (withRunState) world.Instantiate(world.FindTemplate("GameManager"));
        hud = world.Instantiate(world.FindTemplate("HUD"))->GetComponent<UIManager>();
    }
    std::string Clock() { return hud->timeText->text; }
    std::string LevelShown() { return hud->levelText->text; }
    // Boss and Done exist from the start, so this relies on Find passing over inactive objects.
    bool Shown(const char* child) { return world.Find(child) != nullptr; }
};

}  // namespace

TEST(HudClock, ShowsWholeMinutesAndSecondsOfTheGameTimeWithTwoDigitsAtLeast) {
    struct Case {
        float minutes, seconds;
        const char* text;
    };
    // There is no hour field: 125 minutes stay 125 and simply take a third digit.
    const Case cases[] = {{0, 0, "00:00"}, {0, 59, "00:59"}, {3, 7, "03:07"}, {59, 59, "59:59"}, {125, 0, "125:00"}};
    for (const Case& c : cases) EXPECT_EQ(UIManager::ClockText(c.minutes, c.seconds), c.text);
}

TEST(HudClock, TurnsToTheNextMinuteAtSixtySecondsAndStandsStillWhilePaused) {
    HudWorld w;
    // A step is 1/60 s, so 3594 steps make 59.9 s. The clock cuts the fraction off; rounding would
    // already show 01:00.
    Steps(w.world, 3594);  // 59.9 s since start
    EXPECT_EQ(w.Clock(), "00:59");
    EXPECT_EQ(w.hud->seconds, 59.0f);
    Steps(w.world, 6);  // 60.0 s
    EXPECT_EQ(w.Clock(), "01:00");
    EXPECT_EQ(w.hud->minutes, 1.0f);
    EXPECT_EQ(w.hud->seconds, 0.0f);

    w.world.SetTimeScale(0.0f);
    // Had these 600 steps counted, the clock would read 01:11 after the next 60 steps and not
    // 01:01.
    Steps(w.world, 600);
    EXPECT_EQ(w.Clock(), "01:00") << "ten paused seconds";
    w.world.SetTimeScale(1.0f);
    Steps(w.world, 60);
    EXPECT_EQ(w.Clock(), "01:01");
}

TEST(HudTexts, TheLevelTextIsTheRunsLevelAlone) {
    HudWorld w;
    Steps(w.world, 1);
    EXPECT_EQ(w.LevelShown(), "1");
    // The level is changed on the run state alone and the HUD is not told, so the new text proves
    // that the HUD reads the level again while running.
    w.world.Find("GameManager")->GetComponent<game::GameManager>()->level = 12;
    Steps(w.world, 1);
    EXPECT_EQ(w.LevelShown(), "12");
}

TEST(HudTexts, WithoutARunStateTheClockStillRunsAndTheLevelKeepsItsText) {
    // The clock needs only the world's time, so 120 steps still give two seconds, while the level
    // text keeps the "-" of its template.
    HudWorld w(false);
    Steps(w.world, 120);
    EXPECT_EQ(w.Clock(), "00:02");
    EXPECT_EQ(w.LevelShown(), "-");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(w.world.log().errors().empty()) << w.world.log().errors().front();
}

TEST(HudTexts, TheLevelCompletedTextStaysAndTheBossTextShowsForFiveSeconds) {
    HudWorld w;
    Steps(w.world, 1);
    w.hud->EnableLevelCompleted();
    w.hud->EnableBossText();
    EXPECT_TRUE(w.Shown("Done"));
    EXPECT_TRUE(w.Shown("Boss"));
    // 299 steps are 4.98 s and the 300th reaches 5 s, so the text must go in exactly that frame.
    Steps(w.world, 299);  // 4.98 s
    EXPECT_TRUE(w.Shown("Boss"));
    Steps(w.world, 1);
    EXPECT_FALSE(w.Shown("Boss")) << "5 s of game time";
    Steps(w.world, 600);
    EXPECT_TRUE(w.Shown("Done")) << "until the scene reloads";
}
