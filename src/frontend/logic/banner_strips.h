// The banners that the two ad services show now, placed as strips along the
// bottom edge of the window, one above the other: the placement service's
// first (it keeps its banner longest), then the banner-ad service's. The
// strips are sized like the on-screen controls, by the screen's shorter
// side, so a banner is as large on a phone held either way; the controls
// leave the strips' height free at the bottom.
#pragma once

#include <string>
#include <vector>

#include "engine/ads.h"

namespace engine {
class World;
}

namespace frontend {

struct BannerStrip {
    std::string label;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;              // the strip, screen pixels (y down)
    float boxX = 0.0f, boxY = 0.0f, boxW = 0.0f, boxH = 0.0f;  // the banner inside it
};

// Both services' banners, in the order they stack from the bottom edge.
std::vector<engine::ShownBanner> ShownBanners(engine::World& world);

// Pixels per reference pixel of a banner on a w × h screen whose design
// height is `referenceHeight` (720).
float BannerScale(float w, float h, float referenceHeight);

std::vector<BannerStrip> PlaceBannerStrips(const std::vector<engine::ShownBanner>& banners, float w, float h,
                                           float scale);

// Pixels that the strips take from the bottom edge (0 without banners).
float StripsHeight(const std::vector<BannerStrip>& strips, float h);

}  // namespace frontend
