// One input state: named virtual axes (raw values -1..1) and named virtual
// buttons (went down this step, held, went up this step, force release),
// plus presses of UI buttons by object name. The frontend, an input script
// or a bot writes it through an InputSource before each step; behaviours
// only read it. The names come from the level data, not from the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input;

// Something that feeds the input state before every step.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called at the start of step `frame`, with `unscaledTime` in seconds
    // (frame × 1/60); writes through Input's Set* and Click.
    virtual void Feed(Input& input, uint64_t frame, double unscaledTime) = 0;
};

class Input {
public:
    // --- Read by behaviours ---
    // Raw axis value, -1..1 (0 for an unknown name).
    float GetAxisRaw(std::string_view axis) const;
    // Button went down in this step / is held / went up in this step.
    bool GetButtonDown(std::string_view button) const;
    bool GetButton(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    // Releases a held button: it reads as not held until the source lets
    // it go and presses it again.
    void ReleaseButton(std::string_view button);

    // --- Written by sources ---
    void SetAxis(std::string_view axis, float value);  // clamped to -1..1
    void SetButton(std::string_view button, bool held);
    // A button the source holds, lifted and pressed again within this
    // step: it reads as went down although it was held in the last step.
    // Ignored unless the source holds it when the step begins.
    void PressAgain(std::string_view button);
    // Presses the UI button on the active object of that name this step.
    void Click(std::string_view objectName);

    void SetSource(InputSource* source) { source_ = source; }
    InputSource* source() const { return source_; }

    // The UI presses of this step (read by the UI).
    const std::vector<std::string>& clicks() const { return clicks_; }

    // What the source has written so far (for recording a run): whether it
    // holds a button, and the presses waiting for the next step.
    bool HeldBySource(std::string_view button) const;
    bool PressedAgainBySource(std::string_view button) const;
    const std::vector<std::string>& pendingClicks() const { return pendingClicks_; }

    // Frame loop.
    void BeginStep(uint64_t frame, double unscaledTime);
    void EndStep();

private:
    struct Axis {
        std::string name;
        float value = 0.0f;
    };
    struct Button {
        std::string name;
        bool sourceHeld = false;  // what the source says
        bool held = false;        // what behaviours see
        bool down = false;
        bool up = false;
        bool released = false;    // force-released: wait for the source to let go
        bool again = false;       // pressed again by the source while held
    };
    Axis& AxisNamed(std::string_view name);
    Button& ButtonNamed(std::string_view name);
    const Button* FindButton(std::string_view name) const;

    std::vector<Axis> axes_;
    std::vector<Button> buttons_;
    std::vector<std::string> clicks_;
    std::vector<std::string> pendingClicks_;
    InputSource* source_ = nullptr;
};

}  // namespace engine
