// Reading the controls file and placing the controls (see controls_layout.h).
#include "frontend/logic/controls_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/struct_reader.h"

namespace frontend {

namespace {

using engine::Json;
using engine::NamedList;
using engine::StructBuilder;
using engine::StructReader;

// "" when no name of `names` is empty, else "field: names must not be empty".
std::string EmptyName(const std::vector<std::string>& names, const std::string& field) {
    for (const std::string& n : names)
        if (n.empty()) return field + ": names must not be empty";
    return "";
}

// {"Name": [inputs], ...} into bindings, in the order written.
template <class T>
std::function<void(T&, const Json&, StructReader&)> Bindings(std::vector<NamedBinding> T::*member) {
    // The member pointer picks the list to fill, so the keyboard and the gamepad share this reader
    // for their buttons and clicks. What the list held before is replaced, not added to.
    return [member](T& t, const Json& j, StructReader& r) {
        NamedList<std::vector<std::string>> list;
        r.Value(j, list);
        (t.*member).clear();
        for (auto& [name, inputs] : list) {
            std::string problem = EmptyName(inputs, name);
            // EmptyName puts the binding's name and ": " in front of its text. FailAt takes the
            // name separately, so that prefix is cut off: for "Attack" it is 6 + 2 = 8 characters.
            if (!problem.empty()) r.FailAt(j[name], name, problem.substr(name.size() + 2));
            (t.*member).push_back({name, std::move(inputs)});
        }
    };
}

// The keys of one axis.
struct AxisKeysFile {
    // In the file the axis name is the key of the surrounding object, so only the two key lists
    // are read here; the reader of KeyboardBindings joins them with the name.
    std::vector<std::string> negative, positive;
};

void Describe(StructBuilder<AxisKeysFile>& s) {
    s.Field("negative", &AxisKeysFile::negative);
    s.Field("positive", &AxisKeysFile::positive);
    // The negative list is checked first, and the positive one only if it passed, so one problem
    // is reported at a time.
    s.Check([](const AxisKeysFile& a) {
        std::string problem = EmptyName(a.negative, "negative");
        return problem.empty() ? EmptyName(a.positive, "positive") : problem;
    });
}

}  // namespace

// A hint names a UI object and the control it sits beside.
void Describe(StructBuilder<ControlHint>& s) {
    s.Field("object", &ControlHint::object);
    s.Field("control", &ControlHint::control);
    s.Check([](const ControlHint& h) { return h.object.empty() ? "object: expected the name of a UI object" : ""; });
    s.Check([](const ControlHint& h) {
        return h.control.empty() ? "control: expected \"joystick\" or a button's name" : "";
    });
}

namespace {

// The hints, each beside the joystick or a button read before them.
void ReadHints(ControlsLayout& c, const Json& j, StructReader& r) {
    // Needs c.buttons to be filled already, because the loop below compares each hint with them.
    r.Value(j, c.hints);
    for (size_t i = 0; i < c.hints.size(); ++i) {
        const std::string& control = c.hints[i].control;
        bool known = control == "joystick";
        // A hint may name a button by its input button or by its click object. One of the two is
        // blank in every valid button, and an empty control would match that blank, but the check
        // on ControlHint refuses empty names.
        for (const ControlButton& b : c.buttons) known = known || control == b.button || control == b.click;
        if (!known)
            r.FailAt(j[i]["control"], "[" + std::to_string(i) + "].control",
                     "\"" + control + "\" is neither \"joystick\" nor one of the buttons");
    }
}

}  // namespace

void Describe(StructBuilder<ControlButton>& s) {
    s.Field("button", &ControlButton::button);
    s.Field("click", &ControlButton::click);
    s.Field("label", &ControlButton::label);
    s.Field("icon", &ControlButton::icon);
    s.Field("anchor", &ControlButton::anchor).Within(engine::bounds::Coordinate());
    s.Field("offset", &ControlButton::offset).Within(engine::bounds::Coordinate());
    s.Field("radius", &ControlButton::radius).Range(10, 1000);
    s.Check([](const ControlButton& b) {
        // The two empty() results are equal when both names are given or when neither is, and both
        // cases are errors.
        return b.button.empty() == b.click.empty() ? "button: give exactly one of \"button\" and \"click\"" : "";
    });
}

void Describe(StructBuilder<ControlJoystick>& s) {
    // The file holds a word, the struct a bool: "floating" becomes true and "fixed" false.
    s.Field("mode", engine::OneOf<ControlJoystick>(&ControlJoystick::floating, {{"floating", true}, {"fixed", false}}));
    s.Field("anchor", &ControlJoystick::anchor).Within(engine::bounds::Coordinate());
    s.Field("offset", &ControlJoystick::offset).Within(engine::bounds::Coordinate());
    s.Field("radius", &ControlJoystick::radius).Range(10, 1000);
    s.Field("deadZone", &ControlJoystick::deadZone).Range(0, 0.9);
    s.Field("zone", &ControlJoystick::zone).Range(0.1, 1);
    s.Field("horizontal", &ControlJoystick::horizontal);
    s.Field("vertical", &ControlJoystick::vertical);
}

void Describe(StructBuilder<KeyboardBindings>& s) {
    // The file's object, keyed by axis name, becomes a list in which each entry carries its own
    // axis name. The key lists are moved out of the temporary `axes`, which isn't used afterwards.
    s.Field("axes", [](KeyboardBindings& k, const Json& j, StructReader& r) {
        NamedList<AxisKeysFile> axes;
        r.Value(j, axes);
        k.axes.clear();
        for (auto& [axis, keys] : axes) k.axes.push_back({axis, std::move(keys.negative), std::move(keys.positive)});
    });
    s.Field("buttons", Bindings(&KeyboardBindings::buttons));
    s.Field("clicks", Bindings(&KeyboardBindings::clicks));
    s.Field("menuPress", &KeyboardBindings::menuPress);
    s.Check([](const KeyboardBindings& k) { return EmptyName(k.menuPress, "menuPress"); });
}

void Describe(StructBuilder<GamepadBindings>& s) {
    s.Field("horizontal", &GamepadBindings::horizontal);
    s.Field("vertical", &GamepadBindings::vertical);
    s.Field("dpad", &GamepadBindings::dpad);
    s.Field("deadZone", &GamepadBindings::deadZone).Range(0, 0.9);
    s.Field("buttons", Bindings(&GamepadBindings::buttons));
    s.Field("clicks", Bindings(&GamepadBindings::clicks));
    s.Field("menuPress", &GamepadBindings::menuPress);
    s.Check([](const GamepadBindings& g) { return EmptyName(g.menuPress, "menuPress"); });
}

// Every section is required: the file is the one description of the controls.
void Describe(StructBuilder<ControlsLayout>& s) {
    s.Field("showWhenActive", &ControlsLayout::showWhenActive).Required();
    s.Field("hideWhenActive", &ControlsLayout::hideWhenActive);
    s.Field("hideWhenPaused", &ControlsLayout::hideWhenPaused);
    s.Field("pauseButton", &ControlsLayout::pauseButton).Required();
    s.Field("seeThrough", &ControlsLayout::seeThrough);
    s.Field("uiSound", &ControlsLayout::uiSound);
    s.Field("leftHanded", &ControlsLayout::leftHanded);
    s.Field("size", &ControlsLayout::size).Range(0.25, 4);
    s.Field("opacity", &ControlsLayout::opacity).Range(0, 1);
    s.Field("hitMargin", &ControlsLayout::hitMargin).Range(0, 200);
    s.Field("joystick", &ControlsLayout::joystick).Required();
    s.Field("buttons", &ControlsLayout::buttons).Required();
    s.Field("keyboard", &ControlsLayout::keyboard).Required();
    s.Field("gamepad", &ControlsLayout::gamepad).Required();
    s.Field("hints", ReadHints);  // after the buttons, which it names
    s.Check([](const ControlsLayout& c) {
        for (const auto& [names, field] : {std::pair{&c.showWhenActive, "showWhenActive"},
                                           std::pair{&c.hideWhenActive, "hideWhenActive"},
                                           std::pair{&c.seeThrough, "seeThrough"}}) {
            std::string problem = EmptyName(*names, field);
            if (!problem.empty()) return problem;
        }
        // Must be a std::string, not "": the lambda's return type is deduced, and both of its
        // returns have to agree.
        return std::string();
    });
}

std::string ParseControls(const engine::JsonDocument& doc, ControlsLayout& c) {
    engine::PlainContext context;
    StructReader reader(doc, context);
    // The file is read into a fresh layout and moved into `c` only after everything succeeded, so
    // a failed read leaves the caller's layout as it was and no old values mix with new ones.
    ControlsLayout read;
    try {
        reader.Read(doc.root, read, "");
    } catch (const engine::DataError& e) {
        return e.message;
    }
    c = std::move(read);
    return "";
}

std::string LoadControls(const std::string& dataDir, ControlsLayout& out) {
    std::string file = dataDir + "/controls.json";
    std::error_code ec;
    // With the error code this overload of exists doesn't throw; a path that can't be examined is
    // reported as missing too.
    if (!std::filesystem::exists(file, ec)) return file + ": missing (the window's controls are described there)";
    try {
        // ParseControls catches its own DataError, so the handler below serves ReadDocument, which
        // runs before it.
        return ParseControls(engine::ReadDocument(file), out);
    } catch (const engine::DataError& e) {
        return e.message;
    }
}

// Turns anchors and offsets into pixels. On 1280x720 with reference 720 and size 1, a button with
// anchor (1,0) and offset (-150,150) lands at x 1280 - 150 = 1130, y 720 - 150 = 570. With 54
// pixels reserved, y is 516; with leftHanded, x is 150.
PlacedControls PlaceControls(const ControlsLayout& c, float w, float h, float referenceHeight, float reservedBottom) {
    PlacedControls p;
    float shorter = std::min(w, h);
    p.scale = (referenceHeight > 0.0f ? shorter / referenceHeight : 1.0f) * c.size;
    p.hitMargin = c.hitMargin * p.scale;
    // A place in screen pixels, y down, in the screen above the reserved
    // strip; mirrored for a left hand.
    float usable = std::max(0.0f, h - std::max(0.0f, reservedBottom));
    // Anchor and offset are taken by value, so mirroring them doesn't change the layout. Anchors
    // and offsets count upwards and screen pixels downwards, hence the subtraction from `usable`.
    auto place = [&](engine::Vec2 anchor, engine::Vec2 offset, float& x, float& y) {
        if (c.leftHanded) {
            anchor.x = 1.0f - anchor.x;
            offset.x = -offset.x;
        }
        x = anchor.x * w + offset.x * p.scale;
        y = usable - (anchor.y * usable + offset.y * p.scale);
    };
    place(c.joystick.anchor, c.joystick.offset, p.restX, p.restY);
    p.radius = c.joystick.radius * p.scale;
    float zoneWidth = c.joystick.zone * w;
    // The zone lies against the joystick's side of the screen: a share of 0.5 on a width of 1280
    // gives 0..640, or 640..1280 when left-handed.
    p.zoneLeft = c.leftHanded ? w - zoneWidth : 0.0f;
    p.zoneRight = c.leftHanded ? w : zoneWidth;
    for (const ControlButton& b : c.buttons) {
        PlacedButton pb;
        // Points into the layout's own vector, so the layout must outlive the placed controls, and
        // its buttons must not be added to, removed or reassigned meanwhile.
        pb.def = &b;
        place(b.anchor, b.offset, pb.x, pb.y);
        pb.radius = b.radius * p.scale;
        p.buttons.push_back(pb);
    }
    return p;
}

// Starts just above the control's ring, then rises past other rings in the way. With scale 1, a
// ring at (1130,570) of radius 70 and a hint of 400x60 on a screen 1280 wide, x is held to 1080
// and y starts at 570 - 70 - 14 - 30 = 456.
bool PlaceHint(const PlacedControls& placed, const ControlHint& hint, float w, float h, float screenW, float& x,
               float& y) {
    // Every ring on the screen: the joystick's at rest, then the buttons.
    struct Ring {
        float x, y, r;
    };
    std::vector<Ring> rings{{placed.restX, placed.restY, placed.radius}};
    bool found = hint.control == "joystick";
    // The joystick's ring is the starting value, which is already right for a "joystick" hint; a
    // matching button replaces it.
    Ring own = rings[0];
    for (const PlacedButton& b : placed.buttons) {
        rings.push_back({b.x, b.y, b.radius});
        // The first matching button wins, but the loop runs on because the remaining rings are
        // needed for the overlap test.
        if (!found && (hint.control == b.def->button || hint.control == b.def->click)) {
            own = rings.back();
            found = true;
        }
    }
    if (!found) return false;
    const float gap = 14.0f * placed.scale;
    // The inner min and max keep the lower limit from passing the upper one, which std::clamp
    // requires. A hint wider than the screen gets half the screen width for both limits and is
    // centred.
    x = std::clamp(own.x, std::min(w * 0.5f, screenW * 0.5f), std::max(screenW - w * 0.5f, screenW * 0.5f));
    y = own.y - own.r - gap - h * 0.5f;
    // A wide hint over one control may cover its neighbour (the swap button
    // sits beside the attack button, higher up): it rises above each ring
    // it covers. It only ever rises, so each ring moves it once at most.
    auto covers = [&](const Ring& c) {
        // The gap counts only below the hint. The comparisons are strict, so a hint resting
        // exactly one gap above a ring doesn't cover it.
        return x + w * 0.5f > c.x - c.r && x - w * 0.5f < c.x + c.r && y + h * 0.5f + gap > c.y - c.r &&
               y - h * 0.5f < c.y + c.r;
    };
    // Rising past one ring can bring the hint over another that was tested earlier in the same
    // pass, so passes repeat until nothing moves, at most one per ring. A hint 60 high at
    // (1080,456) that covers a ring at (1000,440) of radius 50 rises to 440 - 50 - 14 - 30 = 346.
    for (size_t pass = 0; pass < rings.size(); ++pass) {
        bool moved = false;
        for (const Ring& c : rings)
            if (covers(c)) {
                y = c.y - c.r - gap - h * 0.5f;
                moved = true;
            }
        if (!moved) break;
    }
    return true;
}

}  // namespace frontend
