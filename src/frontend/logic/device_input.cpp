// Merging the devices into the engine's input state (see device_input.h).
#include "frontend/logic/device_input.h"

#include <cmath>

namespace frontend {

void DeviceInput::SetAxisNames(std::string horizontal, std::string vertical) {
    horizontal_ = std::move(horizontal);
    vertical_ = std::move(vertical);
}

// Replaces the device's pair and keeps it until the next call, so a device has to report zeros
// when it is let go.
void DeviceInput::SetAxes(Device device, float horizontal, float vertical) {
    float* a = axes_[static_cast<int>(device)];
    a[0] = horizontal;
    a[1] = vertical;
}

// Adds the button on first use. The reference holds only until another new name is added, since
// the vector may then move its elements.
DeviceInput::Held& DeviceInput::ButtonNamed(const std::string& name) {
    for (Held& b : buttons_)
        if (b.name == name) return b;
    buttons_.push_back({name});
    return buttons_.back();
}

void DeviceInput::SetButton(Device device, const std::string& button, bool held) {
    Held& b = ButtonNamed(button);
    bool& slot = b.held[static_cast<int>(device)];
    // Only the change from up to down is latched; repeated reports of a held button don't count as
    // new presses.
    if (held && !slot) b.pressedSinceFeed = true;
    slot = held;
}

void DeviceInput::Click(const std::string& objectName) { clicks_.push_back(objectName); }

// Waiting clicks and pressedSinceFeed are left alone, so a press made just before is still seen by
// the next step.
void DeviceInput::ReleaseAll() {
    for (auto& a : axes_) a[0] = a[1] = 0.0f;
    for (Held& b : buttons_)
        for (bool& h : b.held) h = false;
}

void DeviceInput::Feed(engine::Input& input, uint64_t frame, double unscaledTime) {
    if (first_) first_->Feed(input, frame, unscaledTime);
    static constexpr Device kPriority[] = {Device::Touch, Device::Gamepad, Device::Keyboard};
    float h = 0.0f, v = 0.0f;
    for (Device d : kPriority) {
        const float* a = axes_[static_cast<int>(d)];
        // The first device off centre supplies both axes; they are never mixed. The test is for
        // exact zero, so dead zones must be applied before SetAxes.
        if (a[0] != 0.0f || a[1] != 0.0f) {
            h = a[0];
            v = a[1];
            break;
        }
    }
    input.SetAxis(horizontal_, h);
    input.SetAxis(vertical_, v);
    for (Held& b : buttons_) {
        // A button pressed and released between two feeds is sent as held once, then as released
        // on the next. Otherwise one device holding it is enough.
        bool held = b.pressedSinceFeed;
        for (bool x : b.held) held = held || x;
        input.SetButton(b.name, held);
        b.pressedSinceFeed = false;
    }
    for (const std::string& c : clicks_) input.Click(c);
    clicks_.clear();
}

}  // namespace frontend
