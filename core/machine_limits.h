// What the random draw can make of a machine's configuration: whether a reel
// always finds a symbol to draw, how little of a reel's weight the symbols it
// may take can hold, and how many symbols of a scatter set can land at once,
// all from the draw rules of core/symbol_draw.h. Machine files are validated
// against these bounds, and their messages write numbers with text().
//
// The functions take the number of symbols (the length of symbolTemplates)
// and expect lists that have passed the simpler checks: one weight per
// symbol, and one weight per reel for a symbol that asks for weights per reel.
#pragma once

#include <concepts>
#include <limits>
#include <string>

#include "core/slot_config.h"
#include "core/symbol_draw.h"

namespace core {

// The largest count a 32-bit counter holds: credits, weights and wins past it cannot be counted.
inline constexpr long long LARGEST_COUNT = std::numeric_limits<int>::max();

// A number as the messages about a machine write it: an integer in full, a float as a stream writes it.
template <std::integral Integer>
std::string text(Integer value) {
    return std::to_string(value);
}
std::string text(float value);

// True when every draw on the reel finds a symbol it may take, whatever the reels hold.
bool canAlwaysDraw(const SlotConfig& config, int symbolCount, int reelKey);
// The least weight the symbols a draw on the reel may take can hold, whatever the reels hold.
long long leastDrawableWeight(const SlotConfig& config, int symbolCount, int reelKey);
// The sum of the weights on the reel.
long long reelWeight(const SlotConfig& config, int symbolCount, int reelKey);
// The most symbols of the set that can stand in the windows of the first `reels` reels at once.
long long largestScatterCount(const SlotConfig& config, int symbolCount, const SetsWrapper& set, int reels);

}  // namespace core
