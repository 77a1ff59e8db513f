// The machine tool's statistics of a run, row by row: probabilities and the
// variance of the net pay per line, in single precision as the tool computes
// them. Shared by the component's ResultCount rows and the command's 64-bit
// SimulatedResult rows, so both give the same figures.
#pragma once

#include <cmath>
#include <cstdint>

namespace wins {

// Volatility is this many standard deviations.
inline constexpr float VOLATILITY_FACTOR = 1.65F;

struct ReturnStatistics {
    // Sum over the rows of occurrences times net.
    float netPayi = 0;
    float variance = 0;
    float standardDeviation = 0;
    float volitility = 0;

    friend bool operator==(const ReturnStatistics&, const ReturnStatistics&) = default;
};

// A row's occurrences times its net, as the term it adds to netPayi.
template <typename Row>
float netPayOf(const Row& row) {
    return static_cast<float>(static_cast<std::int64_t>(row.occurenceCount) * row.net);
}

// Sets probability, EV, AD, E2 and CxF of a row, for n = spins times lines played and the run's netPayi.
template <typename Row>
void fillRowStatistics(Row& row, float n, float netPayi) {
    row.probability = static_cast<float>(row.occurenceCount) / n;
    row.EV = netPayi / n;
    row.AD = static_cast<float>(row.net) - row.EV;
    row.E2 = row.AD * row.AD;
    row.CxF = row.probability * row.E2;
}

// Fills every row and the run's figures; rows is a range of rows in tally order.
template <typename Rows>
ReturnStatistics computeReturnStatistics(Rows& rows, float n) {
    ReturnStatistics out;
    for (const auto& row : rows) out.netPayi += netPayOf(row);
    for (auto& row : rows) {
        fillRowStatistics(row, n, out.netPayi);
        out.variance += row.CxF;
    }
    out.standardDeviation = std::sqrt(out.variance);
    out.volitility = out.standardDeviation * VOLATILITY_FACTOR;
    return out;
}

}  // namespace wins
