// Tints as drawn (see tint.h).
#include "frontend/logic/tint.h"

#include <algorithm>

namespace frontend {

TintLook LookOfTint(const engine::Color& tint, bool flash) {
    if (!flash) return {tint, {1, 1, 1, 0}};
    float lowest = std::min({tint.r, tint.g, tint.b});
    float highest = std::max({tint.r, tint.g, tint.b});
    float strength = std::clamp(1.0f - lowest, 0.0f, 1.0f);  // 0 for white, 1 for a pure colour
    TintLook look{{1, 1, 1, tint.a}, {1, 1, 1, 0}};
    if (strength <= 0.0f || highest <= 0.0f) return look;
    // The tint's hue at full brightness, lifted a little towards white: bright, never dark.
    engine::Color hue{tint.r / highest, tint.g / highest, tint.b / highest, 1.0f};
    look.overlay = engine::Lerp(hue, engine::Color{1, 1, 1, 1}, 0.3f);
    look.overlay.a = 0.8f * strength * std::clamp(tint.a, 0.0f, 1.0f);
    return look;
}

}  // namespace frontend
