// The rules that the player's weapons and every monster share: the arena's
// bounds that shots live in, when a cooldown has run out, and the angle that
// turns a shot toward its target.
#pragma once

#include <cmath>

#include "engine/math.h"

namespace game::rules {

// The arena: the rectangle from (-30, -32) to (45, 10). A bullet or an enemy
// shot is removed once it lies strictly outside; on an edge it flies on.
inline constexpr float kArenaMinX = -30.0f;
inline constexpr float kArenaMaxX = 45.0f;
inline constexpr float kArenaMinY = -32.0f;
inline constexpr float kArenaMaxY = 10.0f;

inline bool OutsideArena(const engine::Vec3& p) {
    return p.x > kArenaMaxX || p.x < kArenaMinX || p.y > kArenaMaxY || p.y < kArenaMinY;
}

// A cooldown is stored as the game time after which the next action is
// allowed (a float, as every stamp of the game: `_canAttack = time() +
// _fireRate`), and the action is allowed once the game time is strictly
// later. The game time is a double count of steps; it is compared at the
// stamp's own precision, so a time that rounds to the stamp is not later,
// whichever way the stamp rounded: an action at 1.0 s with a cooldown of
// 2 s may follow at 3.0 s and one step, never at 3.0 s.
inline bool IsLater(double now, float stamp) { return static_cast<float>(now) > stamp; }

// The attack timers of the monsters with an animation controller allow the
// action once the game time has reached the stamp (at the stamp itself
// too), compared at the stamp's precision as above.
inline bool IsDue(double now, float stamp) { return stamp <= static_cast<float>(now); }

// The angle in degrees of the rotation about z that turns the +x axis onto
// `direction` (atan2 of y and x, by the game's own factor).
inline float AimDegrees(const engine::Vec3& direction) { return std::atan2(direction.y, direction.x) * 57.29578f; }

}  // namespace game::rules
