// The window's one input source: the touch controls, the keyboard and the
// gamepad write what they hold into it as their events arrive, and before
// every world step it hands the engine's input state one merged picture.
// A press that comes and goes between two steps is still seen for one step.
#pragma once

#include <string>
#include <vector>

#include "engine/input.h"

namespace frontend {

enum class Device { Touch, Keyboard, Gamepad };
constexpr int kDeviceCount = 3;

class DeviceInput : public engine::InputSource {
public:
    // `first` (optional) feeds before the devices: the run's start-up clicks.
    explicit DeviceInput(engine::InputSource* first = nullptr) : first_(first) {}

    // The names of the two movement axes.
    void SetAxisNames(std::string horizontal, std::string vertical);

    // What a device holds now. Axes: -1..1, Vertical up. Of the devices
    // that are pushed off centre, the touch joystick wins, then the
    // gamepad, then the keyboard.
    void SetAxes(Device device, float horizontal, float vertical);
    void SetButton(Device device, const std::string& button, bool held);
    // Presses a UI button by its object name at the next step.
    void Click(const std::string& objectName);
    // The presses waiting for the next step, oldest first.
    const std::vector<std::string>& pendingClicks() const { return clicks_; }
    // Lets go of everything every device holds (the window lost focus, so
    // the key-up events may never come).
    void ReleaseAll();

    void Feed(engine::Input& input, uint64_t frame, double unscaledTime) override;

private:
    struct Held {
        std::string name;
        bool held[kDeviceCount] = {false, false, false};
        bool pressedSinceFeed = false;
    };
    Held& ButtonNamed(const std::string& name);

    engine::InputSource* first_ = nullptr;
    std::string horizontal_ = "Horizontal", vertical_ = "Vertical";
    float axes_[kDeviceCount][2] = {{0, 0}, {0, 0}, {0, 0}};
    std::vector<Held> buttons_;
    std::vector<std::string> clicks_;
};

}  // namespace frontend
