#include "wins/slot_compute.h"

#include <algorithm>
#include <string>

#include "core/line_pay.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "core/slot_symbol.h"
#include "engine/base/saturating.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_case.h"

namespace wins {
namespace {

// The readouts' own words are English, so they take English case rules; set names in other
// languages upper-case letter by letter, accents included ("étoiles" reads "ÉTOILES").
constexpr std::string_view READOUT_CULTURE = "en-US";

std::string upperCase(std::string_view text) { return engine::toUpperCase(text, READOUT_CULTURE); }

}  // namespace

int symbolIndexOf(const engine::SceneObject* symbol) {
    const auto* info = symbol != nullptr ? symbol->getComponent<core::SlotSymbol>() : nullptr;
    return info != nullptr ? info->symbolIndex : -1;
}

void SlotCompute::onStarted() { slot = getComponent<core::Slot>(); }

// Looks the controller up on first use, so an evaluation also works before onStarted has run. The
// result is dereferenced unchecked, so the component must sit beside a Slot.
core::Slot& SlotCompute::machine() {
    if (slot == nullptr) slot = getComponent<core::Slot>();
    return *slot;
}

// Both grid vectors share one layout: a cell is key * gridRows_ + row. With 3 rows, row 1 of reel
// 2 is cell 7.
void SlotCompute::readGrid() {
    core::Slot& machine = this->machine();
    gridRows_ = machine.reelHeight;
    // A negative reel count or height is taken as 0, because a negative product cast to size_t
    // would ask for an enormous grid.
    auto cells = static_cast<std::size_t>(std::max(machine.numberOfReels, 0) * std::max(gridRows_, 0));
    // Resetting the whole grid matters: cells that a missing or short reel does not fill must read
    // as empty, not as the previous spin's symbols.
    gridObjects_.assign(cells, nullptr);
    gridIndices_.assign(cells, -1);
    for (const auto& [key, reel] : machine.reels) {
        // A key outside the reel count has no cells in the grid, and writing it would run past the
        // vectors.
        if (key < 0 || key >= machine.numberOfReels) continue;
        for (int row = 0; row < gridRows_ && static_cast<std::size_t>(row) < reel->symbols.size(); ++row) {
            auto cell = static_cast<std::size_t>(key * gridRows_ + row);
            gridObjects_[cell] = reel->symbols[static_cast<std::size_t>(row)];
            gridIndices_[cell] = symbolIndexOf(gridObjects_[cell]);
        }
    }
}

engine::SceneObject* SlotCompute::symbolAt(int reelKey, int row) const {
    // The row is checked by itself because the cell check cannot catch it: with 3 rows, row 3 of
    // reel 0 would be cell 3, which is row 0 of reel 1.
    if (reelKey < 0 || row < 0 || row >= gridRows_) return nullptr;
    auto cell = static_cast<std::size_t>(reelKey * gridRows_ + row);
    return cell < gridObjects_.size() ? gridObjects_[cell] : nullptr;
}

int SlotCompute::indexAt(int reelKey, int row) const {
    if (reelKey < 0 || row < 0 || row >= gridRows_) return -1;
    auto cell = static_cast<std::size_t>(reelKey * gridRows_ + row);
    return cell < gridIndices_.size() ? gridIndices_[cell] : -1;
}

bool SlotCompute::isWild(int symbolIndex) const {
    return symbolIndex >= 0 && static_cast<std::size_t>(symbolIndex) < slot->symbolInfo.size() &&
           slot->symbolInfo[static_cast<std::size_t>(symbolIndex)].isWild;
}

bool SlotCompute::matchesSet(int symbolIndex, const core::SetsWrapper& set) const {
    return core::matchesOnLine(set, symbolIndex, isWild(symbolIndex));
}

int SlotCompute::betPerLine() const { return slot->stakeInPlay().betPerLine; }

// The two totals part when a handler changes the pay. If a record of 50 is raised to 100 by a
// handler, totalWon grows by 50 and totalWonAdjusted by 100.
void SlotCompute::announce(std::shared_ptr<SlotWinData> record) {
    lineResultData.push_back(std::move(record));
    // Pays of huge machines are held at the largest int rather than wrapping to a loss.
    slotWinSpin.totalWon = engine::saturatingAdd(slotWinSpin.totalWon, lineResultData.back()->paid);
    // The handler gets a plain pointer; lineResultData shares ownership of the record, which keeps
    // it alive during the call.
    slot->computedWinLine(lineResultData.back().get());
    // Read again: a handler may have changed the pay.
    slotWinSpin.totalWonAdjusted = engine::saturatingAdd(slotWinSpin.totalWonAdjusted, lineResultData.back()->paid);
}

SlotWinSpin SlotCompute::calculateAllLinesWins() {
    core::Slot& machine = this->machine();
    lineResultData.clear();
    slotWinSpin = {};
    auto linesPlayed = [&] { return machine.stakeInPlay().linesPlayed; };
    // Playing more lines than are defined refuses the whole spin with an empty result, since
    // payForLine indexes machine.lines without a range check.
    if (machine.lines.empty() || linesPlayed() > static_cast<int>(machine.lines.size())) {
        machine.logConfigError(core::SlotErrors::NO_LINES);
        return slotWinSpin;
    }
    readGrid();
    // The number of played lines is read again before each line.
    for (int line = 0; line < linesPlayed(); ++line) payForLine(line);
    scatterPays();
    linkedSymbols();
    return slotWinSpin;
}

// The caller must pass a valid index into machine.lines. The win is added to the current totals,
// so repeating the call for one line counts it again.
int SlotCompute::calculatePayForLine(int lineNumber) {
    readGrid();
    return payForLine(lineNumber);
}

void SlotCompute::calculateScatterPays() {
    readGrid();
    scatterPays();
}

void SlotCompute::calculateLinkedSymbols() {
    readGrid();
    linkedSymbols();
}

int SlotCompute::payForLine(int lineNumber) {
    core::Slot& machine = this->machine();
    if (machine.symbolSets.empty()) {
        machine.logConfigError(core::SlotErrors::NO_SYMBOLSETS);
        return 0;
    }
    auto record = std::make_shared<SlotWinData>(lineNumber);
    const std::vector<int>& positions = machine.lines[static_cast<std::size_t>(lineNumber)].positions;
    int bestPay = 0;
    int bestSet = 0;
    int bestMatches = 0;
    std::vector<engine::SceneObject*> run;
    for (std::size_t set = 0; set < machine.symbolSets.size(); ++set) {
        const core::SetsWrapper& candidate = machine.symbolSets[set];
        if (candidate.typeofSet != core::SetsType::normal) continue;
        run.clear();
        // A run counts from the first reel and ends at the first reel that does not match.
        for (std::size_t reel = 0; reel < positions.size(); ++reel) {
            int row = positions[reel];
            int index = indexAt(static_cast<int>(reel), row);
            if (index < 0 || !matchesSet(index, candidate)) break;
            run.push_back(symbolAt(static_cast<int>(reel), row));
        }
        auto matches = static_cast<int>(run.size());
        if (matches < 1 || matches < bestMatches) continue;
        // Pays of huge machines are held at the largest int rather than wrapping to a loss.
        int pay = engine::saturatingCast(core::runPay(machine.setPays[set].pays, betPerLine(), matches));
        if (!core::replacesChosenSet(matches, pay, bestMatches, bestPay)) continue;
        bestPay = pay;
        bestMatches = matches;
        bestSet = static_cast<int>(set);
        record->symbols = run;
    }
    if (bestPay < 1) return 0;
    record->matches = bestMatches;
    record->paid = bestPay;
    record->setIndex = bestSet;
    record->setType = machine.symbolSets[static_cast<std::size_t>(bestSet)].typeofSet;
    record->setName = static_cast<std::size_t>(bestSet) < machine.symbolSetNames.size()
                          ? machine.symbolSetNames[static_cast<std::size_t>(bestSet)]
                          : std::string();
    record->readout = upperCase(std::to_string(bestMatches) + " " + record->setName + " ON LINE " +
                                std::to_string(lineNumber + 1) + " PAYS " + std::to_string(bestPay));
    announce(std::move(record));
    return bestPay;
}

// Counts a scatter set's symbols wherever they lie in the window, with no regard to lines. The
// window leaves out reelIndent rows at both ends: a height of 5 and an indent of 1 give rows 1 to
// 3.
void SlotCompute::scatterPays() {
    core::Slot& machine = this->machine();
    if (machine.symbolSets.empty()) {
        machine.logConfigError(core::SlotErrors::NO_SYMBOLSETS);
        return;
    }
    int firstRow = machine.reelIndent;
    int endRow = machine.reelHeight - machine.reelIndent;
    for (std::size_t set = 0; set < machine.symbolSets.size(); ++set) {
        const core::SetsWrapper& scatter = machine.symbolSets[set];
        if (scatter.typeofSet != core::SetsType::scatter) continue;
        // Line number -1 marks a win that belongs to no payline.
        auto record = std::make_shared<SlotWinData>(-1);
        for (int reel = 0; reel < machine.numberOfReels; ++reel) {
            for (int row = firstRow; row < endRow; ++row) {
                int index = indexAt(reel, row);
                // Only symbols the set lists are counted; matchesSet is not used, so wilds do not
                // stand in for scatters.
                if (std::find(scatter.symbols.begin(), scatter.symbols.end(), index) != scatter.symbols.end()) {
                    record->symbols.push_back(symbolAt(reel, row));
                }
            }
        }
        auto count = static_cast<int>(record->symbols.size());
        // This must come before the pay lookup, which reads entry count - 1.
        if (count == 0) continue;
        const std::vector<int>& pays = machine.setPays[set].pays;
        if (pays.size() < static_cast<std::size_t>(count)) {
            // Later scatter sets are not evaluated in this spin; wins already added stand.
            machine.logConfigError(core::SlotErrors::CLAMP_SCATTER);
            return;
        }
        int pay = engine::saturatingMul(betPerLine(), pays[static_cast<std::size_t>(count - 1)]);
        // A count can be in the table and still pay nothing: with pays {0, 0, 5}, one or two
        // scatters leave no record.
        if (pay < 1) continue;
        record->paid = pay;
        record->matches = count;
        record->setType = scatter.typeofSet;
        record->setIndex = static_cast<int>(set);
        record->setName = set < machine.symbolSetNames.size() ? machine.symbolSetNames[set] : std::string();
        record->readout =
            upperCase(std::to_string(count) + " " + record->setName + " SCATTER PAYS " + std::to_string(pay));
        announce(std::move(record));
    }
}

// Walks each reel's window from top to bottom as a small state machine: a Top piece opens a chain,
// a Mid of the same name sets progress to 1, and a matching Bottom then reports it. Top, Mid, Mid,
// Bottom reports once; Top, Bottom reports nothing.
void SlotCompute::linkedSymbols() {
    core::Slot& machine = this->machine();
    if (machine.symbolSets.empty()) {
        machine.logConfigError(core::SlotErrors::NO_SYMBOLSETS);
        return;
    }
    std::string chainName;
    for (int reel = 0; reel < machine.numberOfReels; ++reel) {
        // The state starts afresh on each reel, so a chain cannot run from one reel into the next.
        // chainName may keep an old name, but it is compared only while a chain is open.
        bool open = false;
        int progress = 0;
        for (int row = machine.reelIndent; row < machine.reelHeight - machine.reelIndent; ++row) {
            int index = indexAt(reel, row);
            if (index < 0 || static_cast<std::size_t>(index) >= machine.symbolInfo.size()) continue;
            const core::SlotSymbolInfo& info = machine.symbolInfo[static_cast<std::size_t>(index)];
            if (!info.linked) continue;
            switch (info.linkPosition) {
                case core::LinkPosition::Top:
                    if (!open) {
                        open = true;
                        chainName = info.linkName;
                    }
                    break;
                case core::LinkPosition::Mid:
                    if (open && info.linkName == chainName) {
                        progress = 1;
                    } else {
                        // A Mid of another name, or one with no Top above it, closes the chain, so
                        // a later Bottom needs a new Top first.
                        open = false;
                        progress = 0;
                    }
                    break;
                case core::LinkPosition::Bottom:
                    if (!open || info.linkName != chainName) break;
                    if (progress == 1) machine.linkedSymbolLanded(reel, info.linkName);
                    open = false;
                    progress = progress == 1 ? 2 : 0;
                    break;
            }
        }
    }
}

}  // namespace wins
