#include "theme/affordable_bet.h"

#include <algorithm>

namespace theme {

std::optional<AffordableBet> highestAffordableBet(const std::vector<core::BetsWrapper>& bets, int lineCount,
                                                  long long credits) {
    std::optional<AffordableBet> best;
    long long bestTotal = 0;
    for (std::size_t i = 0; i < bets.size(); ++i) {
        const long long value = bets[i].value;
        if (!bets[i].canBet || value < 1) continue;
        // The most lines this bet per line covers.
        const long long lines = std::min<long long>(lineCount, credits / value);
        if (lines < 1) continue;
        const long long total = value * lines;
        if (!best || total > bestTotal || (total == bestTotal && lines > best->lines)) {
            best = AffordableBet{static_cast<int>(i), static_cast<int>(value), static_cast<int>(lines)};
            bestTotal = total;
        }
    }
    return best;
}

bool coversSmallestBet(const std::vector<core::BetsWrapper>& bets, int lines, long long credits) {
    std::optional<long long> smallest;
    for (const core::BetsWrapper& bet : bets) {
        if (bet.canBet && bet.value >= 1 && (!smallest || bet.value < *smallest)) smallest = bet.value;
    }
    // A machine with no bet to take asks nothing of the balance.
    return !smallest || credits >= *smallest * lines;
}

}  // namespace theme
