// Bounds of the random draw, from the rules the reels draw by.
#include "core/machine_limits.h"

#include <algorithm>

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

}  // namespace

SlotSymbolInfo symbolProperties(const SlotConfig& config, int symbol) {
    auto index = static_cast<std::size_t>(symbol);
    return index < config.symbolInfo.size() ? config.symbolInfo[index] : SlotSymbolInfo{};
}

bool namesNextPiece(const SlotSymbolInfo& info) {
    return info.linked && (info.linkPosition == LinkPosition::Mid || info.linkPosition == LinkPosition::Bottom);
}

int drawWeight(const SlotConfig& config, int symbol, int reelKey) {
    auto index = static_cast<std::size_t>(symbol);
    if (symbolProperties(config, symbol).perReelFrequency) {
        return config.reelFrequencies[index].freq[static_cast<std::size_t>(reelKey)];
    }
    return config.symbolFrequencies[index];
}

// The draw repeats until it picks a symbol that is active, has a weight on the reel, is not a
// Mid or Top chain piece (chains enter through their Bottom piece) and is below its caps. A draw
// is made while the reel holds reelHeight - 1 other symbols, so it always finds such a symbol
// when one of them has no per-reel cap, or when their per-reel caps add up to reelHeight or
// more: the reel cannot hold a full cap of each. A total cap can be used up by the other reels,
// so a symbol with one counts only when the cap reaches every place of every reel
// (numberOfReels * reelHeight) and so can never be met during a draw.
bool canAlwaysDraw(const SlotConfig& config, int symbolCount, int reelKey) {
    long long room = 0;
    long long places = static_cast<long long>(config.numberOfReels) * config.reelHeight;
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        SlotSymbolInfo info = symbolProperties(config, symbol);
        bool enters = !info.linked || info.linkPosition == LinkPosition::Bottom;
        if (!info.active || !enters || drawWeight(config, symbol, reelKey) <= 0) continue;
        if (info.clampPerReel <= 0) return true;
        if (info.clampTotal <= 0 || info.clampTotal >= places) room += info.clampPerReel;
    }
    return room >= config.reelHeight;
}

// Each reel's window holds at most its rows, and at most the per-reel caps of the set's symbols
// added up; all reels together hold at most their total caps added up. A symbol that a chain
// piece names enters without a draw, so its caps do not hold. Symbols are assumed distinct.
long long largestScatterCount(const SlotConfig& config, int symbolCount, const SetsWrapper& set, int reels) {
    long long rows = config.reelHeight - 2LL * config.reelIndent;
    long long perReel = 0;
    long long total = 0;
    for (int symbol : set.symbols) {
        SlotSymbolInfo info = symbolProperties(config, symbol);
        bool capped = info.clampPerReel >= 1 && !isChainTarget(config, symbolCount, symbol);
        perReel += capped ? info.clampPerReel : rows;
        total += capped && info.clampTotal >= 1 ? info.clampTotal : rows * reels;
    }
    return std::min(std::min(perReel, rows) * reels, total);
}

}  // namespace core
