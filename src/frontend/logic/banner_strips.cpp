// Placing the banner strips (see banner_strips.h).
#include "frontend/logic/banner_strips.h"

#include <algorithm>

#include "engine/ad_placements.h"
#include "engine/world.h"

namespace frontend {

namespace {

constexpr float kStripMargin = 2.0f;  // reference pixels of strip around the banner, above and below

}  // namespace

std::vector<engine::ShownBanner> ShownBanners(engine::World& world) {
    std::vector<engine::ShownBanner> out = world.placementAds().ShownBanners();
    std::vector<engine::ShownBanner> more = world.bannerAds().ShownBanners();
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// The shorter side sets the scale, so 1280x720 and 720x1280 both give 1 for a reference of 720. A
// reference of zero or less also gives 1.
float BannerScale(float w, float h, float referenceHeight) {
    return referenceHeight > 0.0f ? std::min(w, h) / referenceHeight : 1.0f;
}

// Stacks upwards from the bottom edge, the first banner lowest. On a screen 720 high at scale 1,
// two banners 50 high make strips of 54: the first has y 666 with its box at 668, the second has y
// 612.
std::vector<BannerStrip> PlaceBannerStrips(const std::vector<engine::ShownBanner>& banners, float w, float h,
                                           float scale) {
    std::vector<BannerStrip> out;
    float bottom = h;
    for (const engine::ShownBanner& b : banners) {
        BannerStrip s;
        s.label = b.label;
        // Only the width is limited to the screen; the height keeps its scaled value.
        s.boxW = std::min(b.width * scale, w);
        s.boxH = b.height * scale;
        s.h = s.boxH + 2.0f * kStripMargin * scale;
        s.w = w;
        s.x = 0.0f;
        s.y = bottom - s.h;
        s.boxX = (w - s.boxW) * 0.5f;
        s.boxY = s.y + kStripMargin * scale;
        out.push_back(s);
        bottom = s.y;
    }
    return out;
}

float StripsHeight(const std::vector<BannerStrip>& strips, float h) {
    // The last strip is the topmost, so its y alone gives the total: 720 - 612 = 108 for two
    // strips of 54. This relies on the order PlaceBannerStrips produces.
    return strips.empty() ? 0.0f : h - strips.back().y;
}

}  // namespace frontend
