// What the random draw can make of a machine's configuration: whether a reel
// always finds a symbol to draw, how little of a reel's weight the symbols it
// may take can hold, and how many symbols of a scatter set can land at once.
// Machine files are validated against these bounds.
//
// The functions take the number of symbols (the length of symbolTemplates)
// and expect lists that have passed the simpler checks: one weight per
// symbol, and one weight per reel for a symbol that asks for weights per reel.
#pragma once

#include "core/slot_config.h"

namespace core {

// A draw refused this many times in a row stops repeating and picks among the symbols it may take alone, in
// proportion to their weights: the chances repetition gives, in a bounded number of draws however rarely a
// repeat would succeed. Up to this count the draw repeats as it always has, so seeded draws stay the same.
inline constexpr int MOST_REPEATED_DRAWS = 16;

// A symbol's properties; past the end of symbolInfo, the defaults the reels give it.
SlotSymbolInfo symbolProperties(const SlotConfig& config, int symbol);
// True for a linked piece in the Mid or Bottom position: one that names the next piece of its chain.
bool namesNextPiece(const SlotSymbolInfo& info);
// The symbol's weight on a reel (key from 0), as the reel's draw takes it.
int drawWeight(const SlotConfig& config, int symbol, int reelKey);
// True when every draw on the reel finds a symbol it may take, whatever the reels hold.
bool canAlwaysDraw(const SlotConfig& config, int symbolCount, int reelKey);
// The least weight the symbols a draw on the reel may take can hold, whatever the reels hold.
long long leastDrawableWeight(const SlotConfig& config, int symbolCount, int reelKey);
// The sum of the weights on the reel.
long long reelWeight(const SlotConfig& config, int symbolCount, int reelKey);
// The most symbols of the set that can stand in the windows of the first `reels` reels at once.
long long largestScatterCount(const SlotConfig& config, int symbolCount, const SetsWrapper& set, int reels);

}  // namespace core
