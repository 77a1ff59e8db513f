/*
 * Checks the limits, spread and repeatability of the random numbers, both through the shared
 * Random functions and through separate PseudoRandom generators that each carry their own state.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/base/random.h"

namespace engine {
namespace {

TEST(Random, RangeIncludesTheMinimumAndExcludesTheMaximum) {
    // A fixed seed makes the counts below the same in every run, so the tolerance cannot fail by
    // chance.
    Random::initState(42);
    std::array<int, 5> seen{};
    for (int i = 0; i < 10000; ++i) {
        int value = Random::range(10, 15);
        ASSERT_GE(value, 10);
        ASSERT_LT(value, 15);
        ++seen[static_cast<std::size_t>(value - 10)];
    }
    // Seed 42, 10000 draws: each of five values within 10% of 2000.
    for (int count : seen) EXPECT_NEAR(count, 2000, 200);
    // An empty or reversed range gives the minimum instead of failing.
    EXPECT_EQ(Random::range(7, 7), 7);
    EXPECT_EQ(Random::range(7, 3), 7);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    PseudoRandom a(1234);
    PseudoRandom b(1234);
    PseudoRandom c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int value = a.next();
        EXPECT_EQ(value, b.next());
        EXPECT_GE(value, 0);
        differs = differs || value != c.next();
    }
    EXPECT_TRUE(differs);
    // Restoring a saved state must replay the very next draw, not just restart from the seed.
    std::uint64_t saved = a.state();
    int nextValue = a.next(0, 1000);
    a.setState(saved);
    EXPECT_EQ(a.next(0, 1000), nextValue);
}

TEST(Random, ExtremeRangesStayInside) {
    PseudoRandom random(7);
    for (int i = 0; i < 1000; ++i) {
        // This range is 2^32 - 1 values wide, which does not fit a signed 32-bit difference.
        int value = random.next(INT32_MIN, INT32_MAX);
        EXPECT_LT(value, INT32_MAX);
        double unit = random.nextDouble();
        EXPECT_GE(unit, 0.0);
        EXPECT_LT(unit, 1.0);
        float single = Random::value();
        EXPECT_GE(single, 0.0F);
        EXPECT_LT(single, 1.0F);
    }
}

}  // namespace
}  // namespace engine
