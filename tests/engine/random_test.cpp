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
