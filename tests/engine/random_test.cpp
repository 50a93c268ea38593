// The seeded generator: ranges as the game draws them, and repeatable runs.
#include <gtest/gtest.h>

#include "engine/random.h"

using engine::Random;

TEST(Random, IntegerRangesExcludeTheUpperBound) {
    Random r(7);
    int lo = 100, hi = -100;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(8, 21);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 8);
    EXPECT_EQ(hi, 20);
    EXPECT_EQ(r.Range(0, 0), 0);
    EXPECT_EQ(r.Range(5, 3), 5);
}

TEST(Random, FloatRangesStayWithinBothBounds) {
    Random r(11);
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(1.25f, 7.5f);
        ASSERT_GE(v, 1.25f);
        ASSERT_LE(v, 7.5f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(Random, TheSameSeedDrawsTheSameNumbers) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ScriptedDrawsComeFirst) {
    Random r(1);
    r.Script({0.15, 3});
    EXPECT_FLOAT_EQ(r.Value(), 0.15f);
    EXPECT_EQ(r.Range(0, 8), 3);
    EXPECT_FALSE(r.scripted());
}

// What two seeds draw, pinned: every level's monsters, gold and pickups
// follow from these numbers, so a change of generator or of range code
// (whatever the compiler or the build) shows here first. The values were
// checked against a separate implementation of the same generator.
struct PinnedDraws {
    uint64_t seed;
    float unit;        // Value()
    int spawnPoint;    // Range(0, 8)
    int gold;          // Range(8, 21)
    int wide;          // Range(-1000000, 1000000)
    float offset;      // Range(-2.5f, 4.0f)
    float angle;       // Range(0.0f, 360.0f)
    float unitAgain;   // Value()
    int coin;          // Range(0, 2)
};

TEST(Random, TwoSeedsDrawTheirPinnedNumbers) {
    const PinnedDraws pins[] = {
        {7, 0.0458607711f, 6, 18, 393522, -0.591931701f, 182.913132f, 0.544788599f, 0},
        {20240611, 0.0328012146f, 5, 17, -417202, 0.982522726f, 266.105438f, 0.714247704f, 1},
    };
    for (const PinnedDraws& p : pins) {
        SCOPED_TRACE(p.seed);
        Random r(p.seed);
        EXPECT_EQ(r.Value(), p.unit);
        EXPECT_EQ(r.Range(0, 8), p.spawnPoint);
        EXPECT_EQ(r.Range(8, 21), p.gold);
        EXPECT_EQ(r.Range(-1000000, 1000000), p.wide);
        EXPECT_EQ(r.Range(-2.5f, 4.0f), p.offset);
        EXPECT_EQ(r.Range(0.0f, 360.0f), p.angle);
        EXPECT_EQ(r.Value(), p.unitAgain);
        EXPECT_EQ(r.Range(0, 2), p.coin);
        r.Seed(p.seed);
        EXPECT_EQ(r.Value(), p.unit) << "seeding again starts the same draws";
    }
}

// Both ends of [0, 1] are drawn (a roll of exactly 1 must be possible, as
// must 0), and a float range reaches both its bounds exactly. These seeds'
// first draws are the generator's largest and smallest outputs.
TEST(Random, TheFirstDrawOfTheseSeedsLandsOnTheEnds) {
    struct Case {
        uint64_t seed;
        float unit;
        float inRange;  // Range(1.25f, 7.5f) from the same seed
    };
    for (Case c : {Case{4201671, 1.0f, 7.5f}, Case{12242825, 0.0f, 1.25f}}) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(Random(c.seed).Value(), c.unit);
        EXPECT_EQ(Random(c.seed).Range(1.25f, 7.5f), c.inRange);
    }
}
