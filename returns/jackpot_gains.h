// JackpotPlay: what the jackpot pots (core/jackpot_pots.h) change in a
// machine's return at one bet per line and number of lines, with the pots at
// their seed amounts, for `sandcove analyse` and `sandcove simulate`.
//
// On a spin that plays every line, a scatter win of the set named "Jackpot"
// with 5, 6 or 7 symbols is paid the pot instead of its table pay (bet per line
// times the set's pay), as the game pays it; so the spin gains the seed amount
// less that table pay. A count whose table pay is below 1 credit makes no win
// and so pays no pot. On fewer lines nothing changes: the pearls keep the set's
// own pays, already in the machine's return.
//
// Only scatter wins count: the game makes no line wins of a scatter set, and
// the simulator's line wins of one keep their table pay.
#pragma once

#include <cstdint>
#include <vector>

#include "core/slot_config.h"

namespace wins {

// A scatter count that a pot pays, with what it pays instead.
struct JackpotGain {
    int set = 0;
    int matches = 0;
    int seedAmount = 0;
    // Bet per line times the set's pay for the count: what the pot replaces.
    std::int64_t tablePay = 0;

    std::int64_t gain() const { return seedAmount - tablePay; }
    friend bool operator==(const JackpotGain&, const JackpotGain&) = default;
};

struct JackpotPlay {
    // The machine has a scatter set named "Jackpot".
    bool hasJackpots = false;
    // The lines played are all of the machine's, so the pots can be won.
    bool inPlay = false;
    int lineCount = 0;
    // The counts the pots pay, in set and count order; empty unless in play.
    std::vector<JackpotGain> gains;

    friend bool operator==(const JackpotPlay&, const JackpotPlay&) = default;
};

JackpotPlay jackpotPlay(const core::SlotConfig& config, int betPerLine, int linesPlayed);

}  // namespace wins
