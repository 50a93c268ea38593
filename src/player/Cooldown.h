// Cooldowns of the player's weapons: each is stored as the game time after
// which the next action is allowed, and the action is allowed once the game
// time is strictly later.
#pragma once

namespace game {

// Game time is a double count of 1/60 s steps while the stamps are float
// fields, so a stamp set 0.3 s after a shot may round a hair to either side
// of the step it names. "Later" therefore means later by more than a
// millisecond: far less than a step, and far more than the rounding of a
// float stamp over hours of play. A shot at 1.0 s with a 0.3 s cooldown may
// be followed at 1.3 s + one step, never at 1.3 s.
inline bool IsLater(double now, float stamp) { return now > static_cast<double>(stamp) + 1e-3; }

}  // namespace game
