// The player's settings that the window applies, read from the world's
// preferences (by the names the game declares them under): the music and
// effects volumes, rumble and shake when the player is hurt, and the
// on-screen controls' hand, size, opacity and joystick. The window reads
// them again whenever the preferences change, so a change on the settings
// screen applies at once.
#pragma once

#include "frontend/logic/controls_layout.h"

namespace engine {
class Preferences;
}

namespace frontend {

struct WindowSettings {
    float musicVolume = 1.0f, effectsVolume = 1.0f;
    bool vibration = true;
    bool screenShake = true;
};

WindowSettings ReadWindowSettings(const engine::Preferences& prefs);

// The controls file's hand, opacity and joystick mode become the defaults
// of the player's settings (the control size setting scales the file's).
void SetControlDefaults(const ControlsLayout& file, engine::Preferences& prefs);

// Puts the player's hand, size, opacity and joystick mode into `layout`,
// whose other values (and so the controls that the window has placed) stay
// as they are; `fileSize` is the controls file's own size.
void ApplyControlSettings(const engine::Preferences& prefs, float fileSize, ControlsLayout& layout);

}  // namespace frontend
