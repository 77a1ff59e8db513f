// ExactAnalysis: a machine's return, hit frequency, spread and tally rows
// computed exactly under the return simulator's draw and pay rules, without
// sampling.
//
// The grid is walked cell by cell, reel by reel and top row first, the order
// in which the simulator fills it. A cell draws symbol s with the chance
// w(s) / W, where W is the weight of the symbols the draw may take there
// (core::SymbolDrawRule with the caps counted so far): a refused draw is drawn
// again up to core::MOST_REPEATED_DRAWS times and then decided among the
// accepted symbols by weight, and both roads give each accepted symbol its
// share of the accepted weight. The draw's point is taken as uniform over the
// weights (the Mersenne source's scaling of a 32-bit word favours some points
// by less than total / 2^32, and its point above the total is drawn again).
//
// Between cells the walk keeps a set of states, each with its probability and
// the first two moments of the credits already settled. A state holds only
// what the rest of the grid can still change: per played line and set whether
// the set's run goes on, or the length of a run that has ended and pays; per
// scatter set its count in the window; per capped symbol that a cap can
// refuse, its copies on the reel and in the grid; and whether the spin has won.
// A line is settled (its best set paid, every paying set tallied) as soon as
// no set can lengthen a paying run, and states that agree are merged, so the
// work follows the number of distinct states rather than of grids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/slot_config.h"
#include "engine/base/result.h"

namespace wins {

// Above this many states between two cells the walk stops: the machine is then better sampled by `simulate`.
inline constexpr std::size_t MOST_EXACT_STATES = 4'000'000;

// One tally row as the simulator keys it, with its exact figures.
struct ExactRow {
    std::string name;
    int matches = 0;
    // Pay of one occurrence in bets per line (integer division), minus 1; -1 for "Loss".
    int net = 0;
    // Expected occurrences per spin divided by the lines played: the simulator's occurrences / (spins * lines).
    double probability = 0;
    // Expected credits this row pays per spin.
    double winPerSpin = 0;
};

struct ExactAnalysis {
    int betPerLine = 0;
    int linesPlayed = 0;
    std::int64_t totalBetPerSpin = 0;
    // Expected win of one spin in credits, and the expected square of it.
    double meanWin = 0;
    double meanSquareWin = 0;
    // The chance that a spin wins anything.
    double hitProbability = 0;
    // Percent of the total bet returned, and the hit frequency in percent.
    double returnPercent = 0;
    double hitFrequencyPercent = 0;
    // Standard deviation of one spin's win, in total bets.
    double spinStandardDeviation = 0;
    // The machine tool's figures of the net pay per line over the exact rows.
    double netPayPerLine = 0;
    double variance = 0;
    double standardDeviation = 0;
    double volitility = 0;
    // Rows by expected credits, highest first (ties in set order, Loss last).
    std::vector<ExactRow> rows;
    // The most states held between two cells.
    std::size_t largestStateCount = 0;
};

// The exact figures at bet index betIndex and lines 0 to linesPlayed - 1; an error when the configuration cannot be
// simulated, when a scatter count can go beyond its pay table, or when the states exceed mostStates.
engine::Result<ExactAnalysis> analyseExactly(const core::SlotConfig& config, int betIndex, int linesPlayed,
                                             std::size_t mostStates = MOST_EXACT_STATES);

}  // namespace wins
