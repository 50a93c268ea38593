// The edge pointers to what lies off screen: on the edge towards the
// target, none for what is in view, one with a count for a crowd.
#include <cmath>

#include <gtest/gtest.h>

#include "frontend/logic/edge_pointers.h"

using namespace frontend;

namespace {

// 1280 x 720 pixels at 40 per unit around the origin: x within ±16, y within ±9 is in view.
View Screen() {
    View v;
    v.screenW = 1280;
    v.screenH = 720;
    v.pixelsPerUnit = 40;
    return v;
}

constexpr EdgeInsets kInsets{60, 30, 30, 30};

}  // namespace

TEST(EdgePointers, AnOffScreenTargetGetsAnArrowOnItsEdgeAndOneInViewNone) {
    struct Case {
        float x, y;
        bool pointer;
        Edge edge;
        float angleDegrees;  // screen directions: 0 right, 90 down
    };
    const Case cases[] = {
        {30, 12, true, Edge::Right, -21.8f},  // north-east, beyond the right edge first
        {30, 17, true, Edge::Top, -29.5f},    // further north: the top band (below the HUD) comes first
        {14, 30, true, Edge::Top, -65.0f},    // north-north-east
        {0, -40, true, Edge::Bottom, 90.0f},  // straight south
        {-20, 0, true, Edge::Left, 180.0f},
        {10, 5, false, Edge::Top, 0},         // in view
        {16, 9, false, Edge::Top, 0},         // on the corner of the view still counts as seen
    };
    for (const Case& c : cases) {
        std::vector<EdgePointer> out;
        PlaceEdgePointers(Screen(), kInsets, {{c.x, c.y, 0, false, 7}}, 3, out);
        ASSERT_EQ(out.size(), c.pointer ? 1u : 0u) << c.x << "," << c.y;
        if (!c.pointer) continue;
        const EdgePointer& p = out[0];
        EXPECT_EQ(p.edge, c.edge) << c.x << "," << c.y;
        EXPECT_NEAR(p.angle * 180.0f / 3.14159265f, c.angleDegrees, 0.6f) << c.x << "," << c.y;
        EXPECT_EQ(p.source, 7u);
        EXPECT_EQ(p.count, 1);
        // Inside the band, and on the line from the middle towards the target.
        EXPECT_GE(p.x, kInsets.left);
        EXPECT_LE(p.x, 1280 - kInsets.right);
        EXPECT_GE(p.y, kInsets.top);
        EXPECT_LE(p.y, 720 - kInsets.bottom);
        float tx = 640 + c.x * 40, ty = 360 - c.y * 40;
        float cross = (p.x - 640) * (ty - 360) - (p.y - 360) * (tx - 640);
        EXPECT_NEAR(cross, 0.0f, 1.0f) << c.x << "," << c.y;
    }
}

TEST(EdgePointers, ManyMonstersBeyondOneEdgeCollapseToACountButPickupsNever) {
    std::vector<PointerTarget> west;
    for (int i = 0; i < 5; ++i) west.push_back({-25, -4.0f + 2.0f * i, 0, true, static_cast<size_t>(i)});
    std::vector<EdgePointer> out;
    PlaceEdgePointers(Screen(), kInsets, west, 3, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].count, 5);
    EXPECT_EQ(out[0].edge, Edge::Left);
    EXPECT_NEAR(out[0].y, 360.0f, 1.0f) << "at the crowd's middle";

    // Three are shown one by one; a crowd on another edge, or of another
    // kind, is counted apart; a kind that is no crowd always gets arrows.
    std::vector<PointerTarget> mixed(west.begin(), west.begin() + 3);
    mixed.push_back({30, 0, 0, true, 10});
    mixed.push_back({-25, 0, 1, true, 11});
    for (int i = 0; i < 5; ++i) mixed.push_back({0, -30.0f - i, 2, false, static_cast<size_t>(20 + i)});
    PlaceEdgePointers(Screen(), kInsets, mixed, 3, out);
    ASSERT_EQ(out.size(), 3u + 1u + 1u + 5u);
    for (const EdgePointer& p : out) EXPECT_EQ(p.count, 1);
}
