// The quadrant draw of the pickups: the side of each quadrant, the redraw
// beyond the arena's limits with its shared retry counter and switch, and
// the bound that keeps a player outside the walls from drawing forever.
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "levels/PickupPlacement.h"

using namespace engine;
using game::DrawPickupSpot;

namespace {

// The limits themselves count as outside: x = 38 fails, x = 37.9 passes. z is not looked at.
bool InsideLimits(const Vec3& p) { return p.x > -23.0f && p.x < 38.0f && p.y > -23.0f && p.y < 8.0f; }

// `n` copies of `v`, for scripted draws.
std::vector<double> Repeat(double v, int n) { return std::vector<double>(static_cast<size_t>(n), v); }

// Queues the values one by one in the order of the parts, so runs made by Repeat can stand between
// single draws.
void Script(Random& r, const std::vector<std::vector<double>>& parts) {
    for (const auto& part : parts)
        for (double v : part) r.Script({v});
}

}  // namespace

TEST(SpawningPlacement, EachQuadrantLiesOnItsSideOfThePlayerWithinItsDistances) {
    struct Case {
        int q;
        float sx, sy;  // the side: +1 east / north, -1 west / south
    };
    // Multiplying by the signs turns all four quadrants into positive distances, so one set of
    // bounds serves them. In quadrant 3 a spot 4 west of the player gives -4 * -1 = 4.
    const Case cases[] = {{1, 1, 1}, {2, -1, 1}, {3, -1, -1}, {4, 1, -1}};
    Random random(3);
    // The centre of the limits. The farthest spots are 7.5 away in x and 4 in y, so x stays within
    // 0 to 15 and y within -11.5 to -3.5, and no draw can need a retry.
    const Vec3 player{7.5f, -7.5f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE("q " + std::to_string(c.q));
        for (int i = 0; i < 200; ++i) {
            int count = 0;
            Vec3 p = DrawPickupSpot(random, c.q, player, count);
            float dx = (p.x - player.x) * c.sx, dy = (p.y - player.y) * c.sy;
            EXPECT_GE(dx, 1.25f);
            EXPECT_LE(dx, 7.5f);
            EXPECT_GE(dy, 1.25f);
            EXPECT_LE(dy, 4.0f);
            EXPECT_EQ(p.z, 0.0f);
            EXPECT_EQ(count, 0) << "nothing to redraw in the middle of the arena";
        }
    }
}

TEST(SpawningPlacement, APlayerAtX37DrawsXAgainUntilTheSwitchPutsItOnTheLeft) {
    Random random(11);
    for (int i = 0; i < 50; ++i) {
        int count = 0;
        Vec3 p = DrawPickupSpot(random, 1, {37.0f, 0.0f, 0.0f}, count);
        // Every right-hand x is at least 38.25: 60 redraws, then the switch.
        EXPECT_GE(p.x, 29.5f);
        // The left side of x = 37 runs from 37 - 7.5 = 29.5 to 37 - 1.25 = 35.75.
        EXPECT_LE(p.x, 35.75f);
        EXPECT_EQ(count, 0) << "the switch set it back to 0";
        // y keeps the northern range of quadrant 1: the switch of x leaves it alone.
        EXPECT_GE(p.y, 1.25f);
        EXPECT_LE(p.y, 4.0f);
    }
}

// Scripted draws: the values each draw returns, whatever its range.
TEST(SpawningPlacement, TheRetryCounterIsSharedByTheXAndTheYLoop) {
    struct Case {
        const char* what;
        // Grouped by stage: the first x and y together, then the redraws of x, then those of y.
        std::vector<std::vector<double>> draws;
        Vec3 spot;
        int countAfter;
    };
    // In the first row x = 40 is redrawn 59 times until 35 fits. y = 9 is too high, its redraw 9.5
    // is retry 60, and the switch draws 3 and clears the counter. In the last row one retry of x
    // and one of y leave 2.
    const Case cases[] = {
        {"59 x retries leave 59: the y loop switches on its first retry",
         {{40, 9}, Repeat(40, 58), {35}, {9.5, 3}},
         {35, 3, 0},
         0},
        {"a switched value beyond the limit is tested again and redrawn, counting from 0",
         {{40, 5}, Repeat(40, 59), {40, 39}, {30}},
         {30, 5, 0},
         1},
        {"x and y both within the limits at once: no retry",
         {{33, 6}},
         {33, 6, 0},
         0},
        {"the counter left by x carries into y without a switch",
         {{40, 9}, {36}, {7}},
         {36, 7, 0},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Random random(1);
        Script(random, c.draws);
        int count = 0;
        // The player's place only sets the ranges, which scripted values ignore, so the spot is
        // exactly the last x and y drawn.
        Vec3 p = DrawPickupSpot(random, 1, {30.0f, 5.0f, 0.0f}, count);
        EXPECT_EQ(p, c.spot);
        EXPECT_EQ(count, c.countAfter);
        EXPECT_FALSE(random.scripted()) << "every scripted draw was used, and no more";
    }
}

TEST(SpawningPlacement, APlayerOutsideTheWallsStillGetsASpotInsideTheLimits) {
    // From x = 60 even the left side reaches no lower than 52.5, so neither side can satisfy the
    // limit of 38. The call must still return, and with a spot inside.
    const Vec3 outside[] = {{60, 20, 0}, {-50, -40, 0}, {39.5f, 9.5f, 0}, {-24.5f, 30, 0}, {100, -100, 0}};
    Random random(5);
    for (const Vec3& player : outside)
        for (int q = 1; q <= 4; ++q)
            for (int i = 0; i < 50; ++i) {
                // Reset for each call because DrawPickupSpot changes it; its final value depends
                // on the draws and is not checked here.
                int count = 0;
                Vec3 p = DrawPickupSpot(random, q, player, count);
                EXPECT_TRUE(InsideLimits(p)) << "q " << q << " from (" << player.x << ", " << player.y << "): ("
                                             << p.x << ", " << p.y << ")";
            }
}

TEST(SpawningPlacement, FromAnyPlaceInsideTheWallsTheSpotEndsInsideTheLimits) {
    Random random(8);
    // The grid goes one unit beyond the limits. From x = 39 the left side gives 31.5 to 37.75, so
    // a switch does find room. Steps of 0.5 are exact in float, so both end values are reached.
    for (float x = -24.0f; x <= 39.0f; x += 0.5f)
        for (float y = -24.0f; y <= 9.0f; y += 0.5f)
            for (int q = 1; q <= 4; ++q) {
                int count = 0;
                Vec3 p = DrawPickupSpot(random, q, {x, y, 0}, count);
                // ASSERT stops at the first bad spot instead of printing thousands of failures.
                ASSERT_TRUE(InsideLimits(p)) << "q " << q << " from (" << x << ", " << y << ")";
            }
}
