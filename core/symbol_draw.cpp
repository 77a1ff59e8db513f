// What the draw makes of a symbol's properties and weights.
#include "core/symbol_draw.h"

namespace core {

SymbolDrawRule::SymbolDrawRule(const SlotSymbolInfo& info)
    : entersByDraw_(info.active && !(info.linked && info.linkPosition != LinkPosition::Bottom)) {
    if (info.clampPerReel < 1) return;
    limits_.onReel = info.clampPerReel;
    if (info.clampTotal >= 1) limits_.inTotal = info.clampTotal;
}

SlotSymbolInfo symbolProperties(const SlotConfig& config, int symbol) {
    auto index = static_cast<std::size_t>(symbol);
    return index < config.symbolInfo.size() ? config.symbolInfo[index] : SlotSymbolInfo{};
}

bool namesNextPiece(const SlotSymbolInfo& info) {
    return info.linked && (info.linkPosition == LinkPosition::Mid || info.linkPosition == LinkPosition::Bottom);
}

// Looks the properties up in place: the reels ask at the start of every spin, which must not allocate.
std::optional<int> drawWeight(const SlotConfig& config, int symbol, int reelKey) {
    auto index = static_cast<std::size_t>(symbol);
    bool perReel = index < config.symbolInfo.size() && config.symbolInfo[index].perReelFrequency;
    if (!perReel) {
        if (index >= config.symbolFrequencies.size()) return std::nullopt;
        return config.symbolFrequencies[index];
    }
    auto key = static_cast<std::size_t>(reelKey);
    if (index >= config.reelFrequencies.size() || key >= config.reelFrequencies[index].freq.size()) {
        return std::nullopt;
    }
    return config.reelFrequencies[index].freq[key];
}

}  // namespace core
