// The figures of a finished run, from its tally: the machine tool's rows and
// statistics, and what a slot mathematician reads off a run besides them.
//
// All sums are exact integers (64-bit, 128-bit for the squares); the derived
// figures are computed from them in long double, so they do not depend on
// the order in which the spins were counted.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "returns/jackpot_gains.h"
#include "returns/simulator/result_count.h"
#include "returns/simulator/return_statistics.h"
#include "returns/simulator/spin_simulator.h"

namespace wins {

// The fewest spins whose return gets a confidence interval.
inline constexpr std::uint64_t MIN_SPINS_FOR_INTERVAL = 1000;

struct SimulationSummary {
    std::uint64_t spins = 0;
    int betPerLine = 0;
    int linesPlayed = 0;
    std::int64_t totalBetPerSpin = 0;
    std::uint64_t totalWon = 0;
    std::uint64_t totalBet = 0;
    // Total won against total bet, in percent.
    double returnPercent = 0;
    // Spins that won anything, in percent of the spins.
    double hitFrequencyPercent = 0;
    // Standard deviation of one spin's win, in total bets (sample deviation, n - 1).
    double spinStandardDeviation = 0;
    // The return's 95% confidence interval, in percent: return +- 1.96 sd / sqrt(spins).
    double confidenceLowPercent = 0;
    double confidenceHighPercent = 0;
    // Whether the run is long enough for the interval to mean anything: MIN_SPINS_FOR_INTERVAL spins or more, and
    // a low end of 0 % or more (a normal interval that reaches below a return of 0 has too few spins for the spread).
    bool hasConfidenceInterval = false;
    std::uint64_t largestWin = 0;
    // The largest win in total bets.
    double largestWinMultiple = 0;
    // Spins per win band (WIN_BAND_EDGES).
    std::array<std::uint64_t, WIN_BANDS> bands{};
    // Draws above the total weight that were drawn again.
    std::uint64_t drawsAboveTotal = 0;
    // The jackpot pots at their seed amounts (returns/jackpot_gains.h): the return with them and its 95% interval
    // (the machine's own when the pots are not in play), and the spins that won a pot.
    JackpotPlay jackpots;
    double returnWithJackpotsPercent = 0;
    double confidenceWithJackpotsLowPercent = 0;
    double confidenceWithJackpotsHighPercent = 0;
    bool hasConfidenceIntervalWithJackpots = false;
    std::uint64_t potsWon = 0;
    // The machine tool's figures and its rows, sorted by win total, highest first (ties in tally order).
    ReturnStatistics statistics;
    std::vector<SimulatedResult> rows;

    friend bool operator==(const SimulationSummary&, const SimulationSummary&) = default;
};

SimulationSummary summarize(const SpinSimulator& simulator, const SpinTally& tally);

// Sorts rows (a vector) by winTotal, highest first; equal rows keep their order. The order is spelled out
// with the rows' positions rather than left to a stable sort, which needs a temporary buffer.
template <typename Rows, typename WinTotalOf>
void sortByWinTotal(Rows& rows, WinTotalOf winTotalOf) {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        auto first = winTotalOf(rows[a]);
        auto second = winTotalOf(rows[b]);
        return first != second ? first > second : a < b;
    });
    Rows sorted;
    sorted.reserve(rows.size());
    for (std::size_t at : order) sorted.push_back(std::move(rows[at]));
    rows = std::move(sorted);
}

}  // namespace wins
