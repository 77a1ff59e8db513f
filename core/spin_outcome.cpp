// The draw of a spin's whole outcome.
#include "core/spin_outcome.h"

#include <algorithm>

#include "core/symbol_draw.h"

namespace core {
namespace {

// The copies of each symbol standing so far on the reel being drawn and on all reels.
struct CopyCounts {
    std::vector<int> onReel;
    std::vector<int> inTotal;

    void add(int symbol) {
        ++onReel[static_cast<std::size_t>(symbol)];
        ++inTotal[static_cast<std::size_t>(symbol)];
    }
};

// The symbol a supplied result puts in a row of the whole column, or -1 when the row is left to the draw.
int suppliedAt(const SlotConfig& machine, const SuppliedResult* supplied, std::size_t reelKey, int row) {
    if (supplied == nullptr || reelKey >= supplied->size()) return -1;
    const int windowRow = row - machine.reelIndent;
    const std::vector<int>& column = (*supplied)[reelKey];
    if (windowRow < 0 || windowRow >= windowRows(machine) || static_cast<std::size_t>(windowRow) >= column.size()) {
        return -1;
    }
    const int symbol = column[static_cast<std::size_t>(windowRow)];
    return symbol >= 0 && !unplaceableSymbol(machine, symbol) ? symbol : -1;
}

// A machine on which no symbol may be drawn still fills its rows, as the reels do: past the caps, else any
// symbol with weight, else symbol 0.
int drawWithoutAcceptable(std::span<const int> totals, const DrawPoint& point,
                          const std::vector<SymbolDrawRule>& rules) {
    int symbol = drawAmongAccepted(totals, point,
                                   [&](int index) { return rules[static_cast<std::size_t>(index)].entersByDraw(); });
    if (symbol < 0) symbol = drawAmongAccepted(totals, point, [](int) { return true; });
    return std::max(symbol, 0);
}

int drawCell(std::span<const int> totals, const DrawPoint& point, const std::vector<SymbolDrawRule>& rules,
             const CopyCounts& counts) {
    auto accepts = [&](int index) {
        auto at = static_cast<std::size_t>(index);
        return rules[at].accepts(counts.onReel[at], counts.inTotal[at]);
    };
    int symbol = drawSymbol(totals, point, accepts);
    return symbol >= 0 ? symbol : drawWithoutAcceptable(totals, point, rules);
}

// Above each Bottom piece that was drawn, the pieces of its chain, each named by the one below it.
void completeChains(const SlotConfig& machine, int symbolCount, std::vector<int>& column,
                    const std::vector<bool>& suppliedRows) {
    for (int row = static_cast<int>(column.size()) - 1; row >= 0; --row) {
        if (suppliedRows[static_cast<std::size_t>(row)]) continue;
        SlotSymbolInfo piece = symbolProperties(machine, column[static_cast<std::size_t>(row)]);
        if (!piece.linked || piece.linkPosition != LinkPosition::Bottom) continue;
        int above = row - 1;
        while (above >= 0 && !suppliedRows[static_cast<std::size_t>(above)] && namesNextPiece(piece) &&
               piece.link >= 1 && piece.link < symbolCount) {
            column[static_cast<std::size_t>(above)] = piece.link;
            piece = symbolProperties(machine, piece.link);
            --above;
        }
        // The row that ended the chain is looked at next: it may start a chain of its own.
        row = above + 1;
    }
}

}  // namespace

SpinOutcome drawSpinOutcome(const SlotConfig& machine, std::span<const std::vector<int>> runningTotals,
                            const DrawPoint& point, const SuppliedResult* supplied) {
    std::size_t symbolCount = machine.symbolTemplates.size();
    for (const std::vector<int>& totals : runningTotals) symbolCount = std::max(symbolCount, totals.size());
    std::vector<SymbolDrawRule> rules;
    rules.reserve(symbolCount);
    for (std::size_t symbol = 0; symbol < symbolCount; ++symbol) {
        rules.emplace_back(symbolProperties(machine, static_cast<int>(symbol)));
    }
    const auto reels = static_cast<std::size_t>(std::max(machine.numberOfReels, 0));
    const auto rows = std::max(machine.reelHeight, 0);
    CopyCounts counts{std::vector<int>(symbolCount, 0), std::vector<int>(symbolCount, 0)};
    // The supplied symbols stand before any draw: on all reels at once, and on their own reel.
    for (std::size_t key = 0; key < reels; ++key) {
        for (int row = 0; row < rows; ++row) {
            int symbol = suppliedAt(machine, supplied, key, row);
            if (symbol >= 0) ++counts.inTotal[static_cast<std::size_t>(symbol)];
        }
    }
    SpinOutcome outcome(reels, std::vector<int>(static_cast<std::size_t>(rows), 0));
    std::vector<bool> suppliedRows(static_cast<std::size_t>(rows));
    for (std::size_t key = 0; key < reels; ++key) {
        std::fill(counts.onReel.begin(), counts.onReel.end(), 0);
        for (int row = 0; row < rows; ++row) {
            int symbol = suppliedAt(machine, supplied, key, row);
            suppliedRows[static_cast<std::size_t>(row)] = symbol >= 0;
            if (symbol >= 0) ++counts.onReel[static_cast<std::size_t>(symbol)];
        }
        std::span<const int> totals;
        if (key < runningTotals.size()) totals = runningTotals[key];
        // Only symbols with a place in the rules can be drawn.
        totals = totals.first(std::min(totals.size(), symbolCount));
        std::vector<int>& column = outcome[key];
        for (int row = 0; row < rows; ++row) {
            auto at = static_cast<std::size_t>(row);
            if (suppliedRows[at]) {
                column[at] = suppliedAt(machine, supplied, key, row);
                continue;
            }
            column[at] = drawCell(totals, point, rules, counts);
            if (static_cast<std::size_t>(column[at]) < symbolCount) counts.add(column[at]);
        }
        completeChains(machine, static_cast<int>(symbolCount), column, suppliedRows);
    }
    return outcome;
}

void overlaySupplied(const SlotConfig& machine, const SuppliedResult& supplied, SpinOutcome& outcome) {
    for (std::size_t key = 0; key < outcome.size(); ++key) {
        for (int row = 0; row < static_cast<int>(outcome[key].size()); ++row) {
            int symbol = suppliedAt(machine, &supplied, key, row);
            if (symbol >= 0) outcome[key][static_cast<std::size_t>(row)] = symbol;
        }
    }
}

}  // namespace core
