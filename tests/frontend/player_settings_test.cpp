// The player's settings in the window: the control layout takes the hand,
// size, opacity and joystick from the preferences (the controls file's own
// values being their defaults) and keeps everything else; the first-run
// hints sit just above their controls, inside the screen, whichever hand
// and size the player chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/level_data.h"
#include "engine/preferences.h"
#include "frontend/logic/controls_layout.h"
#include "frontend/logic/player_settings.h"
#include "game/game_classes.h"
#include "game/player_prefs.h"

using namespace frontend;

namespace {

// The parser reports a problem as text, so an empty string is a pass. The check is an EXPECT
// because gtest's ASSERT macros need a function returning void; after a failure the caller still
// gets whatever was parsed.
ControlsLayout GameControls() {
    ControlsLayout c;
    EXPECT_EQ(ParseControls(engine::ReadDocument(ARENA_SOURCE_DATA "/controls.json"), c), "");
    return c;
}

}  // namespace

TEST(PlayerSettings, TheLayoutTakesThePlayersHandSizeOpacityAndJoystick) {
    game::RegisterGameClasses();
    ControlsLayout file = GameControls();
    engine::Preferences prefs;
    SetControlDefaults(file, prefs);
    // The layout starts as a copy so that the file's values stay untouched for every comparison
    // below.
    ControlsLayout layout = file;
    ApplyControlSettings(prefs, file.size, layout);
    EXPECT_EQ(layout.leftHanded, file.leftHanded) << "untouched, the file's own";
    EXPECT_FLOAT_EQ(layout.size, file.size);
    EXPECT_FLOAT_EQ(layout.opacity, file.opacity);
    EXPECT_EQ(layout.joystick.floating, file.joystick.floating);

    // Both flags are set to the opposite of the file's, so a setting that is ignored fails
    // whatever the file holds.
    prefs.SetFlag(game::kPrefLeftHanded, !file.leftHanded);
    prefs.SetNumber(game::kPrefControlSize, 1.5);
    prefs.SetNumber(game::kPrefControlOpacity, 0.3);
    prefs.SetFlag(game::kPrefJoystickFloating, !file.joystick.floating);
    // Rebuilding or reallocating the button vector would move this address and leave pointers to
    // its buttons dangling.
    const ControlButton* attack = &layout.buttons[0];
    // The base size is an argument, here 0.8, and 0.8 * 1.5 = 1.2. The layout already carries a
    // size from the first call; scaling that instead would compound with each change of settings.
    ApplyControlSettings(prefs, 0.8f, layout);
    EXPECT_EQ(layout.leftHanded, !file.leftHanded);
    EXPECT_FLOAT_EQ(layout.size, 1.2f) << "the player's size scales the file's";
    EXPECT_FLOAT_EQ(layout.opacity, 0.3f);
    EXPECT_EQ(layout.joystick.floating, !file.joystick.floating);
    EXPECT_EQ(&layout.buttons[0], attack) << "the controls the window placed still stand where they were";
    EXPECT_EQ(layout.buttons.size(), file.buttons.size());

    // A controls file of its own gives the defaults; what the player set stays.
    ControlsLayout other = file;
    other.opacity = 0.9f;
    other.leftHanded = true;
    engine::Preferences fresh;
    SetControlDefaults(other, fresh);
    EXPECT_TRUE(fresh.Flag(game::kPrefLeftHanded));
    // 0.9f widened to a double is about 0.89999998, too far from 0.9 for this comparison, so a
    // plain cast of the layout's float would fail.
    EXPECT_DOUBLE_EQ(fresh.Number(game::kPrefControlOpacity), 0.9) << "as the file wrote it, not as a float holds it";
    SetControlDefaults(other, prefs);
    EXPECT_DOUBLE_EQ(prefs.Number(game::kPrefControlOpacity), 0.3);

    WindowSettings w = ReadWindowSettings(prefs);
    EXPECT_FLOAT_EQ(w.musicVolume, 0.8f);
    EXPECT_TRUE(w.vibration);
    prefs.SetFlag(game::kPrefScreenShake, false);
    prefs.SetNumber(game::kPrefEffectsVolume, 0.25);
    // The settings are a snapshot, so a changed preference shows only after another read.
    w = ReadWindowSettings(prefs);
    EXPECT_FALSE(w.screenShake);
    EXPECT_FLOAT_EQ(w.effectsVolume, 0.25f);
}

TEST(PlayerSettings, EachHintSitsJustAboveItsControlClearOfEveryControlInsideTheScreen) {
    ControlsLayout c = GameControls();
    // With no hints the loops below would check nothing and pass, so a wrong count ends the test
    // here.
    ASSERT_EQ(c.hints.size(), 3u) << "move, attack and swap";
    struct Screen {
        float w, h;
    };
    struct Ring {
        float x, y, r;
    };
    // Three screens, two hands and three sizes give 18 layouts.
    for (const Screen s : {Screen{1280, 720}, Screen{720, 1280}, Screen{640, 360}})
        for (bool left : {false, true})
            for (float size : {0.5f, 1.0f, 1.5f}) {
                c.leftHanded = left;
                c.size = size;
                PlacedControls placed = PlaceControls(c, s.w, s.h, 720, 60);
                // The resting joystick comes first and the buttons follow; the search for a hint's
                // own ring relies on that order.
                std::vector<Ring> rings{{placed.restX, placed.restY, placed.radius}};
                for (const PlacedButton& b : placed.buttons) rings.push_back({b.x, b.y, b.radius});
                // As wide as the swap hint's text on a phone: wider than two buttons side by side.
                const float hintW = 0.8f * std::min(s.w, s.h), hintH = 0.07f * std::min(s.w, s.h);
                for (const ControlHint& hint : c.hints) {
                    SCOPED_TRACE(hint.object + " at " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                                 (left ? " left" : " right") + " size " + std::to_string(size));
                    // A hint whose control matches no button is taken to belong to the joystick.
                    Ring own = rings[0];
                    for (const PlacedButton& b : placed.buttons)
                        if (hint.control == b.def->button) own = {b.x, b.y, b.radius};
                    float x = 0, y = 0;
                    ASSERT_TRUE(PlaceHint(placed, hint, hintW, hintH, s.w, x, y));
                    // The hint's position is its centre and y grows downwards, so "above" means a
                    // smaller y.
                    const float top = y - hintH * 0.5f, bottom = y + hintH * 0.5f;
                    EXPECT_LT(bottom, own.y - own.r) << "above its control's ring";
                    EXPECT_GE(x - hintW * 0.5f, 0.0f);
                    EXPECT_LE(x + hintW * 0.5f, s.w);
                    // A hint pushed in from a screen edge cannot be centred. On 1280x720 it is 576
                    // wide, so over a control at x = 200 it would begin at -88 and has to shift.
                    // Only hints clear of both edges are held to the centre.
                    if (x - hintW * 0.5f > 0.5f && x + hintW * 0.5f < s.w - 0.5f) {
                        EXPECT_FLOAT_EQ(x, own.x) << "centred over it where the screen allows";
                    }
                    // Clear of every ring, and close above the highest ring beneath it.
                    float below = own.y - own.r;
                    for (const Ring& r : rings) {
                        // Rings that share no horizontal span with the hint cannot touch it,
                        // whatever their height.
                        const bool across = x + hintW * 0.5f > r.x - r.r && x - hintW * 0.5f < r.x + r.r;
                        if (!across) continue;
                        // Each ring counts as its bounding square, which is slightly stricter than
                        // the circle at the corners.
                        EXPECT_TRUE(bottom < r.y - r.r || top > r.y + r.r) << "covers the ring at " << r.x << "," << r.y;
                        if (bottom < r.y - r.r) below = std::min(below, r.y - r.r);
                    }
                    // Without this limit a hint at the top of the screen would pass every check
                    // above.
                    EXPECT_GT(bottom, below - 30.0f * placed.scale) << "and close to it";
                }
            }
    // A hint for a control the layout lacks is refused, not placed over the joystick. Its
    // coordinates are never read.
    ControlHint unknown{"X", "Jump"};
    float x, y;
    EXPECT_FALSE(PlaceHint(PlaceControls(c, 1280, 720, 720), unknown, 10, 10, 1280, x, y));
}
