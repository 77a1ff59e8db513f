// WinTier: how big a spin's win is against the total bet it was played at,
// the measure the win celebrations, their sounds and the trace share.
//
// A win of at least BIG_TIMES_BET times the total bet is BIG, from
// MEGA_TIMES_BET times MEGA and from EPIC_TIMES_BET times EPIC; anything less
// (or a spin with no bet) is no tier. A spin that pays a jackpot pot is
// celebrated as JACKPOT whatever its size: the caller knows a pot was paid,
// this rule does not.
#pragma once

#include <string_view>

namespace theme {

enum class WinTier { none, big, mega, epic, jackpot };

inline constexpr int BIG_TIMES_BET = 10;
inline constexpr int MEGA_TIMES_BET = 25;
inline constexpr int EPIC_TIMES_BET = 50;

// The tier of a win against the spin's total bet; never jackpot.
WinTier winTierFor(int win, int totalBet);

// The tier's name as the trace and the banner show it: "BIG", "MEGA", "EPIC", "JACKPOT"; "" for none.
std::string_view toString(WinTier tier);

}  // namespace theme
