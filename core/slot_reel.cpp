#include "core/slot_reel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/slot.h"
#include "core/slot_symbol.h"
#include "core/supplied_result.h"
#include "core/symbol_draw.h"
#include "engine/draw/mesh_filter.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/tween/tween_runner.h"

namespace core {
namespace {

// The symbols a reel still to stop passes more when anticipation starts: at the usual step of 0.033 seconds,
// halved while anticipating, about one second more for the player to watch for the scatter that completes the count.
constexpr int ANTICIPATION_STEPS = 60;
// While anticipating, a reel's step takes this share of its usual time: its extra symbols race by instead of
// stalling the spin.
constexpr float ANTICIPATION_STEP_SHARE = 0.5F;
// The scatter symbols about to land are reported this far into the final step, as they come into their rows,
// so the theme's landing effect plays while the reel settles rather than after it has come to rest.
constexpr float SCATTER_LANDED_SHARE = 0.5F;
// The largest sum of weights a draw takes: its point is drawn below the sum + 1.
constexpr int LARGEST_TOTAL = std::numeric_limits<int>::max() - 1;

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
    // The machine stands at the centre of its reels: half the rows lie above it, half the reels to its left.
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
        // A symbol without a template keeps its place in the table with no chance.
        int weight =
            slot->symbolTemplates[i] != nullptr ? drawWeight(*slot, static_cast<int>(i), reelIndex - 1).value_or(0) : 0;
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
    SymbolDrawRule rule(slot->symbolInfo[static_cast<std::size_t>(index)]);
    return rule.acceptsCounting([&] { return getSymbolCountCurrentlyOnReel(index); },
                                [&] { return slot->getSymbolCountCurrentlyTotal(index); });
}

std::uint32_t SlotReel::drawPoint(int total) const {
    if (total < 1) return 1;
    return slot->presentationRandom.NextUInt32(1, static_cast<std::uint32_t>(total) + 1);
}

int SlotReel::getSymbol() {
    auto symbolCount = static_cast<int>(slot->symbolInfo.size());
    if (lastSelected >= 0 && lastSelected < symbolCount) {
        const SlotSymbolInfo& last = slot->symbolInfo[static_cast<std::size_t>(lastSelected)];
        if (namesNextPiece(last)) {
            if (last.link >= 1 && last.link < symbolCount) {
                lastSelected = last.link;
                return lastSelected;
            }
            slot->logConfigError(
                "A linked symbol in the middle or at the bottom of its chain names no next piece; "
                "drawing at random instead");
        }
    }
    int symbol = drawSymbol(
        cumulativeFrequencyList, [this](int total) { return drawPoint(total); },
        [this](int index) { return canDraw(index); });
    lastSelected = symbol >= 0 ? symbol : drawWithoutAcceptable();
    return lastSelected;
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
    auto point = [this](int total) { return drawPoint(total); };
    auto uncapped = [this](int index) {
        return SymbolDrawRule(slot->symbolInfo[static_cast<std::size_t>(index)]).entersByDraw();
    };
    int symbol = drawAmongAccepted(cumulativeFrequencyList, point, uncapped);
    if (symbol < 0) symbol = drawAmongAccepted(cumulativeFrequencyList, point, [](int) { return true; });
    return std::max(symbol, 0);
}

int SlotReel::outcomeSymbol() const {
    const int row = symbolsSpinRemaining;
    auto key = static_cast<std::size_t>(reelIndex - 1);
    if (row < 0 || key >= slot->spinOutcome.size()) return -1;
    const std::vector<int>& column = slot->spinOutcome[key];
    return static_cast<std::size_t>(row) < column.size() ? column[static_cast<std::size_t>(row)] : -1;
}

void SlotReel::createSymbol(int slotIndex) {
    int index = outcomeSymbol();
    if (index < 0) index = getSymbol();
    engine::SceneObject* symbol = slot->usePool ? getFromPool(index) : copySymbolTemplate(*slot, index);
    // Either way the reason has been logged once.
    if (symbol == nullptr) return;
    symbol->setParent(&object(), engine::KeepWorld::yes);
    if (symbol->getComponent<engine::SpriteRenderer>() != nullptr ||
        symbol->getComponent<engine::MeshFilter>() != nullptr) {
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
    // However short the spin, every row of the column passes, so the reel lands the whole outcome.
    const int lastRow = slot->reelHeight - 1;
    if (symbolsSpinRemaining > 0 && symbolsSpinRemaining < lastRow) symbolsSpinRemaining = lastRow;
    // The first step moves by the symbol height alone, without the row gap.
    step(symbolHeight, speed);
}

void SlotReel::snapReel() {
    // A reel in its final step, or at rest, has its column in place.
    if (snapped || stopped || slot->waitingForResult) return;
    snapped = true;
    // Every row of the column still to come must pass to land the outcome; rows already placed stay.
    const int lastRow = std::max(slot->reelHeight - 1, 1);
    if (symbolsSpinRemaining < 1 || symbolsSpinRemaining > lastRow) symbolsSpinRemaining = lastRow;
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
    // A reel held for a result keeps a full column of steps ahead: once the result comes, every row of it
    // still passes, so the supplied symbols enter on the way to the stop.
    if (slot->waitingForResult) {
        stopped = false;
        symbolsSpinRemaining = slot->reelHeight;
    }
    float pitch = symbolHeight + symbolPadding;
    if (!stopped) {
        step(pitch, anticipation ? speed * ANTICIPATION_STEP_SHARE : speed);
        return;
    }
    engine::TweenRunner& tweens = engine().tweens();
    tweens.moveY(object(), -pitch, slot->easeOutTime, slot->reelEase, [this] { OnReelStopped(); });
    // Timed with the steps rather than as a delayed call: after a long frame that holds both the half way point and
    // the end of the final step, the scatters are still reported before the last drop moves them.
    tweens.after(
        slot->easeOutTime * SCATTER_LANDED_SHARE, [this] { checkScatterLanded(); }, &lifetime());
    slot->reelLanded(reelIndex);
}

void SlotReel::OnReelStopped() {
    if (!symbols.empty()) dropBottomSymbol();
    // The last symbol to enter is the top row of the outcome.
    symbolsSpinRemaining = 0;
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
            // The final step has yet to drop its bottom symbol and take a new top one, which moves every symbol
            // one place down the list: the window's rows stand one place above where they will land.
            int first = std::max(slot->reelIndent - 1, 0);
            int end = std::min(slot->reelHeight - slot->reelIndent - 1, static_cast<int>(symbols.size()));
            for (int j = first; j < end; ++j) {
                engine::SceneObject* symbol = symbols[static_cast<std::size_t>(j)];
                auto* info = symbol->getComponent<SlotSymbol>();
                if (info != nullptr && info->symbolIndex == symbolIndex) {
                    // The set's count with this reel's first symbol, before the reel's own tally adds them.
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
    for (int key = reelIndex; key < slot->numberOfReels; ++key) {
        auto later = slot->reels.find(key);
        if (later == slot->reels.end()) continue;
        // A reel already in its final step cannot turn longer: its column is in place.
        if (!later->second->stopped) later->second->symbolsSpinRemaining += ANTICIPATION_STEPS;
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
