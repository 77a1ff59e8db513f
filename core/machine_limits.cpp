// Bounds of the random draw, from the rules the reels draw by.
#include "core/machine_limits.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace core {
namespace {

// True when a Mid or Bottom piece names the symbol: it then enters after that piece, without a draw.
bool isChainTarget(const SlotConfig& config, int symbolCount, int symbol) {
    for (int piece = 0; piece < symbolCount; ++piece) {
        SlotSymbolInfo info = symbolProperties(config, piece);
        if (namesNextPiece(info) && info.link == symbol) return true;
    }
    return false;
}

// The weight as the checked lists give it: one entry for every symbol, and for every reel where asked.
long long weightOf(const SlotConfig& config, int symbol, int reelKey) {
    return drawWeight(config, symbol, reelKey).value_or(0);
}

}  // namespace

std::string text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The draw repeats until it picks a symbol with a weight on the reel that its SymbolDrawRule accepts. A draw
// is made while the reel holds reelHeight - 1 other symbols, so it always finds such a symbol
// when one of them has no per-reel cap, or when their per-reel caps add up to reelHeight or
// more: the reel cannot hold a full cap of each. A total cap can be used up by the other reels,
// so a symbol with one counts only when the cap reaches every place of every reel
// (numberOfReels * reelHeight) and so can never be met during a draw.
bool canAlwaysDraw(const SlotConfig& config, int symbolCount, int reelKey) {
    long long room = 0;
    long long places = static_cast<long long>(config.numberOfReels) * config.reelHeight;
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        SymbolDrawRule rule(symbolProperties(config, symbol));
        if (!rule.entersByDraw() || weightOf(config, symbol, reelKey) <= 0) continue;
        if (!rule.capped()) return true;
        if (rule.limits().inTotal >= places) room += rule.limits().onReel;
    }
    return room >= config.reelHeight;
}

long long reelWeight(const SlotConfig& config, int symbolCount, int reelKey) {
    long long sum = 0;
    for (int symbol = 0; symbol < symbolCount; ++symbol) sum += weightOf(config, symbol, reelKey);
    return sum;
}

// A draw is made while the reel holds reelHeight - 1 other symbols. Those places refuse a symbol with a per-reel
// cap c once c of them hold it, or once they hold enough copies for the total cap beside the most the other reels
// can hold; a total cap the other reels can use up alone refuses the symbol without any place of this reel. The
// least weight left is the weight of the symbols a draw may ever take, less the most weight the places can refuse:
// a knapsack over the places, each capped symbol costing the copies that refuse it. Total caps are taken one at a
// time, as though the other reels could use up all of them at once, so the bound errs on the low side.
long long leastDrawableWeight(const SlotConfig& config, int symbolCount, int reelKey) {
    int places = std::max(config.reelHeight - 1, 0);
    long long otherReelsHold = static_cast<long long>(config.numberOfReels - 1);
    long long drawable = 0;
    long long refusedByOthers = 0;
    // mostRefused[p]: the most weight that p places of the reel can refuse.
    std::vector<long long> mostRefused(static_cast<std::size_t>(places) + 1, 0);
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        SymbolDrawRule rule(symbolProperties(config, symbol));
        long long weight = weightOf(config, symbol, reelKey);
        if (!rule.entersByDraw() || weight <= 0) continue;
        drawable += weight;
        if (!rule.capped()) continue;
        const DrawLimits& caps = rule.limits();
        long long copies = caps.onReel;
        if (caps.inTotal != NO_LIMIT) {
            long long elsewhere = otherReelsHold * std::min(caps.onReel, config.reelHeight);
            copies = std::min(copies, std::max(caps.inTotal - elsewhere, 0LL));
        }
        if (copies == 0) {
            refusedByOthers += weight;
            continue;
        }
        for (long long used = places; used >= copies; --used) {
            auto at = static_cast<std::size_t>(used);
            mostRefused[at] = std::max(mostRefused[at], mostRefused[at - static_cast<std::size_t>(copies)] + weight);
        }
    }
    return std::max(drawable - refusedByOthers - mostRefused.back(), 0LL);
}

// Each reel's window holds at most its rows, and at most the per-reel caps of the set's symbols
// added up; all reels together hold at most their total caps added up. A symbol that a chain
// piece names enters without a draw, so its caps do not hold. Symbols are assumed distinct.
long long largestScatterCount(const SlotConfig& config, int symbolCount, const SetsWrapper& set, int reels) {
    long long rows = config.reelHeight - 2LL * config.reelIndent;
    long long perReel = 0;
    long long total = 0;
    for (int symbol : set.symbols) {
        DrawLimits caps = SymbolDrawRule(symbolProperties(config, symbol)).limits();
        if (isChainTarget(config, symbolCount, symbol)) caps = DrawLimits{};
        perReel += caps.onReel != NO_LIMIT ? caps.onReel : rows;
        total += caps.inTotal != NO_LIMIT ? caps.inTotal : rows * reels;
    }
    return std::min(std::min(perReel, rows) * reels, total);
}

}  // namespace core
