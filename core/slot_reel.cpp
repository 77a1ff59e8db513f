#include "core/slot_reel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/machine_limits.h"
#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_symbol.h"
#include "core/supplied_result.h"
#include "engine/draw/mesh_filter.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"

namespace core {
namespace {

// The symbols a reel still to stop passes more when anticipation starts.
constexpr int ANTICIPATION_STEPS = 60;
// The largest sum of weights a draw takes: its point is drawn below the sum + 1.
constexpr int LARGEST_TOTAL = std::numeric_limits<int>::max() - 1;

// A weighted draw among the symbols `accepts` lets through, each with the chance its weight gives it among them:
// a point from 1 to their weight, and the symbol whose part of it holds the point. -1 when none has weight.
template <typename Accepts>
int drawAmong(const std::vector<int>& runningTotals, pRNGs source, Accepts accepts) {
    auto weightOf = [&runningTotals](std::size_t symbol) {
        return runningTotals[symbol] - (symbol == 0 ? 0 : runningTotals[symbol - 1]);
    };
    int sum = 0;
    for (std::size_t symbol = 0; symbol < runningTotals.size(); ++symbol) {
        if (weightOf(symbol) > 0 && accepts(static_cast<int>(symbol))) sum += weightOf(symbol);
    }
    if (sum == 0) return -1;
    // Only the Mersenne source gives a point above the range (for its largest output), which is drawn again.
    std::uint32_t point = 0;
    do {
        point = RNGManager::getRandomRange(source, 1, sum + 1);
    } while (point > static_cast<std::uint32_t>(sum));
    int reached = 0;
    for (std::size_t symbol = 0; symbol < runningTotals.size(); ++symbol) {
        if (weightOf(symbol) == 0 || !accepts(static_cast<int>(symbol))) continue;
        reached += weightOf(symbol);
        if (static_cast<std::uint32_t>(reached) >= point) return static_cast<int>(symbol);
    }
    return -1;
}

// A new copy of the symbol's template scaled by the machine, for a machine without pools; nullptr, logged,
// when the symbol has no template.
engine::SceneObject* copySymbolTemplate(const Slot& slot, int index) {
    if (index < 0 || unplaceableSymbol(slot, index)) {
        slot.logConfigError(SlotErrors::MISSING_SYMBOL);
        return nullptr;
    }
    engine::SceneObject& symbol = slot.engine().instantiate(*slot.symbolTemplates[static_cast<std::size_t>(index)]);
    auto* info = symbol.getComponent<SlotSymbol>();
    if (info == nullptr) info = &symbol.addComponent<SlotSymbol>();
    info->symbolIndex = index;
    symbol.transform().setLocalScale(
        engine::Vec3::scale(symbol.transform().localScale(), slot.object().transform().localScale()));
    return &symbol;
}

}  // namespace

engine::Event<int> SlotReel::OnReelDoneSpinning;

SlotReel::SlotReel() { expose<&SlotReel::checkScatterLanded>("checkScatterLanded"); }

// Set-up runs once, when the reel is first active, rather than each time it is enabled: a machine that is
// disabled and enabled again keeps the column standing on each reel instead of stacking a second one on it.
void SlotReel::onCreated() {
    engine::SceneObject* parent = object().parent();
    slot = parent != nullptr ? parent->getComponent<Slot>() : nullptr;
    if (slot == nullptr) return;
    if (slot->symbolTemplates.empty()) {
        slot->logConfigError(SlotErrors::NO_SYMBOLS);
        return;
    }
    cacheSymbolFrequency();
    if (slot->symbolTemplates.front() == nullptr) return;
    measureSymbols();
}

void SlotReel::measureSymbols() {
    engine::SceneObject& first = *slot->symbolTemplates.front();
    engine::Vec3 machineScale = slot->object().transform().localScale();
    engine::Vec3 copyScale = engine::Vec3::scale(first.transform().localScale(), machineScale);
    auto* sprite = first.getComponent<engine::SpriteRenderer>();
    auto* mesh = first.getComponent<engine::MeshFilter>();
    if (sprite != nullptr && sprite->sprite != nullptr) {
        engine::Vec3 size = sprite->sprite->bounds().size();
        symbolHeight = size.y * copyScale.y;
        symbolWidth = size.x * copyScale.x;
    } else if (mesh != nullptr && mesh->mesh != nullptr) {
        engine::Vec3 size = mesh->bounds().size();
        symbolHeight = size.y * machineScale.y;
        symbolWidth = size.x * machineScale.x;
    } else {
        slot->logConfigError(SlotErrors::MISSING_RENDERER);
        return;
    }
    reelPadding = symbolWidth * slot->horizontalReelPaddingPercent / 100.0F;
    symbolPadding = symbolHeight * slot->verticalSymbolPaddingPercent / 100.0F;
    auto rowsAbove = static_cast<float>(slot->reelHeight / 2);
    auto reelsLeft = static_cast<float>(slot->numberOfReels / 2);
    engine::Vec3 machine = slot->object().transform().position();
    heightOffset = symbolHeight * rowsAbove + symbolPadding * rowsAbove - machine.y;
    widthOffset = symbolWidth * reelsLeft + reelPadding * reelsLeft - machine.x;
    createReelSymbols();
}

void SlotReel::createReelSymbols() {
    engine::Vec3 position = transform().position();
    auto before = static_cast<float>(reelIndex - 1);
    position.x = reelPadding * before + symbolWidth * before - widthOffset;
    transform().setPosition(position);
    for (int k = 0; k < slot->reelHeight; ++k) createSymbol(k);
}

void SlotReel::cacheSymbolFrequency() {
    cumulativeFrequencyList.clear();
    totalFrequency = 0;
    bool saturated = false;
    std::size_t symbolCount = std::min(slot->symbolFrequencies.size(), slot->symbolTemplates.size());
    for (std::size_t i = 0; i < symbolCount; ++i) {
        while (slot->symbolInfo.size() <= i) slot->symbolInfo.emplace_back();
        int weight = 0;
        // A symbol without a template keeps its place in the table with no chance.
        if (slot->symbolTemplates[i] != nullptr) {
            if (slot->symbolInfo[i].perReelFrequency) {
                const std::vector<int>* perReel = i < slot->reelFrequencies.size() ? &slot->reelFrequencies[i].freq : nullptr;
                auto key = static_cast<std::size_t>(reelIndex - 1);
                weight = perReel != nullptr && key < perReel->size() ? (*perReel)[key] : 0;
            } else {
                weight = slot->symbolFrequencies[i];
            }
        }
        weight = std::max(weight, 0);
        // Weights past the largest sum a draw takes get no chance, rather than wrapping the running totals.
        if (weight > LARGEST_TOTAL - totalFrequency) {
            weight = LARGEST_TOTAL - totalFrequency;
            if (!saturated) {
                slot->logConfigError("The weights on reel " + std::to_string(reelIndex) + " add up to more than " +
                                     std::to_string(LARGEST_TOTAL) + "; symbol " + std::to_string(i) +
                                     " and the symbols after it get only what is left of that");
            }
            saturated = true;
        }
        totalFrequency += weight;
        cumulativeFrequencyList.push_back(totalFrequency);
    }
}

int SlotReel::getSymbolCountCurrentlyOnReel(int index) const {
    return static_cast<int>(std::count_if(symbols.begin(), symbols.end(), [index](engine::SceneObject* symbol) {
        auto* info = symbol->getComponent<SlotSymbol>();
        return info != nullptr && info->symbolIndex == index;
    }));
}

bool SlotReel::canDraw(int index) const {
    const SlotSymbolInfo& info = slot->symbolInfo[static_cast<std::size_t>(index)];
    if (!info.active) return false;
    if (info.clampPerReel >= 1) {
        if (getSymbolCountCurrentlyOnReel(index) >= info.clampPerReel) return false;
        if (info.clampTotal >= 1 && slot->getSymbolCountCurrentlyTotal(index) >= info.clampTotal) return false;
    }
    // A chain enters only through its bottom piece.
    return !(info.linked && info.linkPosition != LinkPosition::Bottom);
}

int SlotReel::getSymbol() {
    auto symbolCount = static_cast<int>(slot->symbolInfo.size());
    if (lastSelected >= 0 && lastSelected < symbolCount) {
        const SlotSymbolInfo& last = slot->symbolInfo[static_cast<std::size_t>(lastSelected)];
        if (last.linked && last.linkPosition != LinkPosition::Top) {
            if (last.link >= 1 && last.link < symbolCount) {
                lastSelected = last.link;
                return lastSelected;
            }
            slot->logConfigError("A linked symbol in the middle or at the bottom of its chain names no next piece; "
                                 "drawing at random instead");
        }
    }
    // Repeats keep their draws for every machine on which one of the first few succeeds.
    for (int attempt = 0; attempt < MOST_REPEATED_DRAWS; ++attempt) {
        auto point = static_cast<int>(RNGManager::getRandomRange(slot->activeRNG, 1, totalFrequency + 1));
        auto found = std::lower_bound(cumulativeFrequencyList.begin(), cumulativeFrequencyList.end(), point);
        // A point above the last running total is drawn again.
        if (found == cumulativeFrequencyList.end()) continue;
        auto candidate = static_cast<int>(found - cumulativeFrequencyList.begin());
        if (!canDraw(candidate)) continue;
        lastSelected = candidate;
        return candidate;
    }
    lastSelected = drawAmongAcceptable();
    return lastSelected;
}

int SlotReel::drawAmongAcceptable() {
    int symbol = drawAmong(cumulativeFrequencyList, slot->activeRNG, [this](int index) { return canDraw(index); });
    return symbol >= 0 ? symbol : drawWithoutAcceptable();
}

// No check accepts such a machine. The reel still fills its rows: with the caps set aside, else with any symbol
// that has weight, else with symbol 0.
int SlotReel::drawWithoutAcceptable() {
    if (!reportedNothingToDraw_) {
        slot->logConfigError("Reel " + std::to_string(reelIndex) +
                             " has no symbol it may draw: every symbol is inactive, weightless, at its cap or a chain "
                             "piece above the bottom; it takes a symbol past its caps instead, or any with weight");
        reportedNothingToDraw_ = true;
    }
    auto uncapped = [this](int index) {
        const SlotSymbolInfo& info = slot->symbolInfo[static_cast<std::size_t>(index)];
        return info.active && !(info.linked && info.linkPosition != LinkPosition::Bottom);
    };
    int symbol = drawAmong(cumulativeFrequencyList, slot->activeRNG, uncapped);
    if (symbol < 0) symbol = drawAmong(cumulativeFrequencyList, slot->activeRNG, [](int) { return true; });
    return std::max(symbol, 0);
}

int SlotReel::suppliedSymbol() const {
    int count = symbolsSpinRemaining;
    if (!slot->useSuppliedResult || count < slot->reelIndent || count >= slot->reelHeight - slot->reelIndent) {
        return -1;
    }
    auto key = static_cast<std::size_t>(reelIndex - 1);
    auto row = static_cast<std::size_t>(count - slot->reelIndent);
    if (key >= slot->suppliedResult.size() || row >= slot->suppliedResult[key].size()) return -1;
    int index = slot->suppliedResult[key][row];
    // An entry that names no symbol with a template leaves its place to the draw, so the reel keeps every row.
    if (auto why = unplaceableSymbol(*slot, index)) {
        slot->logError("Supplied " + suppliedPlace(key, row) + " (reel " + std::to_string(reelIndex) + ", window row " +
                       std::to_string(row) + "): " + *why + "; that place is drawn at random");
        return -1;
    }
    return index;
}

void SlotReel::createSymbol(int slotIndex) {
    int index = suppliedSymbol();
    if (index < 0) index = getSymbol();
    engine::SceneObject* symbol = slot->usePool ? getFromPool(index) : copySymbolTemplate(*slot, index);
    // Either way the reason has been logged once.
    if (symbol == nullptr) return;
    symbol->setParent(&object(), engine::KeepWorld::yes);
    if (symbol->getComponent<engine::SpriteRenderer>() != nullptr || symbol->getComponent<engine::MeshFilter>() != nullptr) {
        engine::Vec3 center = slot->reelCenter->transform().position();
        auto row = static_cast<float>(slotIndex);
        float y = center.y + symbolHeight * row - transform().position().y - heightOffset + symbolPadding * row;
        symbol->transform().setLocalPosition({center.x, y, 0});
    }
    symbols.insert(symbols.begin(), symbol);
}

void SlotReel::step(float distance, float duration) {
    engine().tweens().moveY(object(), -distance, duration, engine::Ease::linear, [this] { OnNextSymbol(); });
}

void SlotReel::spinReel(float spinTime) {
    retatchBackgrounds();
    cacheSymbolFrequency();
    snapped = false;
    stopped = false;
    speed = slot->spinningSpeed;
    symbolsSpinRemaining = static_cast<int>(spinTime / speed);
    // The first step moves by the symbol height alone, without the row gap.
    step(symbolHeight, speed);
}

void SlotReel::snapReel() {
    if (snapped || slot->waitingForResult) return;
    snapped = true;
    // With a supplied result every window row must still receive its symbol.
    symbolsSpinRemaining = slot->useSuppliedResult ? slot->reelHeight - slot->reelIndent : 1;
}

engine::SceneObject* SlotReel::getFromPool(int symbolIndex) { return slot->getSymbolFromPool(symbolIndex); }

void SlotReel::returnToPool() { slot->returnSymbolToPool(symbols.back()); }

void SlotReel::dropBottomSymbol() {
    if (slot->usePool) {
        returnToPool();
    } else {
        engine().destroy(*symbols.back());
    }
    symbols.pop_back();
}

void SlotReel::OnNextSymbol() {
    if (symbols.empty()) {
        slot->logConfigError(SlotErrors::NO_SYMBOLS);
        return;
    }
    dropBottomSymbol();
    createSymbol(slot->reelHeight - 1);
    --symbolsSpinRemaining;
    if (symbolsSpinRemaining == 0) stopped = true;
    if (slot->waitingForResult) {
        stopped = false;
        symbolsSpinRemaining = slot->reelHeight;
    }
    float pitch = symbolHeight + symbolPadding;
    if (!stopped) {
        step(pitch, anticipation ? speed * 0.5F : speed);
        return;
    }
    engine().tweens().moveY(object(), -pitch, slot->easeOutTime, slot->reelEase, [this] { OnReelStopped(); });
    invoke("checkScatterLanded", slot->easeOutTime * 0.5F);
    slot->reelLanded(reelIndex);
}

void SlotReel::OnReelStopped() {
    if (!symbols.empty()) dropBottomSymbol();
    createSymbol(slot->reelHeight - 1);
    OnReelDoneSpinning.raise(reelIndex);
    detatchBackgrounds();
    inlineScatterCalc();
    auto self = slot->reels.find(reelIndex - 1);
    if (self != slot->reels.end()) self->second->anticipation = false;
}

void SlotReel::checkScatterLanded() {
    for (const SetsWrapper& set : slot->symbolSets) {
        if (set.typeofSet != SetsType::scatter) continue;
        for (int symbolIndex : set.symbols) {
            int first = std::max(slot->reelIndent - 1, 0);
            int end = std::min(slot->reelHeight - slot->reelIndent - 1, static_cast<int>(symbols.size()));
            for (int j = first; j < end; ++j) {
                engine::SceneObject* symbol = symbols[static_cast<std::size_t>(j)];
                auto* info = symbol->getComponent<SlotSymbol>();
                if (info != nullptr && info->symbolIndex == symbolIndex) {
                    slot->scatterSymbolLanded(symbol, set.scatterCount + 1);
                }
            }
        }
    }
}

void SlotReel::inlineScatterCalc() {
    for (std::size_t set = 0; set < slot->symbolSets.size(); ++set) {
        SetsWrapper& scatter = slot->symbolSets[set];
        if (scatter.typeofSet != SetsType::scatter) continue;
        SlotScatterHitData hit(reelIndex);
        for (int symbolIndex : scatter.symbols) {
            for (int row = slot->reelIndent; row < slot->reelHeight - slot->reelIndent; ++row) {
                if (static_cast<std::size_t>(row) >= symbols.size()) break;
                engine::SceneObject* symbol = symbols[static_cast<std::size_t>(row)];
                auto* info = symbol->getComponent<SlotSymbol>();
                if (info == nullptr || info->symbolIndex != symbolIndex) continue;
                scatter.scatterCount += 1;
                hit.hits = scatter.scatterCount;
                hit.setType = SetsType::scatter;
                hit.setIndex = static_cast<int>(set);
                hit.setName = set < slot->symbolSetNames.size() ? slot->symbolSetNames[set] : std::string();
                hit.symbol = symbol;
                slot->scatterSymbolHit(hit);
            }
        }
        startAnticipation(scatter, set, hit);
    }
}

void SlotReel::startAnticipation(const SetsWrapper& scatter, std::size_t set, const SlotScatterHitData& hit) {
    int count = scatter.scatterCount;
    if (count < 1 || count >= slot->numberOfReels || reelIndex >= slot->numberOfReels) return;
    const std::vector<bool>& anticipate = slot->setPays[set].anticipate;
    if (static_cast<std::size_t>(count) > anticipate.size() || !anticipate[static_cast<std::size_t>(count - 1)]) return;
    auto next = slot->reels.find(reelIndex);
    if (next != slot->reels.end()) next->second->anticipation = true;
    // Every reel still to stop passes 60 more symbols first.
    for (int key = reelIndex; key < slot->numberOfReels; ++key) {
        auto later = slot->reels.find(key);
        if (later == slot->reels.end()) continue;
        later->second->symbolsSpinRemaining += ANTICIPATION_STEPS;
        slot->anticipationScatterBegin(hit);
    }
}

void SlotReel::detatchBackgrounds() {
    for (engine::SceneObject* symbol : symbols) {
        while (symbol->childCount() > 0) {
            engine::SceneObject& background = symbol->child(0);
            symbolsChildren.push_back(&background);
            symbolsParents.push_back(symbol);
            background.setParent(symbol->parent(), engine::KeepWorld::yes);
        }
    }
}

void SlotReel::retatchBackgrounds() {
    for (std::size_t i = 0; i < symbolsChildren.size(); ++i) {
        symbolsChildren[i]->setParent(symbolsParents[i], engine::KeepWorld::yes);
    }
    symbolsChildren.clear();
    symbolsParents.clear();
}

}  // namespace core
