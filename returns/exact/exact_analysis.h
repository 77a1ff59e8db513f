// ExactAnalysis: a machine's return, hit frequency, spread and tally rows
// computed exactly under the return simulator's draw and pay rules, without
// sampling.
//
// A spin's win W is the sum of its line pays P_l and its scatter pay S, and a
// tally row counts occurrences on each line, so the figures are sums over
// small walks of the grid instead of one walk of every line at once:
//
//   rows, E[W]  per line, the probability of each set's run on it; per
//               scatter set, of each count;
//   E[W^2]      sum over lines of E[P_l^2] + 2 E[P_l S], twice the sum over
//               pairs of lines of E[P_l P_m], and E[S^2];
//   hits        1 - P(no win), from a walk that drops every spin as soon as a
//               line or a scatter count is sure to pay.
//
// Each walk goes over the grid reel by reel (returns/exact/exact_columns.h: the
// ways a column can come out, with their chances) with a state of only what it
// follows: the runs of its lines (returns/exact/exact_machine.h), the scatter
// counts where it needs them, and the copies so far of the symbols whose total
// cap can still refuse a draw. States that agree are merged, so the work
// follows the number of distinct states rather than of grids. What the walks
// and their tables hold is counted against a memory budget
// (returns/exact/exact_memory.h). The walks run on several threads; their sums
// are taken in a fixed order, so the figures do not depend on the number of
// threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/slot_config.h"
#include "engine/base/result.h"
#include "returns/jackpot_gains.h"

namespace wins {

// Above this many states between two reels a walk stops: the machine is then better sampled by `simulate`.
inline constexpr std::size_t MOST_EXACT_STATES = 4'000'000;
// The memory the walks may take unless told otherwise: 4 GiB.
inline constexpr std::size_t DEFAULT_EXACT_BYTES = std::size_t{4} << 30;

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
    // The jackpot pots at their seed amounts at this bet and these lines (returns/jackpot_gains.h), and the mean win
    // and return with them: the machine's own figures when the pots are not in play.
    JackpotPlay jackpots;
    double meanWinWithJackpots = 0;
    double returnWithJackpotsPercent = 0;
    // Rows by expected credits, highest first (ties in set order, Loss last).
    std::vector<ExactRow> rows;
    // The most states a walk held between two reels, and the most bytes the analysis held at once.
    std::size_t largestStateCount = 0;
    std::size_t peakBytes = 0;
};

// The exact figures at bet index betIndex and lines 0 to linesPlayed - 1; an error when the configuration cannot be
// simulated, when a scatter count can go beyond its pay table, when the states exceed mostStates, or when the
// memory would exceed mostBytes (returns/exact/exact_memory.h): refused before any walk when the columns of the capped
// symbols alone would take more, else as soon as the walks reach it.
engine::Result<ExactAnalysis> analyseExactly(const core::SlotConfig& config, int betIndex, int linesPlayed,
                                             std::size_t mostStates = MOST_EXACT_STATES,
                                             std::size_t mostBytes = DEFAULT_EXACT_BYTES);

}  // namespace wins
