// The window's frame clock: real time in, fixed 1/60 s world steps out.
// An accumulator collects the real seconds of each frame; a frame runs as
// many whole steps as it holds, at most a few, and drops the rest after a
// slow frame, so the game slows down for a moment instead of running a
// burst of catch-up steps.
#pragma once

namespace frontend {

class FrameClock {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 4;
    // Longer frames count as this long (a stall, a debugger, a drag of the window).
    static constexpr double kMaxFrameSeconds = 0.25;

    // Adds the real seconds since the last frame; returns the steps to run.
    // Frame times within a hair of a whole number of steps count as exactly
    // that, so a 60 Hz display runs one step per frame without beats.
    int Advance(double elapsedSeconds);

    // Forgets the time collected so far: after the app returns from the
    // background the game goes on where it stopped instead of catching up.
    void Reset() { accumulator_ = 0.0; }

    double accumulator() const { return accumulator_; }

private:
    double accumulator_ = 0.0;
};

}  // namespace frontend
