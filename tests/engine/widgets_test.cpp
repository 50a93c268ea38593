// UI widgets, input and sound: clamped fills and values, buttons that
// refuse presses, held buttons released by force, recorded plays.
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/ui.h"

#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

TEST(Widgets, ImageFillAndSliderValueAreClamped) {
    World w;
    GameObject& o = w.CreateObject("Bar");
    Image& img = o.AddComponent<Image>();
    // One value inside the range, one below it and one above it; the last two must stop at 0 and
    // 1.
    const std::pair<float, float> fills[] = {{0.5f, 0.5f}, {-0.1f, 0.0f}, {1.7f, 1.0f}};
    for (auto [in, out] : fills) {
        img.SetFill(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out);
    }
    Slider& s = o.AddComponent<Slider>();
    s.minValue = 0;
    s.maxValue = 100;
    // The normalized value is the position between the two limits: (72.5 - 0) / (100 - 0) = 0.725.
    // The limits are set first because SetValue clamps against them, as the -5 below shows by
    // ending at 0.
    s.SetValue(72.5f);
    EXPECT_FLOAT_EQ(s.normalized(), 0.725f);
    s.SetValue(-5);
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
}

TEST(Widgets, ButtonCallsItsBindingUnlessItRefusesPresses) {
    World w;
    DataFiles f;
    f.scenes = {{"S", R"({"objects": [
        {"name": "Shop", "components": [{"type": "Recorder", "label": "shop"}]},
        {"name": "BuyButton", "components": [{"type": "Button", "target": "Shop", "operation": "Hit", "argument": 3}]}
    ]})"}};
    ASSERT_EQ(Load(w, f), "");
    w.LoadScene("S");
    w.Step();
    // Recorders share this journal, so it is emptied after the scene has started; entry 0 is then
    // the first thing written because of the click.
    Journal().clear();
    // The click is addressed to an object by name and takes effect in the step that follows, not
    // in this call.
    w.input().Click("BuyButton");
    w.Step();
    EXPECT_EQ(Journal()[0], "shop.Hit 3");
    w.Find("BuyButton")->GetComponent<Button>()->interactable = false;
    Journal().clear();
    w.input().Click("BuyButton");
    w.Step();
    // Other entries may appear in the journal, so the check looks for the absence of "Hit" rather
    // than for an empty list.
    for (const std::string& s : Journal()) EXPECT_EQ(s.find("Hit"), std::string::npos);
}

TEST(Widgets, LayoutFollowsTheAnchorOnAnyScreen) {
    World w;
    Text& t = w.CreateObject("Level").AddComponent<Text>();
    // Anchor and pivot are both the top right corner, with y counted up from the bottom. At 1280
    // by 720 the scale is 1, so the right edge lies at 1280 - 10 = 1270 and the top at 720 - 10 =
    // 710. At height 1440 the offset doubles as well as the size: 720 - 20 = 700.
    t.anchor = {1, 1};
    t.pivot = {1, 1};
    t.offset = {-10, -10};
    t.size = {100, 40};
    Rect wide = t.ScreenRect(1280, 720, 720);
    EXPECT_FLOAT_EQ(wide.x + wide.w, 1270.0f);
    EXPECT_FLOAT_EQ(wide.y + wide.h, 710.0f);
    Rect tall = t.ScreenRect(720, 1440, 720);  // twice the reference height: twice the size
    EXPECT_FLOAT_EQ(tall.w, 200.0f);
    EXPECT_FLOAT_EQ(tall.x + tall.w, 700.0f);
}

namespace {
// Reports the current flag on each feed, like a device that keeps saying "down" while a finger
// rests on it. That is what lets the test tell a forced release from a real one.
struct Held : InputSource {
    bool attack = false;
    void Feed(Input& in, uint64_t, double) override { in.SetButton("Attack", attack); }
};
}  // namespace

TEST(InputState, DownHeldUpAndForceRelease) {
    Input in;
    Held src;
    in.SetSource(&src);
    src.attack = true;
    in.BeginStep(1, 0);
    EXPECT_TRUE(in.GetButtonDown("Attack"));
    EXPECT_TRUE(in.GetButton("Attack"));
    in.EndStep();
    in.BeginStep(2, 0);
    EXPECT_FALSE(in.GetButtonDown("Attack"));
    EXPECT_TRUE(in.GetButton("Attack"));
    // The release acts within the open step and must also outlast the next feed, in which the
    // source still reports the button as down.
    in.ReleaseButton("Attack");
    EXPECT_FALSE(in.GetButton("Attack"));
    in.EndStep();
    in.BeginStep(3, 0);
    EXPECT_FALSE(in.GetButton("Attack")) << "still held by the source, but released until let go";
    in.EndStep();
    // This step, in which the source reports the button up, is what ends the forced release.
    // Without it the following press would look like the old one still being held.
    src.attack = false;
    in.BeginStep(4, 0);
    in.EndStep();
    src.attack = true;
    in.BeginStep(5, 0);
    EXPECT_TRUE(in.GetButtonDown("Attack")) << "a new press counts again";
    // Axis values are clamped, so 3 reads as 1; an axis that was never set reads as 0.
    in.SetAxis("Horizontal", 3.0f);
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 0.0f);
}

TEST(Sound, PlaysAreRecordedAndAPointSoundOutlivesItsObject) {
    World w;
    DataFiles f;
    f.sounds = {R"({"sounds": [{"name": "hit"}, {"name": "dead"}]})"};
    f.templates = {R"({"templates": [{"name": "E", "components": [{"type": "SoundSource"}]}]})"};
    ASSERT_EQ(Load(w, f), "");
    GameObject* e = w.Instantiate(w.FindTemplate("E"), {2, 3, 0}, 0);
    e->GetComponent<SoundSource>()->PlayOneShot(SoundRef{"hit"});
    // The object's position is read while it is still alive. The recorded play must hold its own
    // copy, since it is inspected only after the object has been destroyed.
    w.audio().PlayClipAtPoint(SoundRef{"dead"}, e->position());
    w.Destroy(*e);
    w.Step();
    ASSERT_EQ(w.audio().plays().size(), 2u);
    EXPECT_EQ(w.audio().plays()[0].source, "E");
    EXPECT_TRUE(w.audio().plays()[1].atPoint);
    EXPECT_FLOAT_EQ(w.audio().plays()[1].position.y, 3.0f);
    DataFiles bad;
    bad.templates = {R"({"templates": [{"name": "E", "components": [{"type": "SoundSource", "clip": "boom"}]}]})"};
    World w2;
    // A separate world keeps the first one's sounds out of the lookup. The message leads from the
    // file and line through the template to the component's field.
    EXPECT_EQ(Load(w2, bad), "templates0.json:1: E: SoundSource.clip: no sound named \"boom\"");
}
