// The on-screen controls without a display: the joystick's axes and dead
// zone, the left-handed mirror, which target a touch lands on, the controls
// file's checks, and the merged input that reaches the world.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/level_data.h"
#include "frontend/logic/controls_layout.h"
#include "frontend/logic/device_script.h"
#include "frontend/logic/device_input.h"
#include "frontend/logic/hit_test.h"
#include "frontend/logic/joystick.h"
#include "frontend/logic/ui_focus.h"

using namespace frontend;

namespace {

// The game's own controls file: the fixture of these tests.
engine::Json GameControlsJson() { return engine::ReadDocument(ARENA_SOURCE_DATA "/controls.json").root; }

// EXPECT is used because ASSERT returns without a value, which a function with a result cannot do.
// A failed read is still reported, and the caller then works on whatever the layout holds.
ControlsLayout GameControls() {
    ControlsLayout c;
    EXPECT_EQ(LoadControls(ARENA_SOURCE_DATA, c), "");
    return c;
}

// A controls file of this JSON, read as the window reads one.
std::string Parse(const engine::Json& j, ControlsLayout& layout) {
    return ParseControls(engine::ParseDocument(j.dump(), "controls.json"), layout);
}

}  // namespace

// The dead zone and the rise apply to the length of the push, not to each axis alone, so the
// direction is kept. A push of (-30, -40) is 50 long and gives (50 - 20) / 80 = 0.375; split by
// direction that is -0.6 * 0.375 = -0.225 across and, with y turned over, 0.8 * 0.375 = 0.3 up.
// Past the rim the length stays at 1.
TEST(Joystick, AxesHaveADeadZoneAndReachOneAtTheRim) {
    struct Case {
        float dx, dy;
        float horizontal, vertical;
    };
    // Radius 100, dead zone 0.2: the axes rise from 0 at 20 px to 1 at 100 px.
    const Case cases[] = {
        {0, 0, 0, 0},        {10, 0, 0, 0},        {0, -19, 0, 0},       {60, 0, 0.5f, 0},
        {100, 0, 1, 0},      {250, 0, 1, 0},       {0, -100, 0, 1},      {0, 100, 0, -1},
        {-100, 0, -1, 0},    {60, 80, 0.6f, -0.8f}, {-30, -40, -0.225f, 0.3f},
    };
    for (const Case& c : cases) {
        StickAxes a = StickAxesFor(c.dx, c.dy, 100.0f, 0.2f);
        EXPECT_NEAR(a.horizontal, c.horizontal, 1e-4f) << c.dx << "," << c.dy;
        EXPECT_NEAR(a.vertical, c.vertical, 1e-4f) << c.dx << "," << c.dy << " (screen y grows downwards)";
    }
}

TEST(Joystick, FloatingBaseAppearsUnderTheThumbAndIsDraggedAlong) {
    VirtualJoystick j;
    // The values are whether the base floats, its resting x and y, the radius and the dead zone as
    // a share of the radius.
    j.Configure({true, 200.0f, 500.0f, 100.0f, 0.1f});
    EXPECT_FALSE(j.engaged());
    EXPECT_FLOAT_EQ(j.baseX(), 200.0f) << "at rest where the layout puts it";
    // The base jumps to the thumb, so the press itself is no push and the axes start at zero.
    j.Press(400.0f, 300.0f);
    EXPECT_FLOAT_EQ(j.baseX(), 400.0f);
    EXPECT_FLOAT_EQ(j.axes().horizontal, 0.0f);
    j.Move(650.0f, 300.0f);  // 250 px right: the base follows to 100 px behind the thumb
    EXPECT_FLOAT_EQ(j.baseX(), 550.0f);
    EXPECT_FLOAT_EQ(j.axes().horizontal, 1.0f);
    // The thumb is now 50 px left of the dragged base at 550, which reads as a push to the left.
    // Had the base stayed at 400, the same point would still read as a full push to the right.
    j.Move(500.0f, 300.0f);  // turning back answers at once
    EXPECT_LT(j.axes().horizontal, 0.0f);
    // Letting go must clear the axes as well as send the base home, or the last push would carry
    // on.
    j.Release();
    EXPECT_FLOAT_EQ(j.axes().horizontal, 0.0f);
    EXPECT_FLOAT_EQ(j.baseX(), 200.0f);

    VirtualJoystick fixed;
    fixed.Configure({false, 200.0f, 500.0f, 100.0f, 0.1f});
    fixed.Press(260.0f, 500.0f);
    EXPECT_FLOAT_EQ(fixed.baseX(), 200.0f) << "a fixed base stays put";
    fixed.Move(500.0f, 500.0f);
    EXPECT_FLOAT_EQ(fixed.baseX(), 200.0f);
    // The thumb is 300 px from the base, but the knob is held at one radius: 200 + 100 = 300.
    EXPECT_FLOAT_EQ(fixed.knobX(), 300.0f) << "the knob stays inside the rim";
    EXPECT_FLOAT_EQ(fixed.axes().horizontal, 1.0f);
}

TEST(ControlsPlacement, LeftHandedMirrorsEveryControlAndTheJoystickStrip) {
    ControlsLayout c = GameControls();
    PlacedControls right = PlaceControls(c, 1280, 720, 720);
    c.leftHanded = true;
    PlacedControls left = PlaceControls(c, 1280, 720, 720);
    // Mirroring replaces x with 1280 - x and leaves y alone. The joystick's strip turns over as a
    // whole, so its old right edge becomes its new left edge.
    EXPECT_FLOAT_EQ(left.restX, 1280.0f - right.restX);
    EXPECT_FLOAT_EQ(left.restY, right.restY);
    EXPECT_FLOAT_EQ(right.zoneLeft, 0.0f);
    EXPECT_FLOAT_EQ(left.zoneRight, 1280.0f);
    EXPECT_FLOAT_EQ(left.zoneLeft, 1280.0f - right.zoneRight);
    ASSERT_EQ(left.buttons.size(), right.buttons.size());
    // Buttons are compared by index, which needs the mirrored layout to keep their order.
    for (size_t i = 0; i < left.buttons.size(); ++i) {
        EXPECT_FLOAT_EQ(left.buttons[i].x, 1280.0f - right.buttons[i].x);
        EXPECT_FLOAT_EQ(left.buttons[i].y, right.buttons[i].y);
    }
    // The Attack button sits bottom right for a right hand: y grows downwards.
    EXPECT_GT(right.buttons[0].x, 640.0f);
    EXPECT_GT(right.buttons[0].y, 360.0f);
}

TEST(ControlsPlacement, ControlsScaleWithTheShorterSideAndTheirSize) {
    ControlsLayout c = GameControls();
    const float attack = c.buttons[0].radius;
    struct Case {
        float w, h, size, radius;
    };
    // The third screen has a shorter side of 480, so the radius shrinks to two thirds; turning
    // 1280 by 720 upright changes nothing. The player's size setting multiplies on top of the
    // screen's scale.
    const Case cases[] = {{1280, 720, 1, attack}, {720, 1280, 1, attack}, {800, 480, 1, attack * 480 / 720},
                          {1280, 720, 1.5f, attack * 1.5f}};
    for (const Case& k : cases) {
        c.size = k.size;
        PlacedControls p = PlaceControls(c, k.w, k.h, 720);
        EXPECT_FLOAT_EQ(p.buttons[0].radius, k.radius) << k.w << "x" << k.h;
        // Only the right and bottom edges are checked, the ones that a control in the bottom right
        // corner could cross when it grows to 1.5 times its size.
        EXPECT_LE(p.buttons[0].x + p.buttons[0].radius, k.w) << "on screen";
        EXPECT_LE(p.buttons[0].y + p.buttons[0].radius, k.h) << "on screen";
    }
}

TEST(HitTest, InsideBeatsTheMarginAndTheUpperTargetWins) {
    using S = HitTarget::Shape;
    // Boxes give their left, top, width and height, circles their centre and, as the last number,
    // their radius. Order matters: a later entry counts as drawn over an earlier one.
    std::vector<HitTarget> targets = {
        {S::Box, 100, 100, 200, 50, 0},   // 0: a UI button
        {S::Circle, 500, 300, 0, 0, 60},  // 1: Attack
        {S::Box, 150, 110, 50, 20, 0},    // 2: a button drawn over button 0
        {S::Circle, 620, 300, 0, 0, 60},  // 3: beside Attack
    };
    struct Case {
        float x, y;
        int expected;
    };
    // Any target that contains the point is preferred to one reached only through the margin. At
    // (570, 300) the point is 70 px from Attack's centre, 10 outside its radius of 60, but 50 px
    // from the next one's, which is inside. At (500, 372) no target contains the point, so the 12
    // px gap to Attack is accepted under the margin of 20.
    const Case cases[] = {
        {120, 120, 0},  // inside button 0
        {160, 120, 2},  // inside both: the upper one
        {95, 120, 0},   // just left of it, within the margin
        {60, 120, -1},  // too far
        {500, 300, 1},  // centre of Attack
        {500, 372, 1},  // 12 px outside its rim
        {570, 300, 3},  // between Attack (10 px outside) and the next (10 px inside): inside wins
        {400, 500, -1},
    };
    // The result is an index into the list, or -1 when the point is further than the margin from
    // every target.
    for (const Case& c : cases) EXPECT_EQ(PickTarget(targets, c.x, c.y, 20.0f), c.expected) << c.x << "," << c.y;
}

TEST(ControlsFile, ProblemsNameTheirPlaceInTheFile) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Each case holds one mistake, and the full text is compared: the path to the value, with list
    // indices counted from 0, then the rule and, where it helps, the value found. Misspelt keys
    // are refused, even when they differ only in case, such as "lefthanded".
    const Case cases[] = {
        {R"({"joystick": {"mode": "wobbly"}})",
         "controls.json:1: joystick.mode: must be \"floating\" or \"fixed\", got \"wobbly\""},
        {R"({"joystick": {"radius": 2}})", "controls.json:1: joystick.radius: must lie in 10..1000, got 2"},
        {R"({"opacity": 2})", "controls.json:1: opacity: must lie in 0..1, got 2"},
        {R"({"buttons": [{"button": "Attack"}, {"label": "?"}]})",
         "controls.json:1: buttons[1].button: give exactly one of \"button\" and \"click\""},
        {R"({"buttons": [{"button": "Attack", "click": "PauseButton"}]})",
         "controls.json:1: buttons[0].button: give exactly one of \"button\" and \"click\""},
        {R"({"buttons": [{"button": "Attack", "size": 3}]})", "controls.json:1: buttons[0].size: unknown key"},
        {R"({"buttons": [{"button": "Attack", "offset": [1e30, 0]}]})",
         "controls.json:1: buttons[0].offset[0]: must lie in -10000..10000, got 1e+30"},
        {R"({"keyboard": {"buttons": {"Attack": "Space"}}})",
         "controls.json:1: keyboard.buttons.Attack: expected an array, got \"Space\""},
        {R"({"keyboard": {"buttons": {"Attack": [""]}}})", "controls.json:1: keyboard.buttons.Attack: names must not be empty"},
        {R"({"keyboard": {"axes": {"Horizontal": {"left": ["A"]}}}})",
         "controls.json:1: keyboard.axes.Horizontal.left: unknown key"},
        {R"({"gamepad": {"deadZone": "small"}})", "controls.json:1: gamepad.deadZone: expected a number, got \"small\""},
        {R"({"lefthanded": true})", "controls.json:1: lefthanded: unknown key"},
        {R"({"hints": {"MoveHint": "joystick"}})", "controls.json:1: hints: expected an array, got {\"MoveHint\":\"joystick\"}"},
        {R"({"hints": [{"object": "MoveHint", "control": "Jump"}]})",
         "controls.json:1: hints[0].control: \"Jump\" is neither \"joystick\" nor one of the buttons"},
        {R"({"hints": [{"control": "Attack"}]})", "controls.json:1: hints[0].object: expected the name of a UI object"},
    };
    // Each fragment replaces its keys in the game's own file.
    auto withFragment = [](const char* fragment) {
        engine::Json j = GameControlsJson();
        const engine::Json parts = engine::Json::parse(fragment);
        // Whole top-level sections are replaced, not merged. A fragment that gives only the
        // joystick's mode therefore removes the file's own radius and other joystick values, which
        // the default check further down depends on.
        for (auto it = parts.begin(); it != parts.end(); ++it) j[it.key()] = it.value();
        return j;
    };
    for (const Case& c : cases) {
        ControlsLayout layout;
        EXPECT_EQ(Parse(withFragment(c.json), layout), c.problem) << c.json;
    }
    ControlsLayout layout;
    // "comment" is accepted where other unknown keys are refused, so notes can be kept in the
    // file.
    ASSERT_EQ(Parse(withFragment(R"({"comment": "x", "leftHanded": true, "joystick": {"mode": "fixed"}})"), layout), "");
    EXPECT_TRUE(layout.leftHanded);
    EXPECT_FALSE(layout.joystick.floating);
    EXPECT_FLOAT_EQ(layout.joystick.radius, ControlJoystick().radius) << "a number not given keeps its usual value";

    // The file is the one description of the controls: a section left out
    // is an error, not a silent built-in copy.
    for (const char* section : {"joystick", "buttons", "keyboard", "gamepad", "showWhenActive", "pauseButton"}) {
        // Starts from the full file each time, so the erased section is the only thing missing and
        // the message must name it.
        engine::Json j = GameControlsJson();
        j.erase(section);
        EXPECT_EQ(Parse(j, layout), std::string("controls.json:1: needs \"") + section + "\"");
    }
}

TEST(DeviceInput, APressBetweenTwoStepsIsSeenForOneStep) {
    engine::Input input;
    DeviceInput devices;
    input.SetSource(&devices);
    devices.SetButton(Device::Touch, "Attack", true);
    // Both changes arrive before the first step, and by then the button is already up again. The
    // press has to be remembered until a step has shown it, and the release is put off to the step
    // after.
    devices.SetButton(Device::Touch, "Attack", false);  // a quick tap, all before the step
    input.BeginStep(1, 0.0);
    EXPECT_TRUE(input.GetButtonDown("Attack"));
    input.EndStep();
    input.BeginStep(2, 0.0);
    EXPECT_FALSE(input.GetButton("Attack"));
    EXPECT_TRUE(input.GetButtonUp("Attack"));
    input.EndStep();

    // Held by two devices: letting go of one keeps it held.
    devices.SetButton(Device::Keyboard, "Attack", true);
    devices.SetButton(Device::Gamepad, "Attack", true);
    devices.SetButton(Device::Keyboard, "Attack", false);
    input.BeginStep(3, 0.0);
    EXPECT_TRUE(input.GetButton("Attack"));
    input.EndStep();
    // The gamepad still holds Attack here, so this one call has to clear a button whose release
    // was never sent.
    devices.ReleaseAll();
    input.BeginStep(4, 0.0);
    EXPECT_FALSE(input.GetButton("Attack"));
    input.EndStep();
}

TEST(DeviceInput, TheJoystickOutranksTheGamepadWhichOutranksTheKeys) {
    engine::Input input;
    DeviceInput devices;
    input.SetSource(&devices);
    uint64_t frame = 0;
    // Devices are fed only when something changes, so their axes must persist from step to step.
    // The helper merely runs one step with a fresh frame number, and the axes are read after it.
    auto step = [&] {
        input.BeginStep(++frame, 0.0);
        input.EndStep();
    };
    devices.SetAxes(Device::Keyboard, 1, 0);
    step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    devices.SetAxes(Device::Gamepad, -0.5f, 0.25f);
    step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 0.25f);
    // The winning device supplies both axes as a pair. Touch pushes straight down, so Horizontal
    // becomes 0 and does not fall back to the gamepad's -0.5.
    devices.SetAxes(Device::Touch, 0, -1);
    step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), -1.0f);
    // A device at rest on both axes gives way to the next one. The keyboard's 1 was never cleared,
    // so it shows again as soon as touch and gamepad are centred.
    devices.SetAxes(Device::Touch, 0, 0);
    devices.SetAxes(Device::Gamepad, 0, 0);
    step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f) << "back to the keys";
    devices.SetAxes(Device::Keyboard, 0, 0);
    step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.0f) << "nothing pushed: the player stops";

    devices.Click("PauseButton");
    // The step is opened by hand because the click is looked at before EndStep, which the helper
    // would already have called.
    input.BeginStep(++frame, 0.0);
    ASSERT_EQ(input.clicks().size(), 1u);
    EXPECT_EQ(input.clicks()[0], "PauseButton");
    input.EndStep();
    input.BeginStep(++frame, 0.0);
    EXPECT_TRUE(input.clicks().empty()) << "a click is delivered once";
}

TEST(ControlsFile, TheGamesControlsFileReadsAndKeepsThePlayButtonsInReach) {
    ControlsLayout layout = GameControls();
    std::vector<std::string> held;
    // A control either holds a named button or clicks a UI object, and the unused name is empty;
    // the list takes whichever is set. The order matters too, since other tests treat entry 0 as
    // Attack.
    for (const ControlButton& b : layout.buttons) held.push_back(b.button.empty() ? b.click : b.button);
    EXPECT_EQ(held, (std::vector<std::string>{"Attack", "Change", "PauseButton"}));
    // A landscape, a portrait and a small screen, each checked on all four sides with the whole
    // circle.
    for (auto [w, h] : {std::pair{1280.0f, 720.0f}, {720.0f, 1280.0f}, {800.0f, 480.0f}}) {
        PlacedControls p = PlaceControls(layout, w, h, 720);
        for (const PlacedButton& b : p.buttons) {
            EXPECT_GE(b.x - b.radius, 0.0f) << w << "x" << h;
            EXPECT_LE(b.x + b.radius, w) << w << "x" << h;
            EXPECT_GE(b.y - b.radius, 0.0f) << w << "x" << h;
            EXPECT_LE(b.y + b.radius, h) << w << "x" << h;
            // The button's centre is compared with the strip's right edge, which suits the
            // right-handed layout, where the strip starts at the left.
            EXPECT_GT(b.x, p.zoneRight) << "no button in the joystick's strip, " << w << "x" << h;
        }
    }
}

TEST(MenuFocus, MovesToTheNearestButtonInTheDirectionPressed) {
    // A column of two menu buttons and a row of three below them (screen y grows downwards).
    const std::vector<FocusPoint> buttons = {{640, 300}, {640, 420}, {400, 600}, {640, 600}, {880, 600}};
    struct Case {
        int from, dx, dy, to;
    };
    // A candidate must lie within 60 degrees of the direction pressed, and the nearest of those
    // wins. Going right from button 0, the last button is 240 across and 300 down, about 51
    // degrees off, so it counts. Going up from button 2, button 1 is about 53 degrees off and 300
    // away, while button 0 is better aligned at 39 degrees but 384 away, so button 1 is chosen.
    const Case cases[] = {
        {-1, 0, 1, 0},  // nothing focused yet: the first button
        {0, 0, 1, 1},   {1, 0, -1, 0}, {1, 0, 1, 3}, // straight down lands on the middle of the row
        {3, -1, 0, 2},  {3, 1, 0, 4},  {4, 1, 0, 4}, // nothing further right: stays
        {0, 0, -1, 0},  {2, 0, -1, 1}, {2, -1, 0, 2}, // up from the row: the nearer button of the column
        {0, 1, 0, 4},   {1, -1, 0, 2},                // sideways from the column: down the row, within 60 degrees
        {3, 0, 0, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(NextFocus(buttons, c.from, c.dx, c.dy), c.to) << c.from << " " << c.dx << "," << c.dy;
    // -1 stands for no focus, both as the starting point and as the answer when there are no
    // buttons. An index past the end of the list is treated like having no focus.
    EXPECT_EQ(NextFocus({}, -1, 0, 1), -1);
    EXPECT_EQ(NextFocus(buttons, 9, 0, 1), 0) << "a focus that went away starts again at the first button";
}

TEST(MenuFocus, AButtonThatStopsTakingPressesHandsTheFocusToItsNearestNeighbour) {
    // A row of cards, the third just bought and gone from the list.
    const std::vector<FocusPoint> left = {{100, 200}, {250, 200}, {550, 200}, {700, 200}};
    // The bought card stood at x = 400, which is 150 from both 250 and 550, so the lower index is
    // taken. From 420 the distances are 170 and 130, and the right neighbour wins. The indices
    // belong to the shortened list: 2 is the card at 550.
    EXPECT_EQ(NearestFocus(left, {400, 200}), 1) << "the nearer of its two neighbours (the first on a tie)";
    EXPECT_EQ(NearestFocus(left, {420, 200}), 2);
    EXPECT_EQ(NearestFocus(left, {760, 90}), 3);
    EXPECT_EQ(NearestFocus({}, {400, 200}), -1) << "nothing left to focus";
}

TEST(DeviceScript, RecordedEventsReadInTimeOrderAndBadOnesAreNamed) {
    std::vector<frontend::DeviceEvent> events;
    // Returns the problem text, empty on success, and leaves the events in the vector that all
    // calls share.
    auto parse = [&events](const char* text) {
        return frontend::ParseDeviceScript(engine::ParseDocument(text, "d.json"), events);
    };
    ASSERT_EQ(parse(R"([
        {"comment": "a thumb"},
        {"at": 2, "finger": "up", "id": 3},
        {"at": 1, "finger": "down", "id": 3, "x": 0.2, "y": 0.7},
        {"at": 1.5, "mouse": "move", "x": 0.5, "y": 0.5},
        {"at": 3, "app": "background"},
        {"at": 3, "key": "down", "name": "Return"}
    ])"), "");
    // The first of the six entries holds only a comment and makes no event. The rest are sorted by
    // time: finger down at 1, mouse at 1.5, finger up at 2, then the two at 3 in the order they
    // were written.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3].kind, frontend::DeviceEvent::Kind::App) << "events at one time keep their order";
    EXPECT_EQ(events[3].action, frontend::DeviceEvent::Action::Background);
    EXPECT_EQ(events[4].kind, frontend::DeviceEvent::Kind::Key);
    EXPECT_EQ(events[4].key, "Return");
    EXPECT_EQ(events[0].action, frontend::DeviceEvent::Action::Down);
    EXPECT_FLOAT_EQ(events[0].x, 0.2f);
    EXPECT_EQ(events[1].kind, frontend::DeviceEvent::Kind::Mouse);
    EXPECT_EQ(events[2].action, frontend::DeviceEvent::Action::Up);

    // Events are numbered from 0 in these messages. The entry spread over two lines shows that the
    // line reported is that of the offending value, not the one where the event begins.
    const std::pair<const char*, const char*> bad[] = {
        {R"([{"at": 1, "finger": "down", "x": 0.2, "y": 0.5}])", "d.json:1: event 0: a finger needs a whole-number \"id\""},
        {R"([{"at": 1, "mouse": "down", "x": 1.5, "y": 0.5}])", "d.json:1: event 0: x: must lie in 0..1, got 1.5"},
        {R"([{"at": 1, "mouse": "down", "x": 0.5}])", "d.json:1: event 0: needs \"y\", 0 to 1 across the window"},
        {R"([{"at": 1, "mouse": "tap", "x": 0.5, "y": 0.5}])",
         "d.json:1: event 0: mouse: the action must be \"down\", \"move\" or \"up\""},
        {R"([{"at": 1, "finger": "up", "id": 1, "mouse": "up"}])",
         "d.json:1: event 0: needs one of \"finger\", \"mouse\", \"key\" or \"app\""},
        {R"([{"at": 1, "key": "down"}])", "d.json:1: event 0: a key needs its \"name\" (SDL's, such as \"Return\")"},
        {R"([{"at": 1, "key": "move", "name": "A"}])", "d.json:1: event 0: key: a key's action must be \"down\" or \"up\""},
        {R"([{"at": 1, "app": "asleep"}])", "d.json:1: event 0: app: must be \"background\" or \"foreground\""},
        {R"([{"at": 1, "app": "background", "x": 0.5}])", "d.json:1: event 0: x: only a finger or the mouse has a place"},
        {R"([{"at": 1, "app": "background", "y": 0.5, "wait": 1}])", "d.json:1: event 0: wait: unknown key"},
        {"[{\"at\": 1, \"finger\": \"down\", \"id\": 1,\n  \"x\": 0.5, \"y\": 1e30}]", "d.json:2: event 0: y: must lie in 0..1, got 1e+30"},
        {R"([{"finger": "up", "id": 1}])", "d.json:1: event 0: needs \"at\""},
    };
    for (const auto& [script, expected] : bad) EXPECT_EQ(parse(script), expected) << script;
}
