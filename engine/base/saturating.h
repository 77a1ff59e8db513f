// Integer sums and products that stop at the ends of int instead of
// overflowing, for amounts that must never wrap (a balance, a pay, a pot).
// Callers compare the result with the exact value when they need to know
// that it was held.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// The value held inside the range of int.
constexpr int saturatingCast(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a + b, held at the largest or smallest int when the exact sum lies outside it.
constexpr int saturatingAdd(int a, int b) { return saturatingCast(std::int64_t{a} + b); }

// a × b, held at the largest or smallest int when the exact product lies outside it.
constexpr int saturatingMul(int a, int b) { return saturatingCast(std::int64_t{a} * b); }

}  // namespace engine
