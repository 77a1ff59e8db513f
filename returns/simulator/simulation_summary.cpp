#include "returns/simulator/simulation_summary.h"

#include <cmath>

namespace wins {
namespace {

// The normal quantile of a two-sided 95% interval.
constexpr long double Z_95 = 1.96L;

// The return of a run's wins and its 95% interval.
struct ReturnFigures {
    double returnPercent = 0;
    double spinStandardDeviation = 0;
    double low = 0;
    double high = 0;
    bool hasInterval = false;
};

ReturnFigures returnFigures(std::uint64_t totalWon, WideCount sumOfSquares, std::uint64_t spinCount,
                            std::int64_t totalBet) {
    ReturnFigures out;
    auto spins = static_cast<long double>(spinCount);
    auto bet = static_cast<long double>(totalBet);
    if (spinCount == 0 || bet <= 0) return out;
    long double mean = static_cast<long double>(totalWon) / spins;
    out.returnPercent = static_cast<double>(100.0L * mean / bet);
    if (spinCount > 1) {
        long double squares = static_cast<long double>(sumOfSquares);
        long double variance = (squares - static_cast<long double>(totalWon) * mean) / (spins - 1);
        long double deviation = std::sqrt(std::max(variance, 0.0L)) / bet;
        long double halfWidth = 100.0L * Z_95 * deviation / std::sqrt(spins);
        out.spinStandardDeviation = static_cast<double>(deviation);
        out.low = static_cast<double>(100.0L * mean / bet - halfWidth);
        out.high = static_cast<double>(100.0L * mean / bet + halfWidth);
        out.hasInterval = spinCount >= MIN_SPINS_FOR_INTERVAL && out.low >= 0;
    } else {
        out.low = out.returnPercent;
        out.high = out.returnPercent;
    }
    return out;
}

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

    ReturnFigures figures = returnFigures(tally.totalWon, tally.sumOfSquares, tally.spins, simulator.totalBet());
    out.returnPercent = figures.returnPercent;
    out.spinStandardDeviation = figures.spinStandardDeviation;
    out.confidenceLowPercent = figures.low;
    out.confidenceHighPercent = figures.high;
    out.hasConfidenceInterval = figures.hasInterval;
    auto bet = static_cast<long double>(simulator.totalBet());
    if (tally.spins > 0 && bet > 0) {
        auto spins = static_cast<long double>(tally.spins);
        out.hitFrequencyPercent = static_cast<double>(100.0L * static_cast<long double>(tally.hits) / spins);
        out.largestWinMultiple = static_cast<double>(static_cast<long double>(tally.largestWin) / bet);
    }

    out.jackpots = simulator.jackpots();
    out.potsWon = tally.potsWon;
    ReturnFigures withJackpots = out.jackpots.inPlay
                                     ? returnFigures(tally.totalWonWithJackpots, tally.sumOfSquaresWithJackpots,
                                                     tally.spins, simulator.totalBet())
                                     : figures;
    out.returnWithJackpotsPercent = withJackpots.returnPercent;
    out.confidenceWithJackpotsLowPercent = withJackpots.low;
    out.confidenceWithJackpotsHighPercent = withJackpots.high;
    out.hasConfidenceIntervalWithJackpots = withJackpots.hasInterval;

    out.rows = simulator.rows(tally);
    float n = static_cast<float>(tally.spins * static_cast<std::uint64_t>(simulator.linesPlayed()));
    out.statistics = computeReturnStatistics(out.rows, n);
    sortByWinTotal(out.rows, [](const SimulatedResult& row) { return row.winTotal; });
    return out;
}

}  // namespace wins
