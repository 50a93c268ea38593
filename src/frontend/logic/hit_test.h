// Which touch target a touch lands on: the UI's buttons (boxes) and the
// on-screen controls (circles), with hit areas a little larger than drawn
// so that a thumb need not be precise. Screen pixels, y down.
#pragma once

#include <vector>

namespace frontend {

struct HitTarget {
    enum class Shape { Box, Circle } shape = Shape::Box;
    float x = 0.0f, y = 0.0f;   // box: top-left corner; circle: centre
    float w = 0.0f, h = 0.0f;   // box size
    float radius = 0.0f;        // circle
};

// How far (x, y) lies outside the drawn target (0 inside).
float DistanceOutside(const HitTarget& t, float x, float y);

// The target under (x, y): among those that hold the point as drawn, the
// last in the list (drawn on top); else the nearest of those whose area,
// grown by `margin`, holds it; -1 when none.
int PickTarget(const std::vector<HitTarget>& targets, float x, float y, float margin);

}  // namespace frontend
