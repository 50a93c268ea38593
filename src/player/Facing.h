// The four facings of the player and the shot origins that go with them.
// The controller snaps the stick to east, west, north or south (or none
// before the first input of a level), so every heading the weapons read is
// one of these five.
#pragma once

#include <cmath>

#include "engine/math.h"

namespace game {

enum class Facing { None, East, West, North, South };

// The facing of a snapped heading: (1, 0) east, (-1, 0) west, (0, 1) north,
// (0, -1) south; anything else (the zero heading) is none.
inline Facing FacingOf(const engine::Vec3& heading) {
    if (heading.x > 0.0f) return Facing::East;
    if (heading.x < 0.0f) return Facing::West;
    if (heading.y > 0.0f) return Facing::North;
    if (heading.y < 0.0f) return Facing::South;
    return Facing::None;
}

// The facing that the stick (h, v) gives the player: east or west within
// 53.13 degrees of the horizontal (|h / v| of 0.75 or more, the boundary
// included, and a stick held only sideways), north or south otherwise, none
// at rest.
inline Facing FacingOfStick(float h, float v) {
    constexpr float kHorizontalRatio = 0.75f;
    const bool horizontal = v == 0.0f ? h != 0.0f : std::fabs(h / v) >= kHorizontalRatio;
    if (horizontal) return h > 0.0f ? Facing::East : Facing::West;
    if (v > 0.0f) return Facing::North;
    if (v < 0.0f) return Facing::South;
    return Facing::None;
}

// Where a shot leaves the player, relative to its position, and the
// rotation of the bullet (a bullet flies along its own -x axis, so 0 flies
// west, 90 south, 180 east and 270 north).
struct ShotOrigin {
    engine::Vec3 offset;
    float rotation = 0.0f;
};

inline constexpr ShotOrigin kShotWest{{-1.2f, -0.55f, 0.0f}, 0.0f};
inline constexpr ShotOrigin kShotEast{{1.2f, -0.55f, 0.0f}, 180.0f};
inline constexpr ShotOrigin kShotNorth{{0.0f, 0.8f, 0.0f}, 270.0f};
inline constexpr ShotOrigin kShotSouth{{0.02f, -1.0f, 0.0f}, 90.0f};
// The rifle is held a little to the other side when firing south.
inline constexpr ShotOrigin kRifleShotSouth{{-0.03f, -1.0f, 0.0f}, 90.0f};

}  // namespace game
