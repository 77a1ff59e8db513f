// SlotComputeEditor: estimates a machine's return and volatility by
// simulating spins without reels, animation or credits.
//
// Each simulated spin fills a grid with the reels' weighted draw (caps counted
// in this spin's grid, chains entering only as lone bottom pieces), pays the
// played lines against every set (scatter sets included, every paying set
// tallied) and the scatter sets over the evaluation window, and tallies each
// result under "<set name>:<matches>", or "Loss:0" for a spin without a win.
// After the run come the probabilities and the variance, standard deviation
// and volatility of the net pay per line, in single precision, and the rows
// sorted by win total. The component sits beside Slot and reads its
// configuration; it raises no events and touches neither the reels nor
// SlotCompute. Draws come from RNGManager::getRandomRange with the machine's
// activeRNG, so a run advances the shared generators.
//
// A run (calculateReturnForEditor) goes through SpinSimulator, the same spins
// as calcOne makes, without building a key text per win. The step operations
// (calcOne, getSymbol, ...) are the spin's parts one by one.
//
// Choices of this implementation: a draw above the total weight (only the
// Mersenne source gives one) logs "wtf" and draws again; a draw refused
// core::MOST_REPEATED_DRAWS times in a row picks among the symbols it may
// take alone, by their weights; a scatter count beyond its set's pay table
// logs the clamp message and ends the run after that spin; a line run longer
// than the set's pay table pays nothing. The int fields count modulo 2^32 as
// 32-bit counts do; `sandcove simulate` keeps 64-bit totals.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "returns/simulator/result_count.h"

namespace core {
class Slot;
}

namespace wins {

class SlotComputeEditor : public engine::Component {
public:
    // The grid of the latest spin: one list per reel, reelHeight symbol indices each, row 0 first.
    std::vector<std::vector<int>> symbolsResult;
    core::Slot* slot = nullptr;
    // The tally of the current run, in the order the keys first occurred (sorted by win total after a run).
    ResultCounts resultCounts;
    int itterationsCount = 0;
    int itterations = 0;
    // Index into betsPerLine of the simulated bet per line.
    int betPerLineEditor = 0;
    // Lines 0 to linesPlayedEditor - 1 are played.
    int linesPlayedEditor = 0;
    // itterationsCount / itterations, taken before each spin is counted.
    float progress = 0;
    int totalwon = 0;
    int totalbet = 0;
    // Real time, in seconds since the application started, when the run began.
    float timeToCompute = 0;
    int timeToComputeIterations = 0;
    // Seconds the run took.
    float estimatedTimeToCompute = 0;
    float netPayi = 0;
    float variance = 0;
    float standardDeviation = 0;
    float volitility = 0;

    SlotComputeEditor() = default;
    // A copy keeps the simulated bet and lines, no results, and finds its own controller.
    SlotComputeEditor(const SlotComputeEditor& other)
        : engine::Component(other),
          betPerLineEditor(other.betPerLineEditor),
          linesPlayedEditor(other.linesPlayedEditor) {}

    // Simulates `times` spins at the current bet and lines; returns the credits won.
    int calculateReturnForEditor(int times);
    // One simulated spin, tallied.
    void calcOne();
    // Fills symbolsResult with a new grid.
    void generateSymbolsEditor();
    // One weighted draw for the reel (0-based) under the caps of the grid drawn so far; -1 when none can be drawn.
    int getSymbol(int reelIndex);
    // The pay of one line; tallies every set that pays on it.
    int calculatePayLineForEditor(int lineNumber);
    // The scatter pays of the grid, tallied.
    int calculateScatterPaysForEditor();
    // One occurrence of a result: name, its pay in credits and its number of matches.
    void addResultCount(const std::string& name, int pay, int matches);
    // netPayi, the rows' probabilities and deviations, variance, standard deviation and volatility.
    void calculateNetPayi();
    // Orders the rows by win total, highest first; equal rows keep their order.
    void doneCalculating();
    // Copies of the symbol in the reel's list (0-based reel) and in the whole grid.
    int getSymbolCountCurrentlyOnReel(int reelIndex, int index);
    int getSymbolCountCurrentlyTotal(int index);

protected:
    void onStarted() override;

private:
    core::Slot* findSlot();
    // The simulated bet per line, or 0 when the bet index names no bet.
    int betValue();
    // Whether the draw may take the symbol on the reel now, with the copies the grid drawn so far holds.
    bool mayTake(int reelIndex, int symbol);
};

}  // namespace wins
