// Numbers as the command-line tools show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sandcove {

// 1234567 as "1,234,567".
std::string groupedCount(std::uint64_t value);
std::string groupedCount(std::int64_t value);
// A rate with a unit prefix: "12.3 M", "950 k", "42".
std::string shortRate(double perSecond);
// A duration: "42 s", "3 min 05 s", "2 h 03 min".
std::string shortDuration(double seconds);

// The value through a printf format of one double, such as "%.6e".
std::string formatted(const char* format, double value);
// The text padded with spaces on the right, or on the left, to the width; longer text is kept whole.
std::string padRight(std::string text, std::size_t width);
std::string padLeft(const std::string& text, std::size_t width);

}  // namespace sandcove
