// Moving the focus among the UI's buttons with keys or a gamepad, for the
// menus, where there is no thumb: from the focused button to the nearest
// one that lies in the direction pressed.
#pragma once

#include <vector>

namespace frontend {

struct FocusPoint {
    float x = 0.0f, y = 0.0f;  // centre of a button, screen pixels, y down
};

// The button to focus after moving from `current` by (dx, dy), each -1, 0
// or 1 (y down): the nearest button within 60 degrees of that direction,
// counting sideways distance double; `current` when there is none. With no
// current focus (-1), the first button.
int NextFocus(const std::vector<FocusPoint>& buttons, int current, int dx, int dy);

// The button nearest to `from` (where a focused button stood that no longer
// takes presses), or -1 when there is none.
int NearestFocus(const std::vector<FocusPoint>& buttons, FocusPoint from);

}  // namespace frontend
