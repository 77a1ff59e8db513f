/*
 * Checks the ranged draw behind each random source: which values it returns, which bounds it
 * refuses and whether it advances the shared generator. The native engine state and the Mersenne
 * generator outlive a single test, so tests that expect exact values or an unchanged state seed or
 * replace them first. The crypto source takes no seed here and is held to ranges and counts
 * instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/random/crafted_outputs.h"
#include "core/rng_manager.h"
#include "engine/base/random.h"

namespace core {
namespace {

struct SourceCase {
    pRNGs source;
    std::uint32_t highest;
};

TEST(RNGManager, EverySourceDrawsFromMinToItsTop) {
    engine::Random::initState(11);
    RNGManager::seed(11);
    // 1 to 6: the Mersenne source may also give 7, about once in 2^32 draws.
    const std::vector<SourceCase> cases = {
        {pRNGs::RngNative, 6}, {pRNGs::RngMersenneTwister, 7}, {pRNGs::RngCrypto, 6}};
    for (const SourceCase& row : cases) {
        // Indexed by the drawn value itself, so eight slots leave room for a 7 from the Mersenne
        // source.
        std::array<int, 8> seen{};
        for (int i = 0; i < 3000; ++i) {
            std::uint32_t value = RNGManager::getRandomRange(row.source, 1, 7);
            ASSERT_GE(value, 1U) << toString(row.source);
            ASSERT_LE(value, row.highest) << toString(row.source);
            ++seen[value];
        }
        // 3000 draws over six values average 500 each; the floor of 350 leaves room for chance.
        for (std::size_t value = 1; value <= 6; ++value) EXPECT_GT(seen[value], 350) << toString(row.source) << value;
    }
}

TEST(RNGManager, NativeSourceIsTheEngineRangeDraw) {
    engine::Random::initState(42);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 20; ++i) drawn.push_back(RNGManager::getRandomRange(pRNGs::RngNative, -50, 50));
    engine::Random::initState(42);
    // The manager returns unsigned values, so a negative engine draw is converted before
    // comparing: -50 becomes 4294967246.
    for (std::uint32_t value : drawn) EXPECT_EQ(value, static_cast<std::uint32_t>(engine::Random::range(-50, 50)));
}

TEST(RNGManager, MersenneSourceAdvancesTheSharedSeededGenerator) {
    RNGManager::seed(5489);
    // The first three outputs of seed 5489 scaled to 1..100: 3499211612, 581869302, 3890346734.
    EXPECT_EQ(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 1, 101), 82U);
    // 581869302 / 2^32 is about 0.135, and 1 + 0.135 * 100 = 14.5 is cut to 14.
    EXPECT_EQ(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 1, 101), 14U);
    EXPECT_EQ(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 1, 101), 91U);
    // This is the fourth output of the seed, which shows that each range draw above took exactly
    // one output from this same generator.
    EXPECT_EQ(RNGManager::rng().NextUInt32(), 3586334585U);
    RNGManager::seed(5489);
    EXPECT_EQ(RNGManager::rng().NextUInt32(), 3499211612U);
}

TEST(RNGManager, MersenneSourceGivesMaxOnlyForTheLargestOutput) {
    RNGManager::rng() = testsupport::withNextOutputs({0xFFFFFFFFU, 0xFFFFFFFEU, 0U});
    // The largest output scales to a full 1, so 1 + 1 * (2 - 1) reaches the maximum; the next
    // lower output stays just under 2 and is cut to 1.
    EXPECT_EQ(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 1, 2), 2U);
    EXPECT_EQ(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 1, 2), 1U);
    EXPECT_EQ(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 1, 2), 1U);
}

TEST(RNGManager, MersenneSourceComparesItsBoundsAsUnsigned) {
    RNGManager::seed(3);
    EXPECT_THROW(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 5, 5), std::out_of_range);
    EXPECT_THROW(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, 9, 5), std::out_of_range);
    // -5 is 4294967291 as unsigned, above 5.
    EXPECT_THROW(RNGManager::getRandomRange(pRNGs::RngMersenneTwister, -5, 5), std::out_of_range);
    for (int i = 0; i < 100; ++i) {
        // As unsigned values these bounds are 4294967291 and 4294967295, which are in ascending
        // order and therefore accepted.
        std::uint32_t value = RNGManager::getRandomRange(pRNGs::RngMersenneTwister, -5, -1);
        EXPECT_GE(value, 4294967291U);
    }
}

TEST(RNGManager, CryptoSourceRefusesAnEmptyRange) {
    EXPECT_THROW(RNGManager::getRandomRange(pRNGs::RngCrypto, 5, 5), std::invalid_argument);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RNGManager::getRandomRange(pRNGs::RngCrypto, 5, 6), 5U);
}

TEST(RNGManager, AnyOtherSourceGivesZeroWithoutDrawing) {
    RNGManager::seed(8);
    MersenneTwister::State before = RNGManager::rng().state();
    for (std::int32_t value : {3, -1, 1000}) {
        EXPECT_EQ(RNGManager::getRandomRange(static_cast<pRNGs>(value), 10, 20), 0U) << value;
        // Reversed bounds also give 0 instead of throwing, so an unknown source is turned away
        // without its range being checked.
        EXPECT_EQ(RNGManager::getRandomRange(static_cast<pRNGs>(value), 20, 10), 0U) << value;
    }
    EXPECT_EQ(RNGManager::rng().state(), before);
}

}  // namespace
}  // namespace core
