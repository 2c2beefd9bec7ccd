/*
 * Checks the random source's draws: integer and float bounds, how fully a range is covered, and
 * repeatability per seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

namespace {

TEST(RandomTest, IntegerDrawsExcludeTheUpperEndAndCoverTheRest) {
    Random r(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        int v = r.range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ++seen[v - 2];
    }
    // Each of the three values expects about 1000 of the 3000 draws; 850 leaves room for chance.
    for (int n : seen)
        EXPECT_GT(n, 850);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(5, 1), 5);
}

TEST(RandomTest, FloatDrawsStayInsideBothEnds) {
    Random r(9);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About ten of 20000 draws fall within 0.001 of each end of a width of 2.
    EXPECT_LT(lo, -0.999f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

} // namespace
