#include "returns/simulator/simulation_summary.h"

#include <cmath>

namespace wins {
namespace {

// The normal quantile of a two-sided 95% interval.
constexpr long double Z_95 = 1.96L;

}  // namespace

SimulationSummary summarize(const SpinSimulator& simulator, const SpinTally& tally) {
    SimulationSummary out;
    out.spins = tally.spins;
    out.betPerLine = simulator.betPerLine();
    out.linesPlayed = simulator.linesPlayed();
    out.totalBetPerSpin = simulator.totalBet();
    out.totalWon = tally.totalWon;
    out.totalBet = tally.spins * static_cast<std::uint64_t>(simulator.totalBet());
    out.largestWin = tally.largestWin;
    out.bands = tally.bands;
    out.drawsAboveTotal = tally.drawsAboveTotal;

    auto spins = static_cast<long double>(tally.spins);
    auto bet = static_cast<long double>(simulator.totalBet());
    if (tally.spins > 0 && bet > 0) {
        long double mean = static_cast<long double>(tally.totalWon) / spins;
        out.returnPercent = static_cast<double>(100.0L * mean / bet);
        out.hitFrequencyPercent = static_cast<double>(100.0L * static_cast<long double>(tally.hits) / spins);
        out.largestWinMultiple = static_cast<double>(static_cast<long double>(tally.largestWin) / bet);
        if (tally.spins > 1) {
            long double squares = static_cast<long double>(tally.sumOfSquares);
            long double variance = (squares - static_cast<long double>(tally.totalWon) * mean) / (spins - 1);
            long double deviation = std::sqrt(std::max(variance, 0.0L)) / bet;
            long double halfWidth = 100.0L * Z_95 * deviation / std::sqrt(spins);
            out.spinStandardDeviation = static_cast<double>(deviation);
            out.confidenceLowPercent = static_cast<double>(100.0L * mean / bet - halfWidth);
            out.confidenceHighPercent = static_cast<double>(100.0L * mean / bet + halfWidth);
            out.hasConfidenceInterval = tally.spins >= MIN_SPINS_FOR_INTERVAL && out.confidenceLowPercent >= 0;
        } else {
            out.confidenceLowPercent = out.returnPercent;
            out.confidenceHighPercent = out.returnPercent;
        }
    }

    out.rows = simulator.rows(tally);
    float n = static_cast<float>(tally.spins * static_cast<std::uint64_t>(simulator.linesPlayed()));
    out.statistics = computeReturnStatistics(out.rows, n);
    sortByWinTotal(out.rows, [](const SimulatedResult& row) { return row.winTotal; });
    return out;
}

}  // namespace wins
