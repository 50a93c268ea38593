// PCG32 (O'Neill): small state, good statistics, and fully specified, so
// every platform draws the same numbers from the same seed.
#include "engine/random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next();
    script_.clear();
}

uint32_t Random::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
    if (!script_.empty()) {
        double v = script_.front();
        script_.pop_front();
        return static_cast<int>(v);
    }
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely (no modulo bias).
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
    if (!script_.empty()) {
        double v = script_.front();
        script_.pop_front();
        return static_cast<float>(v);
    }
    // 24 bits: every step of a float in [0, 1], both ends reachable.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    if (!script_.empty()) {
        double v = script_.front();
        script_.pop_front();
        return static_cast<float>(v);
    }
    float t = Value();
    float v = min + (max - min) * t;
    // Guard the ends against rounding so both bounds stay inside.
    if (min <= max) {
        if (v < min) v = min;
        if (v > max) v = max;
    }
    return v;
}

void Random::Script(std::initializer_list<double> values) {
    for (double v : values) script_.push_back(v);
}

}  // namespace engine
