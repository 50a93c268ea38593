// The player's settings in the window (see player_settings.h).
#include "frontend/logic/player_settings.h"

#include <cmath>

#include "engine/preferences.h"
#include "game/player_prefs.h"  // the names of the settings: header only

namespace frontend {

namespace {

// The controls file's numbers are floats: 0.6f would go into the player's
// file as 0.6000000238418579. Six decimals are more than any setting needs.
double Decimal(float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; }

}  // namespace

WindowSettings ReadWindowSettings(const engine::Preferences& prefs) {
    WindowSettings s;
    s.musicVolume = static_cast<float>(prefs.Number(game::kPrefMusicVolume));
    s.effectsVolume = static_cast<float>(prefs.Number(game::kPrefEffectsVolume));
    s.vibration = prefs.Flag(game::kPrefVibration);
    s.screenShake = prefs.Flag(game::kPrefScreenShake);
    return s;
}

void SetControlDefaults(const ControlsLayout& file, engine::Preferences& prefs) {
    prefs.SetDefault(game::kPrefLeftHanded, file.leftHanded ? 1.0 : 0.0);
    prefs.SetDefault(game::kPrefControlOpacity, Decimal(file.opacity));
    prefs.SetDefault(game::kPrefJoystickFloating, file.joystick.floating ? 1.0 : 0.0);
}

void ApplyControlSettings(const engine::Preferences& prefs, float fileSize, ControlsLayout& layout) {
    layout.leftHanded = prefs.Flag(game::kPrefLeftHanded);
    layout.size = fileSize * static_cast<float>(prefs.Number(game::kPrefControlSize));
    layout.opacity = static_cast<float>(prefs.Number(game::kPrefControlOpacity));
    layout.joystick.floating = prefs.Flag(game::kPrefJoystickFloating);
}

}  // namespace frontend
