#include "returns/simulator/slot_compute_editor.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "core/machine_limits.h"
#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/symbol_draw.h"
#include "engine/scene/scene_object.h"
#include "returns/simulator/return_statistics.h"
#include "returns/simulator/simulation_sources.h"
#include "returns/simulator/simulation_summary.h"
#include "returns/simulator/spin_simulator_inline.h"

namespace wins {
namespace {

// Taken when the program starts, for "seconds since the application started".
const std::chrono::steady_clock::time_point PROGRAM_START = std::chrono::steady_clock::now();

float realTimeSinceStart() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - PROGRAM_START).count();
}

// A 32-bit count of a larger one: the low 32 bits, as a 32-bit counter that went past its top would hold.
int asCount(std::uint64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

// The set's name; a set past the end of symbolSetNames has none.
std::string setName(const core::Slot& machine, std::size_t set) {
    return set < machine.symbolSetNames.size() ? machine.symbolSetNames[set] : std::string();
}

int wrappingAdd(int a, std::int64_t b) { return asCount(static_cast<std::uint64_t>(static_cast<std::int64_t>(a) + b)); }

}  // namespace

void SlotComputeEditor::onStarted() { slot = getComponent<core::Slot>(); }

core::Slot* SlotComputeEditor::findSlot() {
    slot = getComponent<core::Slot>();
    return slot;
}

int SlotComputeEditor::betValue() {
    if (slot == nullptr && findSlot() == nullptr) return 0;
    if (slot->betsPerLine.empty()) return 1;
    if (betPerLineEditor < 0 || betPerLineEditor >= static_cast<int>(slot->betsPerLine.size())) return 0;
    return slot->betsPerLine[static_cast<std::size_t>(betPerLineEditor)].value;
}

int SlotComputeEditor::calculateReturnForEditor(int times) {
    findSlot();
    itterationsCount = 0;
    itterations = times;
    totalwon = 0;
    totalbet = 0;
    resultCounts.clear();
    timeToCompute = realTimeSinceStart();
    timeToComputeIterations = itterations;

    if (slot != nullptr) {
        // The draw gives every weighted symbol default properties, as the reels do.
        if (slot->symbolInfo.size() < slot->symbolFrequencies.size()) {
            slot->symbolInfo.resize(slot->symbolFrequencies.size());
        }
        auto simulator = SpinSimulator::create(*slot, betPerLineEditor, linesPlayedEditor);
        if (!simulator) {
            slot->logConfigError("ERROR: The return simulator cannot run this machine: " + simulator.error().message);
        } else {
            const SpinSimulator& spins = simulator.value();
            ManagerSource source(slot->activeRNG, slot);
            SpinGrid grid = spins.makeGrid();
            SpinTally tally = spins.makeTally();
            std::uint64_t done = spins.run(source, static_cast<std::uint64_t>(std::max(times, 0)), grid, tally);
            if (tally.clampedSet >= 0) {
                slot->logConfigError(core::SlotErrors::CLAMP_SCATTER);
                // The statistics cover the spins that were made.
                itterations = static_cast<int>(done);
            }
            itterationsCount = static_cast<int>(done);
            if (done > 0) {
                progress = static_cast<float>(done - 1) / static_cast<float>(times);
                symbolsResult.assign(static_cast<std::size_t>(spins.reels()), {});
                for (int reel = 0; reel < spins.reels(); ++reel) {
                    auto first = grid.cells.begin() + static_cast<std::ptrdiff_t>(reel) * spins.rows();
                    symbolsResult[static_cast<std::size_t>(reel)].assign(first, first + spins.rows());
                }
            }
            totalwon = asCount(tally.totalWon);
            totalbet = asCount(done * static_cast<std::uint64_t>(spins.totalBet()));
            for (const SimulatedResult& row : spins.rows(tally)) {
                ResultCount count;
                count.name = row.name;
                count.occurenceCount = asCount(static_cast<std::uint64_t>(row.occurenceCount));
                count.net = row.net;
                count.winTotal = asCount(static_cast<std::uint64_t>(row.winTotal));
                count.matches = row.matches;
                resultCounts.set(row.name + ":" + std::to_string(row.matches), count);
            }
        }
    }

    estimatedTimeToCompute = realTimeSinceStart() - timeToCompute;
    calculateNetPayi();
    doneCalculating();
    return totalwon;
}

void SlotComputeEditor::calcOne() {
    if (findSlot() == nullptr) return;
    generateSymbolsEditor();
    int won = 0;
    for (int line = 0; line < linesPlayedEditor; ++line) won = wrappingAdd(won, calculatePayLineForEditor(line));
    won = wrappingAdd(won, calculateScatterPaysForEditor());
    if (won == 0) addResultCount("Loss", 0, 0);
    totalwon = wrappingAdd(totalwon, won);
    totalbet = wrappingAdd(totalbet, static_cast<std::int64_t>(linesPlayedEditor) * betValue());
    progress = static_cast<float>(itterationsCount) / static_cast<float>(itterations);
    itterationsCount += 1;
}

void SlotComputeEditor::generateSymbolsEditor() {
    symbolsResult.clear();
    if (findSlot() == nullptr) return;
    for (int reel = 0; reel < slot->numberOfReels; ++reel) {
        symbolsResult.emplace_back();
        for (int row = 0; row < slot->reelHeight; ++row) {
            int symbol = getSymbol(reel);
            symbolsResult.back().push_back(symbol);
        }
    }
}

int SlotComputeEditor::getSymbol(int reelIndex) {
    if (slot == nullptr && findSlot() == nullptr) return -1;
    core::Slot& machine = *slot;
    std::size_t symbols = machine.symbolFrequencies.size();
    if (machine.symbolInfo.size() < symbols) machine.symbolInfo.resize(symbols);
    std::vector<int> running;
    running.reserve(symbols);
    std::int64_t total = 0;
    for (std::size_t s = 0; s < symbols; ++s) {
        total += core::drawWeight(machine, static_cast<int>(s), reelIndex).value_or(0);
        // A sum past the largest a draw can take draws nothing, as a sum below 1 does.
        if (total >= core::LARGEST_COUNT) return -1;
        running.push_back(static_cast<int>(total));
    }
    if (total < 1) return -1;
    auto point = [&machine](int sum) {
        std::uint32_t drawn = core::RNGManager::getRandomRange(machine.activeRNG, 1, sum + 1);
        if (drawn == static_cast<std::uint32_t>(sum) + 1) machine.log("wtf");
        return drawn;
    };
    return core::drawSymbol(running, point, [&](int symbol) { return mayTake(reelIndex, symbol); });
}

bool SlotComputeEditor::mayTake(int reelIndex, int symbol) {
    core::SymbolDrawRule rule(slot->symbolInfo[static_cast<std::size_t>(symbol)]);
    return rule.acceptsCounting([&] { return getSymbolCountCurrentlyOnReel(reelIndex, symbol); },
                                [&] { return getSymbolCountCurrentlyTotal(symbol); });
}

int SlotComputeEditor::calculatePayLineForEditor(int lineNumber) {
    if (findSlot() == nullptr) return 0;
    core::Slot& machine = *slot;
    if (lineNumber < 0 || lineNumber >= static_cast<int>(machine.lines.size())) {
        machine.logConfigError(core::SlotErrors::NO_LINES);
        return 0;
    }
    const std::vector<int>& positions = machine.lines[static_cast<std::size_t>(lineNumber)].positions;
    int bet = betValue();
    int bestPay = 0;
    int bestMatches = 0;
    auto isWild = [&](int symbol) {
        return symbol >= 0 && static_cast<std::size_t>(symbol) < machine.symbolInfo.size() &&
               machine.symbolInfo[static_cast<std::size_t>(symbol)].isWild;
    };
    for (std::size_t set = 0; set < machine.symbolSets.size(); ++set) {
        const core::SetsWrapper& members = machine.symbolSets[set];
        int matches = 0;
        for (std::size_t reel = 0; reel < positions.size() && reel < symbolsResult.size(); ++reel) {
            const std::vector<int>& column = symbolsResult[reel];
            int row = positions[reel];
            if (row < 0 || static_cast<std::size_t>(row) >= column.size()) break;
            int symbol = column[static_cast<std::size_t>(row)];
            bool member = std::find(members.symbols.begin(), members.symbols.end(), symbol) != members.symbols.end();
            if (!member && !(!members.symbols.empty() && isWild(symbol) && members.allowWilds)) break;
            ++matches;
        }
        if (matches == 0) continue;
        const std::vector<int>& pays = set < machine.setPays.size() ? machine.setPays[set].pays : std::vector<int>{};
        // A run longer than the pay table pays nothing.
        int pay =
            static_cast<std::size_t>(matches) <= pays.size() ? bet * pays[static_cast<std::size_t>(matches - 1)] : 0;
        if (matches >= bestMatches && pay > bestPay) {
            bestPay = pay;
            bestMatches = matches;
        }
        if (pay >= 1) addResultCount(setName(machine, set), pay, matches);
    }
    return bestPay;
}

int SlotComputeEditor::calculateScatterPaysForEditor() {
    if (findSlot() == nullptr) return 0;
    core::Slot& machine = *slot;
    int bet = betValue();
    int total = 0;
    int firstRow = machine.reelIndent;
    int endRow = machine.reelHeight - machine.reelIndent;
    for (std::size_t set = 0; set < machine.symbolSets.size(); ++set) {
        const core::SetsWrapper& scatter = machine.symbolSets[set];
        if (scatter.typeofSet != core::SetsType::scatter) continue;
        int count = 0;
        for (const std::vector<int>& column : symbolsResult) {
            int end = std::min(endRow, static_cast<int>(column.size()));
            for (int row = std::max(firstRow, 0); row < end; ++row) {
                int symbol = column[static_cast<std::size_t>(row)];
                if (std::find(scatter.symbols.begin(), scatter.symbols.end(), symbol) != scatter.symbols.end()) ++count;
            }
        }
        if (count < 1) continue;
        const std::vector<int>& pays = set < machine.setPays.size() ? machine.setPays[set].pays : std::vector<int>{};
        if (static_cast<std::size_t>(count) > pays.size()) {
            // Later scatter sets are not evaluated; the pays already found stand.
            machine.logConfigError(core::SlotErrors::CLAMP_SCATTER);
            return total;
        }
        int pay = bet * pays[static_cast<std::size_t>(count - 1)];
        total += pay;
        if (pay >= 1) addResultCount(setName(machine, set), pay, count);
    }
    return total;
}

void SlotComputeEditor::addResultCount(const std::string& name, int pay, int matches) {
    std::string key = name + ":" + std::to_string(matches);
    const ResultCount* stored = resultCounts.find(key);
    ResultCount row = stored != nullptr ? *stored : ResultCount{};
    int bet = betValue();
    row.name = name;
    row.occurenceCount = stored != nullptr ? wrappingAdd(row.occurenceCount, 1) : 1;
    row.net = bet != 0 ? pay / bet - 1 : -1;
    row.winTotal = wrappingAdd(row.winTotal, pay);
    row.matches = matches;
    resultCounts.set(key, row);
}

void SlotComputeEditor::calculateNetPayi() {
    auto n = static_cast<float>(static_cast<std::int64_t>(itterations) * linesPlayedEditor);
    netPayi = 0;
    for (const auto& [key, row] : resultCounts) netPayi += netPayOf(row);
    variance = 0;
    for (const std::string& key : resultCounts.keys()) {
        ResultCount row = *resultCounts.find(key);
        fillRowStatistics(row, n, netPayi);
        variance += row.CxF;
        resultCounts.set(key, row);
    }
    standardDeviation = std::sqrt(variance);
    volitility = standardDeviation * VOLATILITY_FACTOR;
}

void SlotComputeEditor::doneCalculating() {
    std::vector<ResultCounts::Entry> rows = resultCounts.entries();
    sortByWinTotal(rows, [](const ResultCounts::Entry& entry) { return entry.second.winTotal; });
    resultCounts.reorder(std::move(rows));
}

int SlotComputeEditor::getSymbolCountCurrentlyOnReel(int reelIndex, int index) {
    if (reelIndex < 0 || static_cast<std::size_t>(reelIndex) >= symbolsResult.size()) return 0;
    const std::vector<int>& column = symbolsResult[static_cast<std::size_t>(reelIndex)];
    return static_cast<int>(std::count(column.begin(), column.end(), index));
}

int SlotComputeEditor::getSymbolCountCurrentlyTotal(int index) {
    int count = 0;
    for (const std::vector<int>& column : symbolsResult) {
        count += static_cast<int>(std::count(column.begin(), column.end(), index));
    }
    return count;
}

}  // namespace wins
