// The on-screen joystick: where the thumb landed (the base) and where it is
// now (the knob) give the raw axes, -1..1 each, with a small dead zone.
// Floating, the base appears where the thumb lands and is dragged along
// when the thumb goes past its rim; fixed, it stays at its rest place.
// Screen coordinates in pixels, y down; the Vertical axis points up.
#pragma once

namespace frontend {

struct StickAxes {
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

// The axes of a knob displaced by (dx, dy) pixels from a base of `radius`:
// zero inside the dead zone (a share of the radius), then rising from 0 at
// its edge to 1 at the rim, in the direction of the displacement.
StickAxes StickAxesFor(float dx, float dy, float radius, float deadZone);

class VirtualJoystick {
public:
    struct Settings {
        bool floating = true;
        float restX = 0.0f, restY = 0.0f;  // the base when untouched (and always, when fixed)
        float radius = 100.0f;              // pixels
        float deadZone = 0.12f;             // share of the radius
    };

    void Configure(const Settings& s);
    void Press(float x, float y);
    void Move(float x, float y);
    void Release();

    bool engaged() const { return engaged_; }
    StickAxes axes() const;
    float baseX() const { return engaged_ ? baseX_ : settings_.restX; }
    float baseY() const { return engaged_ ? baseY_ : settings_.restY; }
    // The knob, held inside the rim.
    float knobX() const;
    float knobY() const;
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    bool engaged_ = false;
    float baseX_ = 0.0f, baseY_ = 0.0f;
    float thumbX_ = 0.0f, thumbY_ = 0.0f;
};

}  // namespace frontend
