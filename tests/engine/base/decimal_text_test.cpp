#include "engine/base/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace engine {
namespace {

// The browser build's reading of decimals gives what from_chars gives: the same end, error and value.
TEST(DecimalText, TheStrtodReadingMatchesFromChars) {
    for (std::string_view text :
         {"1.5", "-2", "0", "+1",  " 1",    "1e5",  "1E-3", "1e",   "1e+", "2.5e+x",    ".5",  "5.",    "-.5",
          ".",   "-",  "",  "abc", "0x1p3", "1.5%", "2MB",  "12,5", "inf", "-Infinity", "nan", "1e400", "007"}) {
        double expected = -7;
        double actual = -7;
        const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto got = readDecimalByStrtod(text.data(), text.data() + text.size(), actual);
        EXPECT_EQ(got.ec, want.ec) << "'" << text << "'";
        EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << "'" << text << "'";
        if (want.ec == std::errc{}) {
            EXPECT_TRUE(actual == expected || (std::isnan(actual) && std::isnan(expected))) << "'" << text << "'";
        }
    }
}

}  // namespace
}  // namespace engine
