// The quadrant draw of the pickups, with its retry counter and switch.
#include "levels/PickupPlacement.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

// How far a pickup lies from the player: x between the near and the far
// distance on one side, y likewise.
constexpr float kNearX = 1.25f, kFarX = 7.5f;
constexpr float kNearY = 1.25f, kFarY = 4.0f;
// The walls' inner faces stand this far beyond the limits.
constexpr float kWallMargin = 1.0f;

struct Span {
    float lo, hi;
};

Span Ahead(float p, float nearD, float farD) { return {p + nearD, p + farD}; }
Span Behind(float p, float nearD, float farD) { return {p - farD, p - nearD}; }

// One coordinate's redraw loop. `first` is the quadrant's side, `other`
// the side of the retry switch.
float Settle(Random& random, float v, Span first, Span other, bool (*beyond)(float, float), float limit,
             int& countWhile) {
    while (beyond(v, limit)) {
        countWhile += 1;
        v = random.Range(first.lo, first.hi);
        if (countWhile >= kPlacementRetrySwitch) {
            countWhile = 0;
            v = random.Range(other.lo, other.hi);
        }
    }
    return v;
}

bool AtOrAbove(float v, float limit) { return v >= limit; }
bool AtOrBelow(float v, float limit) { return v <= limit; }

}  // namespace

Vec3 DrawPickupSpot(Random& random, int q, const Vec3& player, int& countWhile, const PickupLimits& limits) {
    float px = std::clamp(player.x, limits.left - kWallMargin, limits.right + kWallMargin);
    float py = std::clamp(player.y, limits.bottom - kWallMargin, limits.top + kWallMargin);
    bool east = q != 2 && q != 3;  // q 1 and 4 (and any stray value, as 4)
    bool north = q == 1 || q == 2;
    Span right = Ahead(px, kNearX, kFarX), leftSide = Behind(px, kNearX, kFarX);
    Span up = Ahead(py, kNearY, kFarY), down = Behind(py, kNearY, kFarY);

    Span xFirst = east ? right : leftSide, xOther = east ? leftSide : right;
    Span yFirst = north ? up : down, yOther = north ? down : up;
    float x = random.Range(xFirst.lo, xFirst.hi);
    float y = random.Range(yFirst.lo, yFirst.hi);
    x = east ? Settle(random, x, xFirst, xOther, AtOrAbove, limits.right, countWhile)
             : Settle(random, x, xFirst, xOther, AtOrBelow, limits.left, countWhile);
    y = north ? Settle(random, y, yFirst, yOther, AtOrAbove, limits.top, countWhile)
              : Settle(random, y, yFirst, yOther, AtOrBelow, limits.bottom, countWhile);
    return {x, y, 0.0f};
}

}  // namespace game
