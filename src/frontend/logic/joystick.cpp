// The on-screen joystick's geometry (see joystick.h).
#include "frontend/logic/joystick.h"

#include <algorithm>
#include <cmath>

namespace frontend {

StickAxes StickAxesFor(float dx, float dy, float radius, float deadZone) {
    if (!(radius > 0.0f)) return {};
    float len = std::sqrt(dx * dx + dy * dy);
    // A thumb past the rim counts as full deflection.
    float m = std::min(len / radius, 1.0f);
    // The upper limit keeps the divisor 1 - dz well away from zero.
    float dz = std::clamp(deadZone, 0.0f, 0.95f);
    if (m <= dz || len <= 0.0f) return {};
    // With radius 100 and dead zone 0.12, a push of 56 pixels gives (0.56 - 0.12) / 0.88 = 0.5, so
    // the value grows from 0 without a jump at the dead zone's edge.
    float scaled = (m - dz) / (1.0f - dz);
    return {dx / len * scaled, -dy / len * scaled};
}

void VirtualJoystick::Configure(const Settings& s) {
    settings_ = s;
    // A floating base stays put, so new settings during a press do not pull it from under the
    // thumb.
    if (!settings_.floating) {
        baseX_ = s.restX;
        baseY_ = s.restY;
    }
}

// A floating stick starts at zero axes, while a fixed one pressed off its centre can answer at
// once.
void VirtualJoystick::Press(float x, float y) {
    engaged_ = true;
    baseX_ = settings_.floating ? x : settings_.restX;
    baseY_ = settings_.floating ? y : settings_.restY;
    thumbX_ = x;
    thumbY_ = y;
}

void VirtualJoystick::Move(float x, float y) {
    if (!engaged_) return;
    thumbX_ = x;
    thumbY_ = y;
    if (!settings_.floating) return;
    // A floating base follows a thumb that runs past the rim, so turning
    // back answers at once instead of after the thumb crosses the base.
    float dx = x - baseX_, dy = y - baseY_;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len > settings_.radius && len > 0.0f) {
        // A thumb 150 pixels out with radius 100 gives a pull of 1/3, so the base moves 50 and the
        // thumb ends up exactly on the rim.
        float pull = (len - settings_.radius) / len;
        baseX_ += dx * pull;
        baseY_ += dy * pull;
    }
}

// The old base and thumb stay stored, but the getters test engaged_ first and report the rest
// place and zero axes.
void VirtualJoystick::Release() { engaged_ = false; }

StickAxes VirtualJoystick::axes() const {
    if (!engaged_) return {};
    return StickAxesFor(thumbX_ - baseX_, thumbY_ - baseY_, settings_.radius, settings_.deadZone);
}

float VirtualJoystick::knobX() const {
    if (!engaged_) return settings_.restX;
    float dx = thumbX_ - baseX_, dy = thumbY_ - baseY_;
    float len = std::sqrt(dx * dx + dy * dy);
    // The limit matters mainly for a fixed base, since Move has already dragged a floating one to
    // within a radius of the thumb.
    return len > settings_.radius ? baseX_ + dx / len * settings_.radius : thumbX_;
}

float VirtualJoystick::knobY() const {
    if (!engaged_) return settings_.restY;
    float dx = thumbX_ - baseX_, dy = thumbY_ - baseY_;
    float len = std::sqrt(dx * dx + dy * dy);
    return len > settings_.radius ? baseY_ + dy / len * settings_.radius : thumbY_;
}

}  // namespace frontend
