// The one seeded generator of the game. The ranges are computed here from
// the generator's raw 32-bit output, not by the standard library's
// distributions, so that a seed gives the same run with every compiler.
#pragma once

#include <cstdint>
#include <deque>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // An integer in [min, max): the upper bound is excluded. Returns min
    // when max <= min.
    int Range(int min, int max);

    // A float in [min, max]: both bounds included.
    float Range(float min, float max);

    // A float in [0, 1], both included.
    float Value();

    // Tests: the next draws return these values instead (an int draw takes
    // the value as a whole number, a float draw as it stands).
    void Script(std::initializer_list<double> values);
    bool scripted() const { return !script_.empty(); }

private:
    uint32_t Next();

    uint64_t seed_ = 0;
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
    std::deque<double> script_;
};

}  // namespace engine
