// Reading the controls file and placing the controls (see controls_layout.h).
#include "frontend/logic/controls_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace frontend {

namespace {

// Reads one JSON object, naming the place of the first problem.
struct ObjectReader {
    const engine::Json& j;
    std::string where;  // "joystick", "buttons[1]", ...
    std::string& problem;

    std::string Key(const std::string& key) const { return where.empty() ? key : where + "." + key; }

    bool Fail(const std::string& key, const std::string& what) {
        if (problem.empty()) problem = Key(key) + ": " + what;
        return false;
    }

    bool OnlyKeys(std::initializer_list<const char*> keys) {
        if (!j.is_object()) {
            if (problem.empty()) problem = (where.empty() ? "" : where + ": ") + "expected an object";
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = it.key() == "comment";
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) return Fail(it.key(), "unknown key");
        }
        return true;
    }

    void Number(const char* key, float& out, float lo, float hi) {
        if (!j.contains(key)) return;
        if (!j[key].is_number() || j[key].get<double>() < lo || j[key].get<double>() > hi) {
            Fail(key, "expected a number in " + engine::FormatFloat(lo) + ".." + engine::FormatFloat(hi));
            return;
        }
        out = j[key].get<float>();
    }

    void Bool(const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) {
            Fail(key, "expected true or false");
            return;
        }
        out = j[key].get<bool>();
    }

    void String(const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_string()) {
            Fail(key, "expected a string");
            return;
        }
        out = j[key].get<std::string>();
    }

    void Vec(const char* key, engine::Vec2& out) {
        if (!j.contains(key)) return;
        const engine::Json& v = j[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(key, "expected [x, y]");
            return;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
    }

    void Names(const char* key, std::vector<std::string>& out) {
        if (!j.contains(key)) return;
        ReadNames(j[key], key, out);
    }

    void ReadNames(const engine::Json& v, const std::string& key, std::vector<std::string>& out) {
        if (!v.is_array()) {
            Fail(key, "expected a list of names");
            return;
        }
        out.clear();
        for (const engine::Json& n : v) {
            if (!n.is_string() || n.get<std::string>().empty()) {
                Fail(key, "expected a list of names");
                return;
            }
            out.push_back(n.get<std::string>());
        }
    }

    // {"Name": ["input", ...], ...}
    void Bindings(const char* key, std::vector<NamedBinding>& out) {
        if (!j.contains(key)) return;
        const engine::Json& v = j[key];
        if (!v.is_object()) {
            Fail(key, "expected {\"Name\": [inputs], ...}");
            return;
        }
        out.clear();
        for (auto it = v.begin(); it != v.end(); ++it) {
            NamedBinding b{it.key(), {}};
            ReadNames(it.value(), std::string(key) + "." + it.key(), b.inputs);
            out.push_back(std::move(b));
        }
    }
};

void ReadJoystick(const engine::Json& j, ControlJoystick& s, std::string& problem) {
    ObjectReader r{j, "joystick", problem};
    if (!r.OnlyKeys({"mode", "anchor", "offset", "radius", "deadZone", "zone", "horizontal", "vertical"})) return;
    if (j.contains("mode")) {
        std::string mode;
        r.String("mode", mode);
        if (mode != "floating" && mode != "fixed") r.Fail("mode", "must be \"floating\" or \"fixed\"");
        s.floating = mode == "floating";
    }
    r.Vec("anchor", s.anchor);
    r.Vec("offset", s.offset);
    r.Number("radius", s.radius, 10.0f, 1000.0f);
    r.Number("deadZone", s.deadZone, 0.0f, 0.9f);
    r.Number("zone", s.zone, 0.1f, 1.0f);
    r.String("horizontal", s.horizontal);
    r.String("vertical", s.vertical);
}

void ReadButtons(const engine::Json& j, std::vector<ControlButton>& out, std::string& problem) {
    if (!j.is_array()) {
        if (problem.empty()) problem = "buttons: expected a list of buttons";
        return;
    }
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        ControlButton b;
        ObjectReader r{j[i], "buttons[" + std::to_string(i) + "]", problem};
        if (!r.OnlyKeys({"button", "click", "label", "icon", "anchor", "offset", "radius"})) return;
        r.String("button", b.button);
        r.String("click", b.click);
        r.String("label", b.label);
        r.String("icon", b.icon);
        r.Vec("anchor", b.anchor);
        r.Vec("offset", b.offset);
        r.Number("radius", b.radius, 10.0f, 1000.0f);
        if (b.button.empty() == b.click.empty()) r.Fail("button", "give exactly one of \"button\" and \"click\"");
        out.push_back(std::move(b));
    }
}

void ReadKeyboard(const engine::Json& j, KeyboardBindings& k, std::string& problem) {
    ObjectReader r{j, "keyboard", problem};
    if (!r.OnlyKeys({"axes", "buttons", "clicks", "menuPress"})) return;
    if (j.contains("axes")) {
        ObjectReader axes{j["axes"], "keyboard.axes", problem};
        if (!j["axes"].is_object()) {
            r.Fail("axes", "expected {\"Axis\": {\"negative\": [keys], \"positive\": [keys]}}");
            return;
        }
        k.axes.clear();
        for (auto it = j["axes"].begin(); it != j["axes"].end(); ++it) {
            AxisKeys a{it.key(), {}, {}};
            ObjectReader ar{it.value(), "keyboard.axes." + it.key(), problem};
            if (!ar.OnlyKeys({"negative", "positive"})) return;
            ar.Names("negative", a.negative);
            ar.Names("positive", a.positive);
            k.axes.push_back(std::move(a));
        }
    }
    r.Bindings("buttons", k.buttons);
    r.Bindings("clicks", k.clicks);
    r.Names("menuPress", k.menuPress);
}

void ReadGamepad(const engine::Json& j, GamepadBindings& g, std::string& problem) {
    ObjectReader r{j, "gamepad", problem};
    if (!r.OnlyKeys({"horizontal", "vertical", "dpad", "deadZone", "buttons", "clicks", "menuPress"})) return;
    r.String("horizontal", g.horizontal);
    r.String("vertical", g.vertical);
    r.Bool("dpad", g.dpad);
    r.Number("deadZone", g.deadZone, 0.0f, 0.9f);
    r.Bindings("buttons", g.buttons);
    r.Bindings("clicks", g.clicks);
    r.Names("menuPress", g.menuPress);
}

void ReadHints(const engine::Json& j, const ControlsLayout& c, std::vector<ControlHint>& out, std::string& problem) {
    if (!j.is_array()) {
        if (problem.empty()) problem = "hints: expected a list of {\"object\", \"control\"}";
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        ControlHint h;
        ObjectReader r{j[i], "hints[" + std::to_string(i) + "]", problem};
        if (!r.OnlyKeys({"object", "control"})) return;
        r.String("object", h.object);
        r.String("control", h.control);
        if (h.object.empty()) r.Fail("object", "expected the name of a UI object");
        bool known = h.control == "joystick";
        for (const ControlButton& b : c.buttons) known = known || h.control == b.button || h.control == b.click;
        if (!known && !h.control.empty())
            r.Fail("control", "\"" + h.control + "\" is neither \"joystick\" nor one of the buttons");
        else if (h.control.empty())
            r.Fail("control", "expected \"joystick\" or a button's name");
        out.push_back(std::move(h));
    }
}

}  // namespace

std::string ParseControls(const engine::Json& j, ControlsLayout& c) {
    std::string problem;
    ObjectReader r{j, "", problem};
    if (!r.OnlyKeys({"showWhenActive", "hideWhenActive", "hideWhenPaused", "pauseButton", "seeThrough", "uiSound",
                     "leftHanded", "size", "opacity", "hitMargin", "joystick", "buttons", "keyboard", "gamepad",
                     "hints"}))
        return problem;
    for (const char* key : {"showWhenActive", "pauseButton", "joystick", "buttons", "keyboard", "gamepad"})
        if (!j.contains(key)) return std::string(key) + ": missing (the controls file describes every control)";
    c = ControlsLayout();
    r.Names("showWhenActive", c.showWhenActive);
    r.Names("hideWhenActive", c.hideWhenActive);
    r.Bool("hideWhenPaused", c.hideWhenPaused);
    r.String("pauseButton", c.pauseButton);
    r.Names("seeThrough", c.seeThrough);
    r.String("uiSound", c.uiSound);
    r.Bool("leftHanded", c.leftHanded);
    r.Number("size", c.size, 0.25f, 4.0f);
    r.Number("opacity", c.opacity, 0.0f, 1.0f);
    r.Number("hitMargin", c.hitMargin, 0.0f, 200.0f);
    ReadJoystick(j["joystick"], c.joystick, problem);
    ReadButtons(j["buttons"], c.buttons, problem);
    ReadKeyboard(j["keyboard"], c.keyboard, problem);
    ReadGamepad(j["gamepad"], c.gamepad, problem);
    if (j.contains("hints")) ReadHints(j["hints"], c, c.hints, problem);
    return problem;
}

PlacedControls PlaceControls(const ControlsLayout& c, float w, float h, float referenceHeight, float reservedBottom) {
    PlacedControls p;
    float shorter = std::min(w, h);
    p.scale = (referenceHeight > 0.0f ? shorter / referenceHeight : 1.0f) * c.size;
    p.hitMargin = c.hitMargin * p.scale;
    // A place in screen pixels, y down, in the screen above the reserved
    // strip; mirrored for a left hand.
    float usable = std::max(0.0f, h - std::max(0.0f, reservedBottom));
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
    p.zoneLeft = c.leftHanded ? w - zoneWidth : 0.0f;
    p.zoneRight = c.leftHanded ? w : zoneWidth;
    for (const ControlButton& b : c.buttons) {
        PlacedButton pb;
        pb.def = &b;
        place(b.anchor, b.offset, pb.x, pb.y);
        pb.radius = b.radius * p.scale;
        p.buttons.push_back(pb);
    }
    return p;
}

bool PlaceHint(const PlacedControls& placed, const ControlHint& hint, float w, float h, float screenW, float& x,
               float& y) {
    // Every ring on the screen: the joystick's at rest, then the buttons.
    struct Ring {
        float x, y, r;
    };
    std::vector<Ring> rings{{placed.restX, placed.restY, placed.radius}};
    bool found = hint.control == "joystick";
    Ring own = rings[0];
    for (const PlacedButton& b : placed.buttons) {
        rings.push_back({b.x, b.y, b.radius});
        if (!found && (hint.control == b.def->button || hint.control == b.def->click)) {
            own = rings.back();
            found = true;
        }
    }
    if (!found) return false;
    const float gap = 14.0f * placed.scale;
    x = std::clamp(own.x, std::min(w * 0.5f, screenW * 0.5f), std::max(screenW - w * 0.5f, screenW * 0.5f));
    y = own.y - own.r - gap - h * 0.5f;
    // A wide hint over one control may cover its neighbour (the swap button
    // sits beside the attack button, higher up): it rises above each ring
    // it covers. It only ever rises, so each ring moves it once at most.
    auto covers = [&](const Ring& c) {
        return x + w * 0.5f > c.x - c.r && x - w * 0.5f < c.x + c.r && y + h * 0.5f + gap > c.y - c.r &&
               y - h * 0.5f < c.y + c.r;
    };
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
