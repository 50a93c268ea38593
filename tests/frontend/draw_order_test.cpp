// What a frame shows, read from a world: the sprite draw order, the camera's
// view, the widgets of shown panels, the UI scale on narrow screens, the
// frame clock's steps and the packing of the sprite frames.
#include <algorithm>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "frontend/logic/atlas_packer.h"
#include "frontend/logic/draw_list.h"
#include "frontend/logic/frame_clock.h"
#include "support/world_fixture.h"

using namespace frontend;

namespace {

// Walks the live objects afresh on each call, so a test can change the world and call it again to
// see the new order without keeping any state between calls.
std::vector<std::string> NamesInDrawOrder(engine::World& w) {
    std::vector<SpriteItem> items;
    CollectSprites(w.LiveObjects(), items);
    std::vector<std::string> names;
    for (const SpriteItem& i : items) names.push_back(i.sprite->gameObject().name());
    return names;
}

}  // namespace

TEST(DrawOrder, LayerThenHeightThenOrderAndHiddenObjectsAreLeftOut) {
    engine::World w;
    testing_support::DataFiles f;
    // Each object isolates one sort key. Hidden has the highest layer, so it would come last in
    // the list if inactive objects were not left out, and Child is active itself but sits under an
    // inactive parent.
    f.scenes = {{"S", R"({"objects": [
        {"name": "Hud", "position": [0, -9], "components": [{"type": "Sprite", "sortingLayer": 2}]},
        {"name": "Near", "position": [0, -1], "components": [{"type": "Sprite"}]},
        {"name": "Far", "position": [0, 3], "components": [{"type": "Sprite"}]},
        {"name": "FarOnTop", "position": [0, 3], "components": [{"type": "Sprite", "order": 1}]},
        {"name": "Floor", "position": [0, -5], "components": [{"type": "Sprite", "ySort": false, "order": 5}]},
        {"name": "Ground", "position": [0, 8], "components": [{"type": "Sprite", "sortingLayer": -1}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Sprite", "sortingLayer": 9}]},
        {"name": "Holder", "active": false, "children": [{"name": "Child", "components": [{"type": "Sprite"}]}]},
        {"name": "Twin", "position": [0, -1], "components": [{"type": "Sprite"}]}
    ]})"}};
    ASSERT_EQ(testing_support::Load(w, f), "");
    w.LoadScene("S");
    w.Step();
    // Layers come first: Ground (-1) leads and Hud (2) ends. Within layer 0, Floor has ySort off
    // and comes before the height-sorted sprites, although it has the lowest y and the highest
    // order. Far at y 3 precedes Near at y -1, order decides between Far and FarOnTop at the same
    // height, and Near and Twin tie on everything, so they keep their scene order.
    EXPECT_EQ(NamesInDrawOrder(w),
              (std::vector<std::string>{"Ground", "Floor", "Far", "FarOnTop", "Near", "Twin", "Hud"}));
    // Moving changes the order from the next frame on: lower y is nearer.
    w.Find("Far")->SetPosition({0, -2, 0});
    // Far, now at y -2, falls behind Near and Twin at y -1 in the list, while FarOnTop stays at y
    // 3 and leads them.
    EXPECT_EQ(NamesInDrawOrder(w),
              (std::vector<std::string>{"Ground", "Floor", "FarOnTop", "Near", "Twin", "Far", "Hud"}));
    // LiveObjects also holds inactive objects, otherwise this loop would never reach Holder.
    // Collectors that read the list therefore have to check for activity themselves.
    for (engine::GameObject* o : w.LiveObjects())
        if (o->name() == "Holder") o->SetActive(true);
    std::vector<std::string> names = NamesInDrawOrder(w);
    EXPECT_NE(std::find(names.begin(), names.end(), "Child"), names.end()) << "a shown parent shows its children";
}

TEST(DrawOrder, TheFirstActiveCameraDecidesTheView) {
    engine::World w;
    testing_support::DataFiles f;
    // Off comes first in the list but is inactive, and Second is active but comes later, so only a
    // search that respects both activity and list order finds Main.
    f.scenes = {{"S", R"({"objects": [
        {"name": "Off", "active": false, "position": [50, 50], "components": [{"type": "Camera", "height": 4}]},
        {"name": "Main", "position": [10, -2, -10], "components": [{"type": "Camera", "height": 12}]},
        {"name": "Second", "position": [-7, 7], "components": [{"type": "Camera", "height": 30}]}
    ]})"}};
    ASSERT_EQ(testing_support::Load(w, f), "");
    w.LoadScene("S");
    w.Step();
    engine::GameObject* cam = FindCameraObject(w.LiveObjects());
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name(), "Main");
    // With 60 pixels per unit and the centre at pixel (640, 360), world y 4 lies 6 units above the
    // camera's -2 and lands at 360 - 6 * 60 = 0.
    View v = MakeView(cam, 1280, 720);
    EXPECT_FLOAT_EQ(v.pixelsPerUnit, 60.0f) << "12 units fill 720 pixels";
    EXPECT_FLOAT_EQ(v.ScreenX(10), 640.0f) << "the camera's position is the centre";
    EXPECT_FLOAT_EQ(v.ScreenY(-2), 360.0f);
    EXPECT_FLOAT_EQ(v.ScreenY(4), 0.0f) << "6 units up is the top edge (y grows downwards on screen)";
    // A round trip: 3.5 is 6.5 units left of the camera, so pixel 640 - 390 = 250, and WorldX has
    // to turn that back into 3.5.
    EXPECT_FLOAT_EQ(v.WorldX(v.ScreenX(3.5f)), 3.5f);
    // The scale is again 720 / 12 = 60, now taken from the width. The centre moves to pixel 360,
    // so world x 4 maps to 360 - 6 * 60 = 0.
    View tall = MakeView(cam, 720, 1280);
    EXPECT_FLOAT_EQ(tall.pixelsPerUnit, 60.0f) << "held upright: the 12 units go across the shorter side";
    EXPECT_FLOAT_EQ(tall.ScreenX(4), 0.0f) << "6 units left is the left edge";
    EXPECT_FLOAT_EQ(MakeView(nullptr, 1280, 720).ScreenX(0), 640.0f) << "no camera: the origin in the middle";
}

TEST(DrawOrder, WidgetsShowOnlyWhileTheirPanelIsActiveAndKeepTheirOrder) {
    engine::World w;
    testing_support::DataFiles f;
    // Top is listed before Level but has the higher order, so list order alone would give the
    // wrong result. Bar is marked worldSpace and has to end up in the other list.
    f.scenes = {{"S", R"({"objects": [
        {"name": "Hud", "children": [
            {"name": "Top", "components": [{"type": "Text", "text": "3", "order": 5}]},
            {"name": "Level", "components": [{"type": "Text", "text": "1"}]},
            {"name": "Bar", "components": [{"type": "Image", "worldSpace": true, "size": [1, 0.2]}]}]},
        {"name": "PauseMenu", "active": false, "children": [
            {"name": "Resume", "components": [{"type": "Button", "label": "Resume"}]}]}
    ]})"}};
    ASSERT_EQ(testing_support::Load(w, f), "");
    w.LoadScene("S");
    w.Step();
    std::vector<WidgetItem> world, screen;
    CollectWidgets(w.LiveObjects(), world, screen);
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_EQ(screen[0].widget->gameObject().name(), "Level");
    EXPECT_EQ(screen[1].widget->gameObject().name(), "Top") << "higher order draws later";
    ASSERT_EQ(world.size(), 1u);
    for (engine::GameObject* o : w.LiveObjects())
        if (o->name() == "PauseMenu") o->SetActive(true);
    // The same vectors are passed again with their old contents. Three screen widgets, not 2 + 3 =
    // 5, means the call refills the lists instead of appending to them.
    CollectWidgets(w.LiveObjects(), world, screen);
    EXPECT_EQ(screen.size(), 3u) << "the opened panel's button shows";
}

TEST(DrawOrder, AMenusBackdropShutsOffTheButtonsBeneathIt) {
    // A backdrop as large as any screen, and one that fills the screen
    // (the pause menu's), on a phone held either way.
    for (const char* backdrop : {R"("size": [4000, 4000])", R"("fillWidth": true, "fillHeight": true)"})
        for (const auto& [sw, sh] : {std::pair{720.0f, 1280.0f}, std::pair{1280.0f, 720.0f}}) {
            // A new world for each combination, because the second half of the body opens Menu and
            // the next round needs it closed again.
            engine::World w;
            testing_support::DataFiles f;
            // The backdrop text is spliced into the scene as raw JSON members, so it must stay a
            // valid fragment with no comma at either end.
            f.scenes = {{"S", std::string(R"({"objects": [
                {"name": "Buy", "components": [{"type": "Button", "size": [200, 100], "order": 11}]},
                {"name": "BuyIcon", "components": [{"type": "Image", "size": [60, 60], "order": 12}]},
                {"name": "Pause", "components": [{"type": "Button", "anchor": [1, 1], "size": [80, 80], "pivot": [1, 1]}]},
                {"name": "Menu", "active": false, "children": [
                    {"name": "Backdrop", "components": [{"type": "Image", )") + backdrop + R"(, "order": 20}]},
                    {"name": "Resume", "components": [{"type": "Button", "size": [300, 90], "order": 21}]}]}
            ]})"}};
            ASSERT_EQ(testing_support::Load(w, f), "");
            w.LoadScene("S");
            w.Step();
            // Collects and places everything anew on each call, so the same lambda serves before
            // and after Menu opens. With no camera the view is centred on the origin.
            auto pressable = [&] {
                std::vector<WidgetItem> world, screen;
                CollectWidgets(w.LiveObjects(), world, screen);
                std::vector<ButtonPlace> places;
                PlaceButtons(world, screen, MakeView(nullptr, sw, sh), UiReferenceHeight(720, sw, sh), places);
                std::vector<std::string> names;
                for (const ButtonPlace& p : places) names.push_back(p.button->gameObject().name());
                return names;
            };
            // The places come in draw order: Pause has the default order and precedes Buy with 11.
            // BuyIcon draws above Buy, but its 60 x 60 covers only part of the 200 x 100 button.
            EXPECT_EQ(pressable(), (std::vector<std::string>{"Pause", "Buy"}))
                << "an icon over part of a button leaves it pressable (" << backdrop << ", " << sw << "x" << sh << ")";
            for (engine::GameObject* o : w.LiveObjects())
                if (o->name() == "Menu") o->SetActive(true);
            // Backdrop at order 20 lies above Pause and Buy and covers them whole, so both drop
            // out. Resume at 21 is drawn over the backdrop and remains.
            EXPECT_EQ(pressable(), (std::vector<std::string>{"Resume"})) << backdrop << ", " << sw << "x" << sh;
        }
}

TEST(DrawOrder, TheUiScalesWithTheShorterSideAndTextsStayLegible) {
    struct Case {
        float w, h;
        float scale;       // pixels per reference pixel
        float smallText;   // a 16 px text of the level data, drawn
    };
    // The minimum: 3 % of the shorter side.
    const Case cases[] = {{1280, 720, 1.0f, 21.6f},  {2560, 1440, 2.0f, 43.2f}, {2560, 720, 1.0f, 21.6f},
                          {720, 1280, 1.0f, 21.6f},  {800, 480, 480.0f / 720.0f, 14.4f}, {480, 800, 480.0f / 720.0f, 14.4f}};
    for (const Case& c : cases) {
        // The result is the screen's height in reference pixels, so dividing the real height by it
        // gives the scale. At 720 x 1280 it has to be 1280 for scale 1, and at 480 x 800 it has to
        // be 1200 for scale 2/3.
        float ref = UiReferenceHeight(720, c.w, c.h);
        float scale = c.h / ref;
        EXPECT_NEAR(scale, c.scale, 1e-4f) << c.w << "x" << c.h << ": the same in both orientations";
        // The minimum wins in each case here: at 1280 x 720 the text would be 16 pixels, below
        // 0.03 * 720 = 21.6, and at 800 x 480 it would be 10.7, below 14.4.
        EXPECT_NEAR(TextPixelSize(16, scale, std::min(c.w, c.h), 0.03f), c.smallText, 1e-3f) << c.w << "x" << c.h;
        // Even at the smallest scale 88 becomes about 58.7 pixels, far above the 14.4 minimum, so
        // only the scale applies.
        EXPECT_NEAR(TextPixelSize(88, scale, std::min(c.w, c.h), 0.03f), 88 * c.scale, 1e-3f) << "large texts keep their size";
    }
}

TEST(FrameClock, StepsFollowRealTimeAndASlowFrameIsNotCaughtUp) {
    struct Case {
        std::vector<double> frames;  // seconds of each frame
        std::vector<int> steps;
    };
    const double s = FrameClock::kStep;
    // Time short of a whole step is carried over: 2.5 steps give 2 and leave a half, and the next
    // 2.5 make 3. After the stall a single step's time gives 1, not 4, so nothing of the excess
    // was kept. A negative frame gives no step and leaves no debt for the later ones.
    const Case cases[] = {
        {{s, s, s}, {1, 1, 1}},
        {{s + 0.001, s - 0.001, s + 0.0005}, {1, 1, 1}},  // vsync jitter: still one step each
        {{s / 2, s / 2, s / 2, s / 2}, {0, 1, 0, 1}},      // a 120 Hz display
        {{2.5 * s, 2.5 * s}, {2, 3}},
        {{1.0, s}, {4, 1}},                                // a stall: 4 steps at most, the rest dropped
        {{-1.0, 0.0, s}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        std::vector<int> got;
        for (double f : c.frames) got.push_back(clock.Advance(f));
        EXPECT_EQ(got, c.steps);
    }
    // Without the reset, 0.9 + 0.5 = 1.4 steps would have accumulated and the second call would
    // return 1.
    FrameClock clock;
    clock.Advance(s * 0.9);
    clock.Reset();
    EXPECT_EQ(clock.Advance(s * 0.5), 0) << "time from before a reset is forgotten";
}

TEST(AtlasPacking, FramesDoNotOverlapAndStayOnTheirPage) {
    std::vector<PackSize> sizes;
    // Widths run from 8 to 47 and heights from 8 to 63, in a mixed but repeatable order, so each
    // frame fits a 128-pixel page on its own.
    for (int i = 0; i < 60; ++i) sizes.push_back({8 + (i * 7) % 40, 8 + (i * 13) % 56});
    sizes.push_back({300, 10});  // too wide for a page
    std::vector<int> heights;
    // The places match the sizes index by index, and heights gets one entry per page. A frame that
    // cannot fit is reported with page -1 instead of being dropped, which keeps the indices
    // aligned.
    std::vector<PackedPlace> places = PackShelves(sizes, 128, 1, heights);
    ASSERT_EQ(places.size(), sizes.size());
    EXPECT_EQ(places.back().page, -1);
    EXPECT_GT(heights.size(), 1u) << "60 frames need more than one 128-pixel page";
    // Stops before the last entry, the frame that has no page, since its -1 must not be used as an
    // index into heights.
    for (size_t a = 0; a + 1 < sizes.size(); ++a) {
        const PackedPlace& p = places[a];
        ASSERT_GE(p.page, 0);
        EXPECT_GE(p.x, 1);
        EXPECT_LE(p.x + sizes[a].w + 1, 128);
        EXPECT_LE(p.y + sizes[a].h + 1, heights[static_cast<size_t>(p.page)]);
        for (size_t b = a + 1; b + 1 < sizes.size(); ++b) {
            const PackedPlace& q = places[b];
            if (p.page != q.page) continue;
            // Being clear of each other along one axis is enough. The + 1 demands a free pixel
            // between frames: one 8 wide at x 1 covers up to 8, so a neighbour to its right may
            // start at 10 at the earliest.
            bool apart = p.x + sizes[a].w + 1 <= q.x || q.x + sizes[b].w + 1 <= p.x || p.y + sizes[a].h + 1 <= q.y ||
                         q.y + sizes[b].h + 1 <= p.y;
            EXPECT_TRUE(apart) << a << " and " << b << " overlap or touch";
        }
    }
}
