// The step windows over which frame and baselines are measured alike. Steps
// are numbered from the first one after the scene is built; every run takes
// the same warm-up, then the same windows:
//   early   steps   61-180   the crowd is still forming (contacts grow)
//   long    steps   61-1860  the whole run after the warm-up
//   steady  steps 1201-1800  the crowd has formed around the player
// For callgrind the run is cut into segments whose sums give the windows.
#pragma once

namespace bench {

constexpr int kWarmUpSteps = 60;
constexpr int kEarlyLast = 180;
constexpr int kSteadyFirst = 1201;
constexpr int kSteadyLast = 1800;
constexpr int kLongLast = 1860;

struct Segment {
    const char* name;
    int first, last;
};
// early = A; steady = C; long = A + B + C + D.
constexpr Segment kSegments[] = {
    {"A", kWarmUpSteps + 1, kEarlyLast},
    {"B", kEarlyLast + 1, kSteadyFirst - 1},
    {"C", kSteadyFirst, kSteadyLast},
    {"D", kSteadyLast + 1, kLongLast},
};

constexpr int kEarlySteps = kEarlyLast - kWarmUpSteps;
constexpr int kLongSteps = kLongLast - kWarmUpSteps;
constexpr int kSteadySteps = kSteadyLast - kSteadyFirst + 1;

}  // namespace bench
