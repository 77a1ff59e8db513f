#include <gtest/gtest.h>

#include <string>

#include "app/cli/spin_count.h"

namespace sandcove {
namespace {

constexpr std::uint64_t MOST = 1'000'000'000'000ULL;

struct Good {
    const char* text;
    std::uint64_t spins;
};

TEST(SpinCount, ReadsTheUsualWaysOfWritingACount) {
    const Good cases[] = {{"100000", 100000},    {"1", 1},
                          {"100_000", 100000},   {"1,000,000", 1000000},
                          {"1e6", 1000000},      {"2.5e7", 25000000},
                          {"1E+3", 1000},        {"10M", 10000000},
                          {"10m", 10000000},     {"2.5k", 2500},
                          {"0.5K", 500},         {"100M", 100000000},
                          {"1.25G", 1250000000}, {"3B", 3000000000},
                          {" 42 ", 42},          {"+7", 7},
                          {"10.000", 10},        {"1000000000000", MOST}};
    for (const Good& good : cases) {
        auto parsed = parseSpinCount(good.text, MOST);
        ASSERT_TRUE(parsed.ok()) << good.text << ": " << parsed.error().message;
        EXPECT_EQ(parsed.value(), good.spins) << good.text;
    }
}

struct Bad {
    const char* text;
    const char* reason;
};

TEST(SpinCount, RefusesWhatIsNotAWholeNumberOfSpins) {
    const Bad cases[] = {{"", "empty"},
                         {"   ", "empty"},
                         {"-5", "negative"},
                         {"0", "at least 1"},
                         {"0.000k", "at least 1"},
                         {"0.0001k", "not a whole number"},
                         {"1.5", "not a whole number"},
                         {"2.5e0", "not a whole number"},
                         {"1e-3", "negative exponent"},
                         {"1e", "exponent has no digits"},
                         {"ten", "no digits"},
                         {"10x", "'x' does not belong"},
                         {"10MM", "'M' does not belong"},
                         {"1e6k", "'k' does not belong"},
                         {"1__000", "'__000' does not belong"},
                         {"1000000000001", "the most is 1000000000000"},
                         {"2T", "'T' does not belong"},
                         {"99999999999999999999999", "the most is"},
                         {"1e999", "the most is"},
                         {"1e99999999999999999999", "the most is"}};
    for (const Bad& bad : cases) {
        auto parsed = parseSpinCount(bad.text, MOST);
        ASSERT_FALSE(parsed.ok()) << bad.text;
        const std::string& error = parsed.error().message;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.text << ": " << error;
        EXPECT_NE(error.find("e.g. 100000, 1e6"), std::string::npos);
    }
}

}  // namespace
}  // namespace sandcove
