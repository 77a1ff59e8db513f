#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/rn_crypto.h"

namespace core {
namespace {

constexpr std::int32_t INT_MIN32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t INT_MAX32 = std::numeric_limits<std::int32_t>::max();

// Hands out the listed reads in order and counts them.
struct ScriptedReads {
    std::vector<std::uint32_t> words;
    std::size_t used = 0;
    std::uint32_t operator()() { return words.at(used++); }
};

struct SampleCase {
    std::int32_t minValue;
    std::int32_t maxValue;
    std::vector<std::uint32_t> reads;
    std::int32_t expected;
};

TEST(RNCrypto, ReadsAtOrAboveTheLargestMultipleOfTheWidthBelowTwoToThe31AreRejected) {
    // Width 6: the limit is 357913941 * 6 = 2147483646.
    const std::vector<SampleCase> cases = {
        {0, 6, {0xFFFFFFFFU, 2147483646U, 2147483645U}, 2147483645 % 6},
        {0, 6, {0x80000000U, 2147483647U, 12U}, 0},
        {10, 16, {2147483646U, 2147483641U}, 10 + 2147483641 % 6},
        {-3, 3, {10U}, 1},
        // Width 1: everything below 2^31 is accepted and gives the minimum.
        {5, 6, {0x80000000U, 0x7FFFFFFFU}, 5},
        // Width 2^31: the limit is 2^31 itself.
        {INT_MIN32, 0, {0x80000000U, 0x7FFFFFFFU}, -1},
        {INT_MIN32, 0, {0U}, INT_MIN32},
        {-1, INT_MAX32, {0xFFFFFFFFU, 0x7FFFFFFFU}, INT_MAX32 - 1},
        // Width 3 divides 2^31 - 2: the limit is 2147483646.
        {0, 3, {2147483646U, 2147483645U}, 2147483645 % 3},
    };
    for (const SampleCase& row : cases) {
        ScriptedReads reads{row.reads};
        EXPECT_EQ(RNCrypto::sampleBetween(row.minValue, row.maxValue, reads), row.expected)
            << row.minValue << ".." << row.maxValue;
        EXPECT_EQ(reads.used, row.reads.size()) << row.minValue << ".." << row.maxValue;
    }
}

TEST(RNCrypto, RangesItCannotDrawFromAreArgumentErrors) {
    const std::vector<std::array<std::int32_t, 2>> cases = {
        {5, 5}, {6, 5}, {INT_MAX32, INT_MIN32}, {INT_MIN32, 1}, {INT_MIN32, INT_MAX32}, {-2, INT_MAX32}};
    for (const auto& [minValue, maxValue] : cases) {
        ScriptedReads reads{{0U}};
        EXPECT_THROW(RNCrypto::sampleBetween(minValue, maxValue, reads), std::invalid_argument)
            << minValue << ".." << maxValue;
        EXPECT_EQ(reads.used, 0U);
        try {
            RNCrypto::GetRandomIntBetween(minValue, maxValue);
            ADD_FAILURE() << minValue << ".." << maxValue << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("maxValue"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("minValue"), std::string::npos) << error.what();
        }
    }
}

TEST(RNCrypto, DrawsStayInRangeAndAreUniform) {
    constexpr int BUCKETS = 6;
    constexpr int DRAWS = 60000;
    std::array<int, BUCKETS> counts{};
    for (int i = 0; i < DRAWS; ++i) {
        std::int32_t value = RNCrypto::GetRandomIntBetween(10, 10 + BUCKETS);
        ASSERT_GE(value, 10);
        ASSERT_LT(value, 10 + BUCKETS);
        ++counts[static_cast<std::size_t>(value - 10)];
    }
    double chiSquare = 0.0;
    const double expected = static_cast<double>(DRAWS) / BUCKETS;
    for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    // The draws are not seeded. With 5 degrees of freedom a fair source
    // exceeds 40 with probability 1.5e-7; a bucket off by 3% of its share
    // already pushes the statistic past 40 on its own.
    EXPECT_LT(chiSquare, 40.0) << counts[0] << " " << counts[1] << " " << counts[2] << " " << counts[3] << " "
                               << counts[4] << " " << counts[5];

    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RNCrypto::GetRandomIntBetween(5, 6), 5);
        std::int32_t wide = RNCrypto::GetRandomIntBetween(INT_MIN32, 0);
        EXPECT_LT(wide, 0);
    }
}

TEST(RNCrypto, RawReadsFillAllFourBytesAndDiffer) {
    std::uint32_t anySet = 0;
    std::uint32_t allSet = 0xFFFFFFFFU;
    std::uint32_t first = RNCrypto::NextRawUInt32();
    bool differs = false;
    for (int i = 0; i < 64; ++i) {
        std::uint32_t word = RNCrypto::NextRawUInt32();
        anySet |= word;
        allSet &= word;
        differs = differs || word != first;
    }
    // Each bit is 0 (or 1) in all 64 reads with probability 2^-64: a stuck byte shows at once.
    EXPECT_EQ(anySet, 0xFFFFFFFFU);
    EXPECT_EQ(allSet, 0U);
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace core
