// Cooldowns of the player's weapons: each is stored as the game time after
// which the next action is allowed, and the action is allowed once the game
// time is strictly later (the game's rule, in arena_rules.h).
#pragma once

#include "game/arena_rules.h"

namespace game {

// The player's weapons ask for a little more: later by more than a
// millisecond, far less than a step and far more than the rounding of a
// float stamp over hours of play. A shot at 1.0 s with a 0.3 s cooldown may
// be followed at 1.3 s + one step, never at 1.3 s.
inline constexpr double kPlayerCooldownMargin = 1e-3;

inline bool IsLater(double now, float stamp) { return rules::IsLater(now - kPlayerCooldownMargin, stamp); }

}  // namespace game
