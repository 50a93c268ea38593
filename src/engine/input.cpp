/*
 * Turns what a source writes into button states that hold still for one step. BeginStep lets the
 * source write, then derives down, held and up for each button and makes the queued clicks
 * current; EndStep clears the one-step states. Reading an unknown name gives 0 or false, while
 * writing to one creates it.
 */
#include "engine/input.h"

namespace engine {

// The reference is good only until another axis is added, since the vector may then move its
// elements.
Input::Axis& Input::AxisNamed(std::string_view name) {
    for (Axis& a : axes_)
        if (a.name == name) return a;
    axes_.push_back({std::string(name)});
    return axes_.back();
}

Input::Button& Input::ButtonNamed(std::string_view name) {
    for (Button& b : buttons_)
        if (b.name == name) return b;
    buttons_.push_back({std::string(name)});
    return buttons_.back();
}

const Input::Button* Input::FindButton(std::string_view name) const {
    for (const Button& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

float Input::GetAxisRaw(std::string_view axis) const {
    for (const Axis& a : axes_)
        if (a.name == axis) return a.value;
    return 0.0f;
}

bool Input::GetButtonDown(std::string_view button) const {
    const Button* b = FindButton(button);
    return b && b->down;
}

bool Input::GetButton(std::string_view button) const {
    const Button* b = FindButton(button);
    return b && b->held;
}

bool Input::HeldBySource(std::string_view button) const {
    const Button* b = FindButton(button);
    return b && b->sourceHeld;
}

bool Input::PressedAgainBySource(std::string_view button) const {
    const Button* b = FindButton(button);
    return b && b->again;
}

bool Input::GetButtonUp(std::string_view button) const {
    const Button* b = FindButton(button);
    return b && b->up;
}

void Input::ReleaseButton(std::string_view button) {
    Button& b = ButtonNamed(button);
    if (b.held) b.up = true;
    b.held = false;
    b.down = false;
    // Waits for a let-go only if the source still holds the button; otherwise the next press
    // counts at once.
    b.released = b.sourceHeld;
}

void Input::SetAxis(std::string_view axis, float value) {
    AxisNamed(axis).value = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

void Input::SetButton(std::string_view button, bool held) { ButtonNamed(button).sourceHeld = held; }

void Input::PressAgain(std::string_view button) { ButtonNamed(button).again = true; }

void Input::Click(std::string_view objectName) { pendingClicks_.emplace_back(objectName); }

void Input::BeginStep(uint64_t frame, double unscaledTime) {
    // Runs before the loop so that this step already sees what the source writes, clicks included.
    if (source_) source_->Feed(*this, frame, unscaledTime);
    for (Button& b : buttons_) {
        if (b.released && !b.sourceHeld) b.released = false;
        bool now = b.sourceHeld && !b.released;
        // A button already held goes down again only through PressAgain. That request lasts one
        // step and has no effect if the source is not holding the button.
        b.down = now && (!b.held || b.again);
        b.again = false;
        b.up = !now && b.held;
        b.held = now;
    }
    // Clicks made after this point wait for the next step.
    clicks_.swap(pendingClicks_);
    pendingClicks_.clear();
}

void Input::EndStep() {
    for (Button& b : buttons_) {
        b.down = false;
        b.up = false;
    }
    clicks_.clear();
}

}  // namespace engine
