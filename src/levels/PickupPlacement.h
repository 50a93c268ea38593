// Where a weapon or ammunition pickup appears: in one of four quadrants
// around the player, drawn again while it lies beyond the arena's pickup
// limits. Shared by the level director (weapons) and the ammunition
// spawner, each with its own retry counter.
//
//   q   x first             y first             x redrawn while  y redrawn while
//   1   px+1.25 .. px+7.5   py+1.25 .. py+4     x >= 38          y >= 8
//   2   px-7.5 .. px-1.25   py+1.25 .. py+4     x <= -23         y >= 8
//   3   px-7.5 .. px-1.25   py-4 .. py-1.25     x <= -23         y <= -23
//   4   px+1.25 .. px+7.5   py-4 .. py-1.25     x >= 38          y <= -23
//
// x is drawn, then y; then x is drawn again while beyond its limit, then y.
// Each redraw raises the retry counter; when it reaches 60 it goes back to 0
// and the coordinate is drawn once more on the other side of the player
// (the retry switch), and the limit is tested again. The counter is shared
// by the x and the y loop of one placement; the caller sets it to 0 after
// the pickup is made.
#pragma once

#include "engine/math.h"
#include "engine/random.h"

namespace game {

// The arena's pickup limits (the walls' inner faces stand one unit beyond).
struct PickupLimits {
    float right = 38.0f;   // x at or above it is drawn again (q 1 and 4)
    float left = -23.0f;   // x at or below it (q 2 and 3)
    float top = 8.0f;      // y at or above it (q 1 and 2)
    float bottom = -23.0f; // y at or below it (q 3 and 4)
};

// The retries after which a coordinate switches to the other side.
inline constexpr int kPlacementRetrySwitch = 60;

// The spot for quadrant `q` (1..4; anything else counts as 4) around
// `player`, with `countWhile` as the retry counter. The spot is measured
// from the nearest point of the walls' inner rectangle (the limits widened
// by one unit) when the player stands outside it: from anywhere inside it
// the switched side always fits, so each loop ends within 60 draws and the
// spot lies inside all four limits. A player inside the walls is never
// moved by this. The spot has z 0.
engine::Vec3 DrawPickupSpot(engine::Random& random, int q, const engine::Vec3& player, int& countWhile,
                            const PickupLimits& limits = {});

}  // namespace game
