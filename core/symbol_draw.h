// The rules by which a reel draws its symbols, in one place for every part
// that draws or predicts draws: the reels, the return simulator and the
// machine checks, so that they agree draw for draw.
//
//   weight  a symbol's weight on a reel is its entry of reelFrequencies when
//           it takes weights per reel, else its entry of symbolFrequencies;
//   accept  a drawn symbol is taken when it is active, is no chain piece above
//           the bottom (a chain enters through its Bottom piece) and, when it
//           has a per-reel cap, stands on the reel fewer times than that cap
//           and, when it has a total cap as well, on all reels fewer times
//           than that;
//   draw    a point from 1 to the sum of the weights names the first symbol
//           whose running total reaches it; a refused symbol, or a point above
//           the sum, is drawn again, up to MOST_REPEATED_DRAWS times in a row;
//           then one point among the accepted symbols alone, by their
//           weights, decides.
//
// A chain that has entered goes on without a draw: after a Mid or Bottom
// piece the reel takes the piece it names (namesNextPiece).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "core/slot_config.h"

namespace core {

// A draw refused this many times in a row stops repeating and picks among the symbols it may take alone, in
// proportion to their weights: the chances repetition gives, in a bounded number of draws however rarely a
// repeat would succeed. Up to this count the draw repeats as it always has, so seeded draws stay the same.
inline constexpr int MOST_REPEATED_DRAWS = 16;

// The limit of a count that has none: more copies than any machine has places.
inline constexpr int NO_LIMIT = std::numeric_limits<int>::max();

// A symbol's caps as limits on its copies: the draw takes it while fewer copies than each limit stand.
struct DrawLimits {
    int onReel = NO_LIMIT;
    int inTotal = NO_LIMIT;

    constexpr bool allow(int copiesOnReel, int copiesInTotal) const {
        return copiesOnReel < onReel && copiesInTotal < inTotal;
    }
};

// What the draw makes of one symbol's properties.
class SymbolDrawRule {
public:
    explicit SymbolDrawRule(const SlotSymbolInfo& info);

    // Whether a draw may take the symbol at all: it is active and no chain piece above the bottom.
    bool entersByDraw() const { return entersByDraw_; }
    // Whether its copies count: it has a per-reel cap (a total cap counts only beside one).
    bool capped() const { return limits_.onReel != NO_LIMIT; }
    const DrawLimits& limits() const { return limits_; }

    // Whether the draw takes the symbol while these copies of it stand on the reel and on all reels.
    bool accepts(int copiesOnReel, int copiesInTotal) const {
        return entersByDraw_ && limits_.allow(copiesOnReel, copiesInTotal);
    }
    // The same for copies that cost a count (callables giving an int): each is counted only when a limit can
    // still refuse the symbol.
    template <typename CountOnReel, typename CountInTotal>
    bool acceptsCounting(CountOnReel countOnReel, CountInTotal countInTotal) const {
        if (!entersByDraw_) return false;
        int onReel = capped() ? countOnReel() : 0;
        int inTotal = limits_.inTotal != NO_LIMIT && limits_.allow(onReel, 0) ? countInTotal() : 0;
        return accepts(onReel, inTotal);
    }

private:
    bool entersByDraw_ = true;
    DrawLimits limits_;
};

// A symbol's properties; past the end of symbolInfo, the defaults the reels give it.
SlotSymbolInfo symbolProperties(const SlotConfig& config, int symbol);
// True for a linked piece in the Mid or Bottom position: one that names the next piece of its chain.
bool namesNextPiece(const SlotSymbolInfo& info);
// The symbol's weight on a reel (key from 0); none when the list it comes from has no entry for it.
std::optional<int> drawWeight(const SlotConfig& config, int symbol, int reelKey);

// The draw's refusals: `attempt` (one draw: a symbol, or a negative value when it was refused) up to
// MOST_REPEATED_DRAWS times, then what `fallback` gives.
template <typename Attempt, typename Fallback>
int repeatDraw(Attempt attempt, Fallback fallback) {
    for (int tries = 0; tries < MOST_REPEATED_DRAWS; ++tries) {
        int symbol = attempt();
        if (symbol >= 0) return symbol;
    }
    return fallback();
}

// The symbol of a 1-based point: the first whose running total reaches it; -1 for a point above the last total.
inline int symbolAtPoint(std::span<const int> runningTotals, int point) {
    auto found = std::lower_bound(runningTotals.begin(), runningTotals.end(), point);
    return found == runningTotals.end() ? -1 : static_cast<int>(found - runningTotals.begin());
}

// The draw among the symbols that `accepts` (a symbol index -> bool) takes, each with the chance its weight gives
// it among them: a point from 1 to their weight, drawn again while it lies above, and the symbol whose part of it
// holds the point. `point(total)` gives 1 to total + 1, as RNGManager::getRandomRange(source, 1, total + 1) does.
// runningTotals[s] is the weight of symbols 0 to s. -1 when no symbol with weight is accepted.
template <typename Point, typename Accepts>
int drawAmongAccepted(std::span<const int> runningTotals, Point point, Accepts accepts) {
    auto weightOf = [runningTotals](std::size_t symbol) {
        return runningTotals[symbol] - (symbol == 0 ? 0 : runningTotals[symbol - 1]);
    };
    int sum = 0;
    for (std::size_t symbol = 0; symbol < runningTotals.size(); ++symbol) {
        if (weightOf(symbol) > 0 && accepts(static_cast<int>(symbol))) sum += weightOf(symbol);
    }
    if (sum == 0) return -1;
    std::uint32_t drawn = 0;
    do {
        drawn = point(sum);
    } while (drawn > static_cast<std::uint32_t>(sum));
    int reached = 0;
    for (std::size_t symbol = 0; symbol < runningTotals.size(); ++symbol) {
        if (weightOf(symbol) <= 0 || !accepts(static_cast<int>(symbol))) continue;
        reached += weightOf(symbol);
        if (static_cast<std::uint32_t>(reached) >= drawn) return static_cast<int>(symbol);
    }
    return -1;
}

// One weighted draw of a reel with its refusals, as the header describes it, over the reel's running totals;
// `point` and `accepts` as for drawAmongAccepted. -1 when no symbol with weight is accepted.
template <typename Point, typename Accepts>
int drawSymbol(std::span<const int> runningTotals, Point point, Accepts accepts) {
    int total = runningTotals.empty() ? 0 : runningTotals.back();
    auto once = [&] {
        std::uint32_t drawn = point(total);
        if (drawn > static_cast<std::uint32_t>(total)) return -1;
        int candidate = symbolAtPoint(runningTotals, static_cast<int>(drawn));
        return candidate >= 0 && accepts(candidate) ? candidate : -1;
    };
    return repeatDraw(once, [&] { return drawAmongAccepted(runningTotals, point, accepts); });
}

}  // namespace core
