// The ad banners' strips at the bottom of the window, and the room they
// keep: strips stacked from the bottom edge, the on-screen controls placed
// above them, and, on the real level data and controls, no button of the
// menus, the HUD or the pause menu and no on-screen control under two strips,
// on phones held either way.
#include <functional>

#include <gtest/gtest.h>

#include "engine/level_data.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frontend/logic/banner_strips.h"
#include "frontend/logic/controls_layout.h"
#include "frontend/logic/draw_list.h"
#include "support/game_run.h"

using namespace frontend;

TEST(BannerStrips, StackFromTheBottomEdgeAcrossTheScreenWithTheBannerCentred) {
    // The first banner gives only its label and so takes the default size, while the second asks
    // for 500 by 50. The last two arguments are the screen height and the scale from reference
    // pixels to screen pixels.
    const std::vector<engine::ShownBanner> banners = {{"first"}, {"second", engine::BannerPosition::Bottom, 500.0f, 50.0f}};
    std::vector<BannerStrip> strips = PlaceBannerStrips(banners, 600.0f, 800.0f, 1.5f);
    ASSERT_EQ(strips.size(), 2u);
    // 50 reference pixels of banner and 2 above and below, at 1.5 pixels each.
    EXPECT_FLOAT_EQ(strips[0].y, 800.0f - 81.0f);
    EXPECT_FLOAT_EQ(strips[0].h, 81.0f);
    EXPECT_FLOAT_EQ(strips[0].x, 0.0f);
    EXPECT_FLOAT_EQ(strips[0].w, 600.0f);
    // The default width of 320 becomes 320 * 1.5 = 480 pixels, which leaves (600 - 480) / 2 = 60
    // on either side. The box starts 3 pixels below the strip's top, the 2 reference pixels of
    // padding at this scale.
    EXPECT_FLOAT_EQ(strips[0].boxW, 480.0f);
    EXPECT_FLOAT_EQ(strips[0].boxX, 60.0f);
    EXPECT_FLOAT_EQ(strips[0].boxY, 800.0f - 81.0f + 3.0f);
    EXPECT_EQ(strips[0].label, "first");
    EXPECT_FLOAT_EQ(strips[1].y + strips[1].h, strips[0].y) << "the second sits on the first";
    // 500 * 1.5 would be 750 pixels, so the width is cut to the screen's 600 and the left edge
    // falls at 0.
    EXPECT_FLOAT_EQ(strips[1].boxW, 600.0f) << "never wider than the screen";
    EXPECT_FLOAT_EQ(strips[1].boxX, 0.0f);
    // Two strips of 81 pixels each. With no strips the height is 0, so callers can subtract it
    // without a special case.
    EXPECT_FLOAT_EQ(StripsHeight(strips, 800.0f), 162.0f);
    EXPECT_FLOAT_EQ(StripsHeight({}, 800.0f), 0.0f);
}

TEST(BannerStrips, TheScaleFollowsTheShorterSideLikeTheControls) {
    // The scale is the shorter side divided by the reference height: turning the screen changes
    // nothing, and 1080 / 720 gives 1.5.
    EXPECT_FLOAT_EQ(BannerScale(1280.0f, 720.0f, 720.0f), 1.0f);
    EXPECT_FLOAT_EQ(BannerScale(720.0f, 1280.0f, 720.0f), 1.0f);
    EXPECT_FLOAT_EQ(BannerScale(2400.0f, 1080.0f, 720.0f), 1.5f);
}

TEST(BannerStrips, ControlsAtTheBottomRiseByTheReservedStripAndThoseAtTheTopStay) {
    ControlsLayout layout;
    ASSERT_EQ(LoadControls(ARENA_SOURCE_DATA, layout), "");
    for (bool leftHanded : {false, true}) {
        ControlsLayout l = layout;
        l.leftHanded = leftHanded;
        PlacedControls free = PlaceControls(l, 1280.0f, 720.0f, 720.0f);
        // The last argument is the height kept free at the bottom. 108 is what two strips take at
        // scale 1: 2 * (50 + 4).
        PlacedControls kept = PlaceControls(l, 1280.0f, 720.0f, 720.0f, 108.0f);
        EXPECT_FLOAT_EQ(kept.restY, free.restY - 108.0f);
        EXPECT_FLOAT_EQ(kept.restX, free.restX);
        ASSERT_EQ(kept.buttons.size(), free.buttons.size());
        for (size_t i = 0; i < kept.buttons.size(); ++i) {
            // Anchors count upwards from the bottom edge while placed positions count downwards
            // from the top. An anchor of 0 therefore means the bottom, and rising means a smaller
            // y.
            const bool atBottom = kept.buttons[i].def->anchor.y == 0.0f;
            EXPECT_FLOAT_EQ(kept.buttons[i].y, free.buttons[i].y - (atBottom ? 108.0f : 0.0f)) << kept.buttons[i].def->label;
            EXPECT_FLOAT_EQ(kept.buttons[i].x, free.buttons[i].x);
        }
    }
}

namespace {

// Every screen-space button of the level data: the scenes' objects and the
// templates, shown or not.
std::vector<const engine::Button*> AllScreenButtons(engine::World& world) {
    // The pointers refer to components owned by the world, so the list must not outlive it.
    std::vector<const engine::Button*> out;
    // A std::function is used because the walk calls itself for each child, which a plain lambda
    // cannot do by its own name.
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        for (const auto& c : o.components())
            if (auto* b = dynamic_cast<const engine::Button*>(c.get()); b && !b->worldSpace) out.push_back(b);
        for (const engine::GameObject* child : o.children()) walk(*child);
    };
    // Walks the scene data held by the world instead of the objects currently live, so buttons of
    // scenes that are not loaded are found too.
    for (const engine::Scene& s : world.scenes())
        for (const engine::GameObject* root : s.roots) walk(*root);
    for (const auto& [name, t] : world.templates()) walk(*t);
    return out;
}

}  // namespace

TEST(BannerStrips, TwoBannersCoverNoButtonAndNoOnScreenControlOnPhonesHeldEitherWay) {
    testing_support::GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    std::vector<const engine::Button*> buttons = AllScreenButtons(run.world());
    // Guards the loops below: with an empty list they would pass without checking a single button.
    ASSERT_GE(buttons.size(), 6u) << "the menu's, the HUD's and the pause menu's";
    ControlsLayout controls;
    ASSERT_EQ(LoadControls(ARENA_SOURCE_DATA, controls), "");
    const float design = 720.0f;  // the settings' ui.referenceHeight

    struct Screen {
        const char* what;
        float w, h;
    };
    const Screen screens[] = {
        {"landscape 16:9", 1280, 720}, {"portrait 16:9", 720, 1280},  {"landscape 20:9", 2400, 1080},
        {"portrait 20:9", 1080, 2400}, {"landscape 4:3", 1024, 768},  {"small landscape", 640, 360},
    };
    for (const Screen& s : screens) {
        const std::vector<engine::ShownBanner> two = {{"placement"}, {"bottom"}};
        // The y of the highest strip's top edge, counted down from the top of the screen. At 1280
        // by 720 it is 720 - 108 = 612; at 2400 by 1080 the scale is 1.5, so it is 1080 - 162 =
        // 918.
        const float free = s.h - StripsHeight(PlaceBannerStrips(two, s.w, s.h, BannerScale(s.w, s.h, design)), s.h);
        const float referenceHeight = UiReferenceHeight(design, s.w, s.h);
        for (const engine::Button* b : buttons) {
            // This rectangle is measured from the bottom, so its y is the button's lower edge and
            // must be at least the strips' height, which is the screen height minus the free part.
            engine::Rect r = b->ScreenRect(s.w, s.h, referenceHeight);  // y up from the bottom edge
            EXPECT_GE(r.y, s.h - free) << s.what << ": " << b->gameObject().name();
        }
        // Passes the same strips' height as the reserved room, then compares in downward
        // coordinates. The touch margin is included for buttons, because a touch just outside the
        // rim still counts as a press.
        PlacedControls placed = PlaceControls(controls, s.w, s.h, design, s.h - free);
        for (const PlacedButton& p : placed.buttons)
            EXPECT_LE(p.y + p.radius + placed.hitMargin, free) << s.what << ": " << p.def->label;
        EXPECT_LE(placed.restY + placed.radius, free) << s.what << ": the joystick";
    }
}
