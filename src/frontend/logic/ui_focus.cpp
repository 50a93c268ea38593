// Focus moves between UI buttons (see ui_focus.h).
#include "frontend/logic/ui_focus.h"

#include <cmath>

namespace frontend {

// Chooses buttons by geometry alone and keeps no state; both functions return an index into the
// list they are given. NextFocus splits the way to each candidate into a part along the pressed
// direction and a part across it, then takes the lowest score, while NearestFocus compares plain
// distances. Both replace the best only on a strictly smaller value, so on a tie the lower index
// wins.
int NextFocus(const std::vector<FocusPoint>& buttons, int current, int dx, int dy) {
    if (buttons.empty()) return -1;
    if (current < 0 || current >= static_cast<int>(buttons.size())) return 0;
    if (dx == 0 && dy == 0) return current;
    float len = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
    float ux = static_cast<float>(dx) / len, uy = static_cast<float>(dy) / len;
    const FocusPoint& from = buttons[static_cast<size_t>(current)];
    int best = current;
    float bestScore = 0.0f;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (static_cast<int>(i) == current) continue;
        float vx = buttons[i].x - from.x, vy = buttons[i].y - from.y;
        float along = vx * ux + vy * uy;
        float across = std::fabs(vx * uy - vy * ux);
        if (along <= 0.0f || across > along * 1.7320508f) continue;  // outside ±60°
        // A button 100 ahead and 30 aside scores 160, so it loses to one 150 straight ahead.
        float score = along + 2.0f * across;
        if (best == current || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

int NearestFocus(const std::vector<FocusPoint>& buttons, FocusPoint from) {
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < buttons.size(); ++i) {
        float d = std::hypot(buttons[i].x - from.x, buttons[i].y - from.y);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace frontend
