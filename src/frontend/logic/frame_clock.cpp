// The accumulator behind the window's fixed steps (see frame_clock.h).
#include "frontend/logic/frame_clock.h"

#include <cmath>

namespace frontend {

int FrameClock::Advance(double elapsed) {
    if (!(elapsed > 0.0)) return 0;  // also refuses NaN from a broken clock
    if (elapsed > kMaxFrameSeconds) elapsed = kMaxFrameSeconds;
    constexpr double kSnap = 0.0012;  // seconds: the jitter of a vsynced frame
    for (int n = 1; n <= kMaxStepsPerFrame; ++n)
        if (std::fabs(elapsed - n * kStep) < kSnap) elapsed = n * kStep;
    accumulator_ += elapsed;
    int steps = static_cast<int>(std::floor(accumulator_ / kStep + 1e-9));
    if (steps > kMaxStepsPerFrame) {
        accumulator_ = 0.0;  // the time that did not fit is dropped, not owed
        return kMaxStepsPerFrame;
    }
    accumulator_ -= steps * kStep;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

}  // namespace frontend
