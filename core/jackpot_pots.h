// The three progressive jackpot pots: which wins pay one, what each starts at,
// and the stake that may win one. The game's jackpot rule, its pot readouts and
// the return tools (`sandcove analyse`, `sandcove simulate`) all read them here.
//
// A win of the symbol set named "Jackpot" (exactly, letter case included) with
// 5, 6 or 7 matches is paid pot 0, 1 or 2 instead of its table pay, but only
// on a spin that plays every line of the machine: on fewer lines the win keeps
// the set's own pay, so the pots, which do not grow with the stake, cannot be
// won at a fraction of the full one. A pot starts at its seed amount and drops
// back to it when paid.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace core {

inline constexpr std::string_view JACKPOT_SET_NAME = "Jackpot";
inline constexpr int JACKPOT_POT_COUNT = 3;
// The match count paid by pot 0; pot i pays FIRST_JACKPOT_MATCHES + i.
inline constexpr int FIRST_JACKPOT_MATCHES = 5;
// What each pot starts at and drops back to when paid, in pot order.
inline constexpr std::array<int, JACKPOT_POT_COUNT> JACKPOT_SEED_AMOUNTS = {1000, 10000, 100000};

// The pot a win of this set with this many matches pays when the spin plays for the pots, or -1 for none.
constexpr int jackpotPotOf(std::string_view setName, int matches) {
    const int pot = matches - FIRST_JACKPOT_MATCHES;
    return setName == JACKPOT_SET_NAME && pot >= 0 && pot < JACKPOT_POT_COUNT ? pot : -1;
}

// Whether a spin on linesPlayed lines of a machine of lineCount lines plays for the pots: every line played.
constexpr bool playsForJackpots(int linesPlayed, std::size_t lineCount) {
    return lineCount > 0 && linesPlayed > 0 && static_cast<std::size_t>(linesPlayed) >= lineCount;
}

}  // namespace core
