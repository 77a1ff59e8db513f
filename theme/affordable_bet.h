// Which stake a balance still covers, for the offer made when the coins run out.
//
// The highest bet a balance can afford is the largest total stake (bet per line times lines) it covers among
// the enabled bets and 1 to every payline; among equal stakes, the one on more lines, which has more ways to
// win (and all lines are what the jackpots need). A balance below the smallest bet on one line affords none.
#pragma once

#include <optional>
#include <vector>

#include "core/slot_types.h"

namespace theme {

struct AffordableBet {
    int betIndex = 0;
    int betPerLine = 0;
    int lines = 0;
    int total() const { return betPerLine * lines; }
};

std::optional<AffordableBet> highestAffordableBet(const std::vector<core::BetsWrapper>& bets, int lineCount,
                                                  long long credits);

// Whether the credits cover the smallest enabled bet on that many lines.
bool coversSmallestBet(const std::vector<core::BetsWrapper>& bets, int lines, long long credits);

}  // namespace theme
