// The on-screen controls and everything a finger or the mouse does: a
// touch on a UI button presses it (by its object name), a touch on an
// on-screen button holds that input button ("Attack" fires while held) or
// presses its UI object ("PauseButton"), and a touch in the joystick's strip
// steers. Several fingers at once, from any touch device; the mouse counts
// as one more finger. The controls show only in scenes that have them and
// hide while the keys or a gamepad are used, until the next touch.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/ref.h"
#include "frontend/logic/controls_layout.h"
#include "frontend/logic/device_input.h"
#include "frontend/logic/draw_list.h"
#include "frontend/logic/joystick.h"

namespace engine {
class World;
class Button;
}  // namespace engine

namespace frontend {

class SpriteDrawer;
class TextDrawer;

class TouchControls {
public:
    TouchControls(const ControlsLayout& layout, DeviceInput& input) : layout_(layout), input_(input) {}

    // Once a frame, before the events: the screen, whether the scene shows
    // the controls now, the UI buttons a touch may press, and the pixels at
    // the bottom edge that the controls leave free (the ad banners).
    void Update(engine::World& world, float w, float h, float referenceHeight, const std::vector<ButtonPlace>& ui,
                float reservedBottom = 0.0f);

    // Fingers and the mouse, in screen pixels (y down). `touch` and
    // `finger` tell fingers apart; the mouse uses its own.
    void Down(SDL_TouchID touch, SDL_FingerID finger, float x, float y);
    void Move(SDL_TouchID touch, SDL_FingerID finger, float x, float y);
    void Up(SDL_TouchID touch, SDL_FingerID finger);

    // The keys or a gamepad were used: hide until the next touch.
    void Hide() { shown_ = false; }
    // Lets go of every finger (focus lost, or the controls went away).
    void ReleaseAll();

    // The controls are in use now: in their scene, the game running and no
    // full-screen text over it.
    bool active() const { return active_; }
    // In their scene with the game running, whether or not a full-screen
    // text hides them for now: play goes on (the keys steer).
    bool inPlay() const { return inPlay_; }
    // The controls are drawn now: active, and not hidden for the keys.
    bool visible() const { return active_ && shown_; }
    // Where they stand on the screen this frame.
    const PlacedControls& placed() const { return placed_; }
    // Whether a drawn control lies over the screen point (x, y).
    bool Covers(float x, float y) const;
    // The UI buttons under a finger now, for their pressed look.
    void PressedButtons(std::vector<const engine::Button*>& out) const;

    void Draw(SDL_Renderer* renderer, SpriteDrawer& sprites, TextDrawer& text) const;

private:
    enum class Role { None, Joystick, Control, Ui };
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        Role role = Role::None;
        size_t control = 0;     // index into the placed buttons
        engine::ObjectRef ui;   // the UI button's object
    };
    Finger* Find(SDL_TouchID touch, SDL_FingerID finger);
    void Let(Finger& f);
    bool Holds(size_t control) const;

    const ControlsLayout& layout_;
    DeviceInput& input_;
    PlacedControls placed_;
    std::vector<bool> controlShown_;  // per placed button
    std::vector<ButtonPlace> ui_;
    VirtualJoystick joystick_;
    std::vector<Finger> fingers_;
    bool active_ = false;
    bool inPlay_ = false;
    bool shown_ = true;
};

}  // namespace frontend
