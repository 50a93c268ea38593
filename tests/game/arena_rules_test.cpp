// The shared rules: a cooldown runs out strictly after its stamp whichever
// way the float stamp rounded, an attack timer at its stamp, and the aim
// angle of a direction.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/arena_rules.h"

using game::rules::AimDegrees;
using game::rules::IsDue;
using game::rules::IsLater;

namespace {

// A stamp written as `time() + rate` in the frame of an action: the step
// that lands exactly on it is not later, the next one is, for every frame of
// ten minutes of play and rates that are and are not whole steps.
TEST(ArenaRules, ACooldownRunsOutOneStepAfterItsStampWhicheverWayTheStampRounded) {
    const double step = engine::World::kStep;
    for (double rate : {2.0, 3.5, 0.3, 0.125}) {
        SCOPED_TRACE(rate);
        int steps = static_cast<int>(rate / step + 1e-6);  // steps that fit in the cooldown
        bool wholeSteps = std::fabs(steps * step - rate) < 1e-9;
        for (int frame = 1; frame < 36000; ++frame) {
            double t0 = frame * step;
            float stamp = static_cast<float>(t0 + rate);
            if (wholeSteps) {
                ASSERT_FALSE(IsLater((frame + steps) * step, stamp)) << "frame " << frame;
            }
            ASSERT_TRUE(IsLater((frame + steps + 1) * step, stamp)) << "frame " << frame;
            ASSERT_FALSE(IsLater((frame + steps - 1) * step, stamp)) << "frame " << frame;
        }
    }
    EXPECT_TRUE(IsLater(step, 0.0f)) << "a stamp of 0 lets the first frame act";
}

// The attack timers of the spirit and the knight: the step that lands on
// the stamp may act, the one before may not.
TEST(ArenaRules, AnAttackTimerRunsOutOnTheStepThatReachesItsStamp) {
    const double step = engine::World::kStep;
    for (double rate : {2.0, 0.5, 1.25}) {
        SCOPED_TRACE(rate);
        int steps = static_cast<int>(rate / step + 1e-6);
        for (int frame = 1; frame < 36000; ++frame) {
            float stamp = static_cast<float>(frame * step + rate);
            ASSERT_TRUE(IsDue((frame + steps) * step, stamp)) << "frame " << frame;
            ASSERT_FALSE(IsDue((frame + steps - 1) * step, stamp)) << "frame " << frame;
        }
    }
    EXPECT_TRUE(IsDue(0.0, 0.0f)) << "a timer of 0 lets the very first frame act";
}

TEST(ArenaRules, AimDegreesTurnsPlusXOntoTheDirection) {
    struct Case {
        engine::Vec3 direction;
        float degrees;
    };
    const Case cases[] = {{{1, 0}, 0.0f},   {{0, 1}, 90.0f},  {{-1, 0}, 180.0f},
                          {{0, -1}, -90.0f}, {{1, 1}, 45.0f}, {{0, 0}, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(AimDegrees(c.direction), c.degrees, 1e-4) << c.direction.x << "," << c.direction.y;
}

}  // namespace
