#include "theme/win_tier.h"

namespace theme {

WinTier winTierFor(int win, int totalBet) {
    if (totalBet <= 0) return WinTier::none;
    // In 64 bits: the largest bet times fifty does not fit an int.
    const long long bet = totalBet;
    if (win >= bet * EPIC_TIMES_BET) return WinTier::epic;
    if (win >= bet * MEGA_TIMES_BET) return WinTier::mega;
    if (win >= bet * BIG_TIMES_BET) return WinTier::big;
    return WinTier::none;
}

std::string_view toString(WinTier tier) {
    switch (tier) {
        case WinTier::big:
            return "BIG";
        case WinTier::mega:
            return "MEGA";
        case WinTier::epic:
            return "EPIC";
        case WinTier::jackpot:
            return "JACKPOT";
        case WinTier::none:
            break;
    }
    return "";
}

}  // namespace theme
