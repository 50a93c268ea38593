// The settings screen and the pause menu's question on the real level data,
// pressed as a player presses them: the screen opens over the main menu and
// over the pause menu, its rows change the player's preferences within
// their ranges and show them, Back closes it; a setting shows in the state
// dump only where it changes play (attack repeat); Main menu asks before
// the run is thrown away.
#include <string>

#include "engine/state_dump.h"
#include "engine/ui.h"
#include "game/GameManager.h"
#include "game/player_prefs.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

// A missing label comes back as a text that names it, so a failed comparison says which row was
// absent and the test does not fall over a null pointer.
std::string Value(GameRun& run, const std::string& row) {
    Text* t = run.Get<Text>(row + "Value");
    return t ? t->text : "(no " + row + "Value)";
}

// Each click gets a frame of its own, so the next click or check meets its result: a screen that
// one press opens is there for the press that follows.
void Press(GameRun& run, const std::string& button, int times = 1) {
    for (int i = 0; i < times; ++i) {
        run.Click(button);
        run.Steps(1);
    }
}

}  // namespace

TEST(SettingsMenus, TheRowsChangeThePlayersSettingsWithinTheirRangesAndBackCloses) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Steps(1);
    Press(run, "SettingsButton");
    ASSERT_NE(run.Find("SettingsScreen"), nullptr);
    const Preferences& prefs = run.world().preferences();
    EXPECT_EQ(Value(run, "Music"), "80%") << "shown from the first picture";
    EXPECT_FLOAT_EQ(run.Get<Slider>("MusicBar")->value(), 0.8f);

    // From 80% three presses of a tenth give 0.5.
    Press(run, "MusicLower", 3);
    EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefMusicVolume), 0.5);
    EXPECT_EQ(Value(run, "Music"), "50%");
    // Five presses reach zero from 0.5; the other three push against the lower end.
    Press(run, "MusicLower", 8);
    EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefMusicVolume), 0.0) << "no lower than silence";
    // Ten presses fill the bar from zero, and the last two must leave it at 1.0.
    Press(run, "MusicRaise", 12);
    EXPECT_EQ(Value(run, "Music"), "100%") << "ten raises of a tenth make the whole";
    EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefMusicVolume), 1.0);

    Press(run, "ControlSizeLower", 9);
    EXPECT_EQ(Value(run, "ControlSize"), "50%");
    Press(run, "ControlOpacityLower", 9);
    EXPECT_EQ(Value(run, "ControlOpacity"), "20%") << "the controls never vanish";

    // The row is the common stem of two object names: "Shake" gives the label ShakeValue and the
    // button ShakeToggle. The words before and after are what the label shows, since the joystick
    // row does not say On or Off.
    struct Flag {
        const char* row;
        const char* key;
        const char* before;
        const char* after;
    };
    const Flag flags[] = {{"Vibration", game::kPrefVibration, "On", "Off"},
                          {"Shake", game::kPrefScreenShake, "On", "Off"},
                          {"LeftHanded", game::kPrefLeftHanded, "Off", "On"},
                          {"Joystick", game::kPrefJoystickFloating, "Floating", "Fixed"},
                          {"AttackRepeat", game::kPrefAttackRepeat, "Off", "On"}};
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.row);
        EXPECT_EQ(Value(run, f.row), f.before);
        // The stored flag is read before the press and then expected to flip, so the table need
        // not state how each preference starts.
        bool was = prefs.Flag(f.key);
        Press(run, std::string(f.row) + "Toggle");
        EXPECT_EQ(prefs.Flag(f.key), !was);
        EXPECT_EQ(Value(run, f.row), f.after);
    }

    Press(run, "SettingsButton");  // a script may press what the backdrop shuts off for a thumb
    int screens = 0;
    // Counted over all live objects, because a lookup by name gives one object and would not show
    // a second screen.
    for (GameObject* o : run.world().LiveObjects()) screens += o->name() == "SettingsScreen";
    EXPECT_EQ(screens, 1) << "one at a time";

    Press(run, "SettingsBack");
    EXPECT_EQ(run.Find("SettingsScreen"), nullptr);
    Press(run, "SettingsButton");
    EXPECT_EQ(Value(run, "Music"), "100%") << "opened again, it shows what the player chose";
}

TEST(SettingsMenus, OpenedFromThePauseMenuTheGameStaysPausedAndBackReturnsToTheMenu) {
    GameRun run(7);
    run.Play();
    Press(run, "PauseButton");
    Press(run, "SettingsButton");
    ASSERT_NE(run.Find("SettingsScreen"), nullptr);
    // Taken once both menus are open. Frames go on being stepped below, so presses are still
    // answered, but game time must not move at all, hence the exact comparison.
    const double time = run.world().time();
    Press(run, "EffectsLower", 2);
    run.Seconds(1.0);
    EXPECT_EQ(run.world().time(), time) << "paused all the while";
    EXPECT_DOUBLE_EQ(run.world().preferences().Number(game::kPrefEffectsVolume), 0.8);
    Press(run, "SettingsBack");
    EXPECT_EQ(run.Find("SettingsScreen"), nullptr);
    EXPECT_NE(run.Find("PauseMenu"), nullptr);
    Press(run, "ResumeButton");
    EXPECT_EQ(run.world().timeScale(), 1.0f);
}

TEST(SettingsMenus, ASettingShowsInTheStateDumpOnlyWhereItChangesPlay) {
    // The same run, with a pistol held down for a few seconds, after a visit
    // to the settings that changes one row or none.
    auto played = [](const std::string& button) {
        // The same seed for each call, so that two dumps can differ only through the row pressed.
        GameRun run(7);
        run.Steps(1);
        Press(run, "SettingsButton");
        // Without this step the run that changes nothing would be one frame shorter than the
        // others, and its dump could differ for that reason alone.
        if (button.empty()) run.Steps(1);  // the step a press takes
        else Press(run, button);
        Press(run, "SettingsBack");
        // Two presses bring two steps, as many as the other tests take after Play; the level must
        // be loaded before the player is looked up.
        Press(run, "PlayButton", 2);
        auto* player = run.FirstWithTag<game::PlayerMovement>(game::kTagPlayer);
        player->GetItem(1, 10.0f);
        player->ammo = 40;
        // Pressed once and never let go: three seconds of holding count as a single press unless
        // attack repeat is on.
        run.input().SetButton(game::kButtonAttack, true);
        run.Seconds(3.0);
        return DumpWorld(run.world());
    };
    const Json unchanged = played("");
    for (const char* button : {"MusicLower", "EffectsLower", "VibrationToggle", "ShakeToggle", "LeftHandedToggle",
                               "ControlSizeRaise", "ControlOpacityLower", "JoystickToggle"}) {
        SCOPED_TRACE(button);
        Json dump = played(button);
        // The whole dump is compared, so a setting that leaks into any part of the game's state
        // fails here, and the diff names the place.
        EXPECT_TRUE(dump == unchanged) << Json::diff(unchanged, dump).dump();
    }
    const Json repeated = played("AttackRepeatToggle");
    EXPECT_FALSE(repeated == unchanged);
    // Read from the dump, as the run that made it ended with the lambda.
    auto ammo = [](const Json& dump) {
        for (const Json& o : dump["objects"])
            if (o["name"] == "GameManager") return o["components"]["GameManager"]["ammo"].get<int>();
        return -1;
    };
    EXPECT_EQ(ammo(unchanged), 39) << "one press, one shot";
    // Fewer than 32 of 40 rounds left means at least nine shots in the three seconds.
    EXPECT_LT(ammo(repeated), 32) << "a shot each time the pistol allows";
}

TEST(SettingsMenus, MainMenuAsksBeforeTheRunIsThrownAway) {
    GameRun run(7);
    run.Play();
    run.Seconds(1.0);
    // The reference turns false once the object is destroyed, so it tells whether this very run is
    // still alive, which a fresh lookup by name could not.
    ObjectRef runState(run.Find("GameManager"));
    Press(run, "PauseButton");
    Press(run, "MainMenuButton");
    ASSERT_NE(run.Find("LeaveConfirm"), nullptr) << "the question";
    EXPECT_TRUE(runState);
    EXPECT_EQ(run.world().sceneName(), "Game01");

    Press(run, "StayButton");
    EXPECT_EQ(run.Find("LeaveConfirm"), nullptr);
    EXPECT_NE(run.Find("PauseMenu"), nullptr) << "back in the pause menu";
    Press(run, "ResumeButton");
    run.Seconds(0.5);
    EXPECT_TRUE(runState) << "the run goes on";

    Press(run, "PauseButton");
    EXPECT_EQ(run.Find("LeaveConfirm"), nullptr) << "the next pause opens the menu, not the question";
    Press(run, "MainMenuButton");
    // The run state goes within the step of this press; the main menu is expected one step later.
    Press(run, "LeaveButton");
    EXPECT_FALSE(runState);
    run.Steps(1);
    EXPECT_EQ(run.world().sceneName(), "MainMenu");
}
