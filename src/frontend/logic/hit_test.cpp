// Picking the touch target under a finger (see hit_test.h).
#include "frontend/logic/hit_test.h"

#include <algorithm>
#include <cmath>

namespace frontend {

float DistanceOutside(const HitTarget& t, float x, float y) {
    if (t.shape == HitTarget::Shape::Circle) {
        float d = std::hypot(x - t.x, y - t.y) - t.radius;
        return d > 0.0f ? d : 0.0f;
    }
    float dx = std::max({t.x - x, 0.0f, x - (t.x + t.w)});
    float dy = std::max({t.y - y, 0.0f, y - (t.y + t.h)});
    return std::hypot(dx, dy);
}

int PickTarget(const std::vector<HitTarget>& targets, float x, float y, float margin) {
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < targets.size(); ++i) {
        float d = DistanceOutside(targets[i], x, y);
        if (d > margin) continue;
        // Inside beats the margin; among equals the later (upper) one wins.
        if (best < 0 || d < bestDistance || (d == 0.0f && bestDistance == 0.0f)) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace frontend
