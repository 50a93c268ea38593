// The player's preferences that the game keeps (engine/preferences.h): the
// settings of the settings screen, the best run and the first-run hints
// already seen, each declared once here with its default and its range.
// They are a convenience around the game: no step of play reads them. The
// window applies the settings it draws and sounds with (its own names for
// them are checked against these by a test); attack repeat reaches play
// only as presses of the attack button (app/attack_repeat.h).
#pragma once

namespace game {

// The settings screen's.
inline constexpr const char* kPrefMusicVolume = "settings.musicVolume";      // 0..1
inline constexpr const char* kPrefEffectsVolume = "settings.effectsVolume";  // 0..1
inline constexpr const char* kPrefVibration = "settings.vibration";          // rumble when the player is hurt
inline constexpr const char* kPrefScreenShake = "settings.screenShake";      // the view shakes when the player is hurt
inline constexpr const char* kPrefLeftHanded = "settings.leftHanded";        // the on-screen controls mirrored
inline constexpr const char* kPrefControlSize = "settings.controlSize";      // scale of the on-screen controls
inline constexpr const char* kPrefControlOpacity = "settings.controlOpacity";
inline constexpr const char* kPrefJoystickFloating = "settings.joystickFloating";  // else fixed at its place
inline constexpr const char* kPrefAttackRepeat = "settings.attackRepeat";  // a held attack presses again when ready

// The best run: each record on its own (the highest level need not be the
// longest run).
inline constexpr const char* kPrefBestLevel = "bestRun.level";
inline constexpr const char* kPrefBestSeconds = "bestRun.seconds";
inline constexpr const char* kPrefBestGold = "bestRun.gold";

// The first-run hints, true once shown.
inline constexpr const char* kPrefHintMove = "hints.move";
inline constexpr const char* kPrefHintAttack = "hints.attack";
inline constexpr const char* kPrefHintSwap = "hints.swap";

// Declares them all (RegisterGameClasses does).
void DeclarePlayerPrefs();

}  // namespace game
