// The on-screen controls and the key and gamepad bindings, as level data
// (data/controls.json, read by the window; its "comment" describes the
// format), and their placement on a screen of a given size.
//
// Places are given like the UI's: an anchor (a point of the screen, 0..1
// from the bottom left) and an offset in reference pixels, scaled with the
// shorter side of the screen so that a thumb finds the same control on a
// phone held either way. A left-handed layout mirrors every place.
#pragma once

#include <string>
#include <vector>

#include "engine/field_types.h"
#include "engine/json_document.h"
#include "engine/math.h"

namespace frontend {

struct ControlButton {
    std::string button;   // the input button held while it is touched ("Attack"), or
    std::string click;    // the UI button object pressed when it is touched ("PauseButton")
    std::string label;    // drawn when there is no icon
    std::string icon;     // a sprite frame, optional
    engine::Vec2 anchor{1.0f, 0.0f};
    engine::Vec2 offset{-150.0f, 150.0f};  // reference pixels
    float radius = 70.0f;                  // reference pixels
};

struct ControlJoystick {
    bool floating = true;                 // appears where the thumb lands; else fixed at its place
    engine::Vec2 anchor{0.0f, 0.0f};      // its rest place
    engine::Vec2 offset{210.0f, 190.0f};
    float radius = 100.0f;                // reference pixels
    float deadZone = 0.12f;               // share of the radius
    float zone = 0.5f;                    // share of the screen width, from the joystick's side, that takes a thumb
    std::string horizontal = "Horizontal";
    std::string vertical = "Vertical";
};

// Key names are SDL's ("A", "Left", "Space", "Escape", "Return").
struct AxisKeys {
    std::string axis;
    std::vector<std::string> negative, positive;
};

struct NamedBinding {
    std::string name;                  // input button, or object name for clicks
    std::vector<std::string> inputs;   // key or gamepad button names
};

struct KeyboardBindings {
    std::vector<AxisKeys> axes;
    std::vector<NamedBinding> buttons;
    std::vector<NamedBinding> clicks;
    std::vector<std::string> menuPress;  // presses the focused UI button
};

// Gamepad names are SDL's game controller names ("a", "x", "start",
// "leftx"); a "-" before an axis turns it round.
struct GamepadBindings {
    std::string horizontal = "leftx";
    std::string vertical = "-lefty";
    bool dpad = true;  // the d-pad moves too
    float deadZone = 0.2f;
    std::vector<NamedBinding> buttons;
    std::vector<NamedBinding> clicks;
    std::vector<std::string> menuPress;
};

// A UI object drawn beside a control instead of at its own place (a
// first-run hint): its widgets move together, so that its text sits just
// above the control wherever the hand, the size and the banners put it.
struct ControlHint {
    std::string object;   // the UI object's name
    std::string control;  // "joystick", or a button's input button or UI object name
};

struct ControlsLayout {
    std::vector<std::string> showWhenActive;  // shown while one of these objects is active
    std::vector<std::string> hideWhenActive;  // but not while one of these is (full-screen texts, menus)
    bool hideWhenPaused = true;               // nor while the game is paused (time scale 0)
    std::string pauseButton;                  // pressed when the app loses focus, if it is shown
    std::vector<std::string> seeThrough;      // tags of objects drawn again, faintly, over a control that covers them
    std::string uiSound;                      // the sound of a press on a UI button; "" for none
    bool leftHanded = false;
    float size = 1.0f;      // scale of every control
    float opacity = 0.6f;   // 0..1
    float hitMargin = 18.0f;  // reference pixels around every touch target that still count as a hit
    ControlJoystick joystick;
    std::vector<ControlButton> buttons;
    KeyboardBindings keyboard;
    GamepadBindings gamepad;
    std::vector<ControlHint> hints;
};

// Reads a controls file (the one description of the controls: the
// joystick, the buttons, the keys and the gamepad must all be given) through
// the engine's typed reader; returns "" or the one line naming the file, the
// line and the key:
//   data/controls.json:17: buttons[1].radius: must lie in 10..1000, got 5000
std::string ParseControls(const engine::JsonDocument& doc, ControlsLayout& out);

// The controls file of a data folder, which must be there.
std::string LoadControls(const std::string& dataDir, ControlsLayout& out);

// The controls placed on a screen of w × h pixels (y down).
struct PlacedButton {
    const ControlButton* def = nullptr;
    float x = 0.0f, y = 0.0f, radius = 0.0f;
};

struct PlacedControls {
    float scale = 1.0f;       // pixels per reference pixel
    float hitMargin = 0.0f;   // pixels
    float zoneLeft = 0.0f, zoneRight = 0.0f;  // the joystick's strip of the screen
    float restX = 0.0f, restY = 0.0f, radius = 0.0f;
    std::vector<PlacedButton> buttons;
};

// `reservedBottom`: pixels along the bottom edge that stay free (the ad
// banners); every place is measured from above them, so the controls at the
// bottom move up by that much and those at the top stay.
PlacedControls PlaceControls(const ControlsLayout& layout, float w, float h, float referenceHeight,
                             float reservedBottom = 0.0f);

// Where the centre of a hint `w` × `h` pixels goes: just above its control,
// clear of its ring and of every other control's, and kept inside the
// screen's width. False when the
// control is not among the placed ones.
bool PlaceHint(const PlacedControls& placed, const ControlHint& hint, float w, float h, float screenW, float& x,
               float& y);

}  // namespace frontend
