// The hot path of SpinSimulator: the draw of a spin's grid and the pay of its lines and scatters, as templates
// over the random source. Only a file that runs spins (SpinSimulator::spin, run or drawGridOnly) includes it;
// spin_simulator.h is the interface and the tables, and describes the rules these loops follow.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/line_pay.h"
#include "core/symbol_draw.h"
#include "returns/simulator/spin_simulator.h"

namespace wins {

// A source's draws inside a hot loop. A source with a cursor (a position in its buffered words, as
// MersenneSource has) is drawn through a copy of the cursor held in a local, which the compiler keeps in a register:
// through the source itself every draw would store its position to memory and read it back. pause() hands the
// position back to the source before anything else draws from it, resume() takes it again.
//
// With a cursor the draws can also be reserved (the next words stand in the buffer: drawn without a check for its
// end) and taken back (rewind to a mark), so that a column can be drawn at once and drawn again with more care.
template <typename Source>
class LocalDraws {
public:
    static constexpr bool HAS_CURSOR = requires(Source & source) { source.cursor(); };

    explicit LocalDraws(Source& source) : source_(source) { resume(); }
    DrawOutcome draw(const ReelDraw& reel) {
        if constexpr (HAS_CURSOR) {
            return reel.atMersenneWord(source_.word(cursor_));
        } else {
            return source_.draw(reel);
        }
    }
    void pause() {
        if constexpr (HAS_CURSOR) source_.setCursor(cursor_);
    }
    void resume() {
        if constexpr (HAS_CURSOR) cursor_ = source_.cursor();
    }

    // Only with a cursor: the next `draws` draws need no check (at most Source::MOST_RESERVED).
    void reserve(std::size_t draws) { source_.reserve(cursor_, draws); }
    DrawOutcome drawReserved(const ReelDraw& reel) { return reel.atMersenneWord(*cursor_.next++); }
    auto mark() const { return cursor_; }
    // Back to a mark taken since the last reserve() that covered the draws made after it.
    template <typename Mark>
    void rewind(Mark mark) {
        cursor_ = mark;
    }

private:
    struct NoCursor {};
    template <typename S>
    struct CursorOf {
        using Type = NoCursor;
    };
    template <typename S>
    requires requires(S& source) { source.cursor(); }
    struct CursorOf<S> {
        using Type = decltype(std::declval<S&>().cursor());
    };

    Source& source_;
    typename CursorOf<Source>::Type cursor_{};
};

template <typename Source>
void SpinSimulator::fillGrid(Source& source, SpinGrid& grid, SpinTally& tally) const {
    if (laneEntries_.empty()) {
        fillGridCounted(source, grid, tally);
        return;
    }
    switch (rows_) {
        case 3:
            fillGridInLanes<3>(source, grid, tally);
            break;
        case 4:
            fillGridInLanes<4>(source, grid, tally);
            break;
        case 5:
            fillGridInLanes<5>(source, grid, tally);
            break;
        default:
            fillGridInLanes<0>(source, grid, tally);
            break;
    }
}

template <int ROWS, typename Source>
void SpinSimulator::fillGridInLanes(Source& source, SpinGrid& grid, SpinTally& tally) const {
    // Locals, so that the stores into the grid do not make the compiler read the tables' addresses again.
    std::uint64_t* cellMasks = grid.cellMasks.data();
    std::uint16_t* cells = grid.cells.data();
    const int rows = ROWS > 0 ? ROWS : rows_;
    const int reels = reels_;
    const int scatterWords = scatterWords_;
    std::uint64_t scatterCounts = 0;
    if (scatterWords > 1) std::fill(grid.scatterCounts.begin(), grid.scatterCounts.end(), 0);
    CapLanes lanes{0, gridLanesStart_};
    LocalDraws<Source> draws(source);
    int reel = 0;
    if constexpr (LocalDraws<Source>::HAS_CURSOR) {
        // The columns at once, each one's caps checked at its end: most columns stand as drawn. From the first that
        // went beyond a cap, or drew an outcome that is drawn again, the grid is drawn again from the same words,
        // cell by cell. The words of the whole grid are reserved at once: a grid whose caps are counted in lanes
        // has no more cells than the buffer's margin holds.
        static_assert(static_cast<std::size_t>(MOST_LANE_COUNT) <= Source::MOST_RESERVED);
        draws.reserve(static_cast<std::size_t>(reels) * static_cast<std::size_t>(rows));
        for (; reel < reels; ++reel) {
            auto mark = draws.mark();
            lanes.reel = reelLanesStart_;
            DrawnColumn drawn = drawColumnAtOnce<ROWS>(draws, reelDraws_[static_cast<std::size_t>(reel)],
                                                       cells + static_cast<std::ptrdiff_t>(reel) * rows,
                                                       cellMasks + static_cast<std::ptrdiff_t>(reel) * rows, lanes);
            if ((((drawn.lanes.reel - LANE_ONES) | (drawn.lanes.grid - LANE_ONES)) & LANE_TOPS) != 0) [[unlikely]] {
                draws.rewind(mark);
                break;
            }
            lanes = drawn.lanes;
            // With at most four scatter sets the column counted them; more are counted here.
            scatterCounts += drawn.scatterCounts;
            if (scatterWords > 1) countScatters(cells + static_cast<std::ptrdiff_t>(reel) * rows, grid);
        }
    }
    for (; reel < reels; ++reel) {
        std::uint16_t* column = cells + static_cast<std::ptrdiff_t>(reel) * rows;
        lanes.reel = reelLanesStart_;
        lanes = drawColumnCarefully(source, draws, reelDraws_[static_cast<std::size_t>(reel)], grid, tally, column,
                                    cellMasks + static_cast<std::ptrdiff_t>(reel) * rows, lanes);
        if (scatterWords == 1) {
            const std::uint64_t* increments = scatterIncrements_.data();
            for (int row = windowFirst_; row < windowEnd_; ++row) scatterCounts += increments[column[row]];
        } else if (scatterWords > 1) {
            countScatters(column, grid);
        }
    }
    draws.pause();
    if (scatterWords == 1) grid.scatterCounts[0] = scatterCounts;
}

template <int ROWS, typename Draws>
SpinSimulator::DrawnColumn SpinSimulator::drawColumnAtOnce(Draws& draws, const ReelDraw& draw, std::uint16_t* column,
                                                           std::uint64_t* columnMasks, CapLanes lanes) const {
    const LaneEntry* entries = laneEntries_.data();
    const std::uint64_t* inWindow = rowInWindow_.data();
    std::uint64_t added = 0;
    std::uint64_t scatterCounts = 0;
    const int rows = ROWS > 0 ? ROWS : rows_;
#pragma GCC unroll 5
    for (int row = 0; row < rows; ++row) {
        auto symbol = static_cast<DrawOutcome>(draws.drawReserved(draw) & LANE_INDEX);
        const LaneEntry& entry = entries[symbol];
        added += entry.increment;
        scatterCounts += entry.scatterIncrement & inWindow[row];
        column[row] = symbol;
        columnMasks[row] = entry.firstMaskWord;
    }
    return {{lanes.reel + added, lanes.grid + added}, scatterCounts};
}

template <typename Source, typename Draws>
SpinSimulator::CapLanes SpinSimulator::drawColumnCarefully(Source& source, Draws& draws, const ReelDraw& draw,
                                                           SpinGrid& grid, SpinTally& tally, std::uint16_t* column,
                                                           std::uint64_t* columnMasks, CapLanes lanes) const {
    const LaneEntry* entries = laneEntries_.data();
    for (int row = 0; row < rows_; ++row) {
        DrawOutcome outcome = draws.draw(draw);
        // The low byte of an outcome is its symbol, or an entry that always settles for the outcomes drawn again.
        auto symbol = static_cast<DrawOutcome>(outcome & LANE_INDEX);
        std::uint64_t increment = entries[symbol].increment;
        if (((lanes.reel | lanes.grid) & (increment << 7)) == 0) [[likely]] {
            lanes.reel += increment;
            lanes.grid += increment;
        } else {
            draws.pause();
            SettledInLanes settled = settleDrawInLanes(source, draw, grid, tally, outcome, lanes);
            draws.resume();
            symbol = settled.symbol;
            lanes = settled.lanes;
        }
        column[row] = symbol;
        columnMasks[row] = entries[symbol].firstMaskWord;
    }
    return lanes;
}

template <typename Source>
void SpinSimulator::fillGridCounted(Source& source, SpinGrid& grid, SpinTally& tally) const {
    const core::SymbolDrawRule* rules = rules_.data();
    // Both counts are zero between draws of different reels and spins: each is cleared after use.
    int* reelCounts = grid.reelCounts.data();
    int* gridCounts = grid.gridCounts.data();
    const bool oneWord = setWords_ == 1;
    const std::uint64_t* matchMask = matchMask_.data();
    std::uint64_t* cellMasks = grid.cellMasks.data();
    std::uint16_t* cells = grid.cells.data();
    const int rows = rows_;
    const int scatterWords = scatterWords_;
    const std::uint64_t* increments = scatterIncrements_.data();
    std::uint64_t scatterCounts = 0;
    if (scatterWords > 1) std::fill(grid.scatterCounts.begin(), grid.scatterCounts.end(), 0);
    for (int reel = 0; reel < reels_; ++reel) {
        const ReelDraw& draw = reelDraws_[static_cast<std::size_t>(reel)];
        std::uint16_t* column = cells + static_cast<std::ptrdiff_t>(reel) * rows;
        for (int row = 0; row < rows; ++row) {
            DrawOutcome symbol = source.draw(draw);
            if (symbol >= CAPPED_SYMBOL) {
                DrawOutcome capped = symbol & SYMBOL_BITS;
                if (symbol < DRAW_AGAIN && rules[capped].limits().allow(reelCounts[capped], gridCounts[capped])) {
                    ++reelCounts[capped];
                    ++gridCounts[capped];
                    symbol = capped;
                } else {
                    symbol = settleDraw(source, draw, grid, tally, symbol);
                }
            }
            column[row] = symbol;
            if (oneWord) cellMasks[static_cast<std::ptrdiff_t>(reel) * rows + row] = matchMask[symbol];
        }
        for (std::uint16_t symbol : cappedSymbols_) reelCounts[symbol] = 0;
        if (scatterWords == 1) {
            for (int row = windowFirst_; row < windowEnd_; ++row) scatterCounts += increments[column[row]];
        } else if (scatterWords > 1) {
            countScatters(column, grid);
        }
    }
    for (std::uint16_t symbol : cappedSymbols_) gridCounts[symbol] = 0;
    if (scatterWords == 1) grid.scatterCounts[0] = scatterCounts;
}

inline void SpinSimulator::countScatters(const std::uint16_t* column, SpinGrid& grid) const {
    for (int row = windowFirst_; row < windowEnd_; ++row) {
        const std::uint64_t* add = scatterIncrements_.data() + static_cast<std::ptrdiff_t>(column[row]) * scatterWords_;
        for (int word = 0; word < scatterWords_; ++word)
            grid.scatterCounts[static_cast<std::size_t>(word)] += add[word];
    }
}

template <typename Source>
SpinSimulator::SettledInLanes SpinSimulator::settleDrawInLanes(Source& source, const ReelDraw& draw, SpinGrid& grid,
                                                               SpinTally& tally, DrawOutcome outcome,
                                                               CapLanes lanes) const {
    countsFromLanes(lanes, grid);
    DrawOutcome symbol = settleDraw(source, draw, grid, tally, outcome);
    return {symbol, lanesFromCounts(grid)};
}

template <typename Source>
DrawOutcome SpinSimulator::settleDraw(Source& source, const ReelDraw& draw, SpinGrid& grid, SpinTally& tally,
                                      DrawOutcome outcome) const {
    // The draw's first try is the outcome already drawn.
    bool drawn = true;
    auto attempt = [&] {
        DrawOutcome tried = drawn ? outcome : source.draw(draw);
        drawn = false;
        return take(tried, grid, tally);
    };
    int symbol = core::repeatDraw(attempt, [&] { return drawAcceptable(source, draw, grid, tally); });
    return static_cast<DrawOutcome>(symbol);
}

inline int SpinSimulator::take(DrawOutcome outcome, SpinGrid& grid, SpinTally& tally) const {
    if (outcome < CAPPED_SYMBOL) return outcome;
    if (outcome == DRAW_ABOVE_TOTAL) ++tally.drawsAboveTotal;
    if (outcome >= DRAW_AGAIN) return -1;
    DrawOutcome symbol = outcome & SYMBOL_BITS;
    if (!rules_[symbol].limits().allow(grid.reelCounts[symbol], grid.gridCounts[symbol])) return -1;
    countCopy(symbol, grid);
    return symbol;
}

template <typename Source>
int SpinSimulator::drawAcceptable(Source& source, const ReelDraw& draw, SpinGrid& grid, SpinTally& tally) const {
    // The sources give points from 0, and the total itself for a point above it.
    auto point = [&](int total) {
        std::uint32_t drawn = source.point(static_cast<std::uint32_t>(total));
        if (drawn == static_cast<std::uint32_t>(total)) ++tally.drawsAboveTotal;
        return drawn + 1;
    };
    auto accepts = [&](int symbol) {
        auto index = static_cast<std::size_t>(symbol);
        return rules_[index].accepts(grid.reelCounts[index], grid.gridCounts[index]);
    };
    // Some symbol is accepted: create() takes only machines on which every draw finds a symbol it may take.
    int symbol = core::drawAmongAccepted(draw.runningTotals(), point, accepts);
    if (rules_[static_cast<std::size_t>(symbol)].capped()) countCopy(symbol, grid);
    return symbol;
}

inline std::int32_t SpinSimulator::payLineOneWord(int line, const SpinGrid& grid, SpinTally& tally) const {
    int length = lineLength_[static_cast<std::size_t>(line)];
    if (length < shortestPayingRun_) return 0;
    const std::uint32_t* cells = lineCells_.data() + static_cast<std::ptrdiff_t>(line) * reels_;
    const std::uint64_t* masks = grid.cellMasks.data();
    const std::int32_t* pays = pays_.data();
    // Only a set that matches the first shortestPayingRun_ reels can pay; most lines end here.
    std::uint64_t candidates = masks[cells[0]];
    for (int reel = 1; reel < shortestPayingRun_; ++reel) candidates &= masks[cells[reel]];
    if (candidates == 0) return 0;
    std::int32_t bestPay = 0;
    int bestMatches = 0;
    // Sets in list order, each with its run: the reels its bit survives. The loop runs to the line's end rather
    // than stopping where the run does, as a fixed count of steps costs less than a branch that guesses wrong.
    for (std::uint64_t sets = candidates; sets != 0; sets &= sets - 1) {
        std::uint64_t run = sets & (~sets + 1);
        int matches = shortestPayingRun_;
        for (int reel = shortestPayingRun_; reel < length; ++reel) {
            run &= masks[cells[reel]];
            matches += run != 0 ? 1 : 0;
        }
        auto cell = static_cast<std::uint32_t>(std::countr_zero(sets) * stride_ + matches);
        std::int32_t pay = pays[cell];
        bool better = core::replacesChosenSet(matches, pay, bestMatches, bestPay);
        bestPay = better ? pay : bestPay;
        bestMatches = better ? matches : bestMatches;
        // A cell that pays nothing is counted too (it has no row): cheaper than a branch.
        tally.count(cell);
    }
    return bestPay;
}

template <int PREFIX>
std::int64_t SpinSimulator::payLinesThatCanPay(const SpinGrid& grid, SpinTally& tally) const {
    // No line pays (and the prefix may then run beyond the reels).
    if (linesLongEnoughToPay_ == 0) return 0;
    const int prefix = PREFIX > 0 ? PREFIX : shortestPayingRun_;
    const std::uint64_t* masks = grid.cellMasks.data();
    const std::uint32_t* cells = lineCells_.data();
    const auto reels = static_cast<std::ptrdiff_t>(reels_);
    // A line can pay only when its first cells share a set; most lines of most spins do not. They are found for all
    // lines without a branch, as whether a line goes on is as hard to guess as the symbols.
    std::uint64_t open = 0;
#pragma GCC unroll 4
    for (int line = 0; line < lines_; ++line) {
        const std::uint32_t* lineCells = cells + line * reels;
        std::uint64_t shared = masks[lineCells[0]];
        for (int reel = 1; reel < prefix; ++reel) shared &= masks[lineCells[reel]];
        open |= std::uint64_t{shared != 0} << line;
    }
    open &= linesLongEnoughToPay_;
    std::int64_t won = 0;
    for (; open != 0; open &= open - 1) won += payLineOneWord(std::countr_zero(open), grid, tally);
    return won;
}

inline std::int32_t SpinSimulator::payLine(int line, const SpinGrid& grid, SpinTally& tally) const {
    int length = lineLength_[static_cast<std::size_t>(line)];
    if (length < shortestPayingRun_) return 0;
    const std::uint32_t* cells = lineCells_.data() + static_cast<std::ptrdiff_t>(line) * reels_;
    const std::uint16_t* symbols = grid.cells.data();
    std::int32_t bestPay = 0;
    int bestMatches = 0;
    auto maskAt = [&](int reel, int word) {
        return matchMask_[static_cast<std::size_t>(symbols[cells[reel]]) * static_cast<std::size_t>(setWords_) +
                          static_cast<std::size_t>(word)];
    };
    for (int word = 0; word < setWords_; ++word) {
        std::uint64_t candidates = maskAt(0, word);
        for (int reel = 1; reel < shortestPayingRun_; ++reel) candidates &= maskAt(reel, word);
        for (std::uint64_t sets = candidates; sets != 0; sets &= sets - 1) {
            std::uint64_t run = sets & (~sets + 1);
            int matches = shortestPayingRun_;
            for (int reel = shortestPayingRun_; reel < length; ++reel) {
                run &= maskAt(reel, word);
                matches += run != 0 ? 1 : 0;
            }
            auto cell = static_cast<std::uint32_t>((word * 64 + std::countr_zero(sets)) * stride_ + matches);
            if (core::replacesChosenSet(matches, pays_[cell], bestMatches, bestPay)) {
                bestPay = pays_[cell];
                bestMatches = matches;
            }
            tally.count(cell);
        }
    }
    return bestPay;
}

template <typename Source>
void SpinSimulator::spin(Source& source, SpinGrid& grid, SpinTally& tally) const {
    fillGrid(source, grid, tally);
    std::int64_t won = 0;
    if (setWords_ == 1 && lines_ <= 64) {
        switch (shortestPayingRun_) {
            case 1:
                won = payLinesThatCanPay<1>(grid, tally);
                break;
            case 2:
                won = payLinesThatCanPay<2>(grid, tally);
                break;
            case 3:
                won = payLinesThatCanPay<3>(grid, tally);
                break;
            default:
                won = payLinesThatCanPay<0>(grid, tally);
                break;
        }
    } else if (setWords_ == 1) {
        for (int line = 0; line < lines_; ++line) won += payLineOneWord(line, grid, tally);
    } else {
        for (int line = 0; line < lines_; ++line) won += payLine(line, grid, tally);
    }
    std::int64_t jackpotGain = 0;
    bool wonPot = false;
    for (std::size_t index = 0; index < scatterSets_.size(); ++index) {
        // The set's 16-bit lane, four to a word.
        auto count = static_cast<int>((grid.scatterCounts[index / 4] >> ((index % 4) * 16)) & 0xFFFFU);
        const ScatterSet& scatter = scatterSets_[index];
        if (count > scatter.pays) {
            // Later scatter sets are not evaluated; the run ends after this spin.
            tally.clampedSet = scatter.set;
            tally.clampedCount = count;
            break;
        }
        // A count of 0, or one that pays nothing, is counted in a cell without a key.
        auto cell = static_cast<std::uint32_t>(scatter.set * stride_ + count);
        won += pays_[cell];
        tally.count(cell);
        if (!potCells_.empty() && potCells_[cell].paysPot) {
            jackpotGain += potCells_[cell].gain;
            wonPot = true;
        }
    }
    tally.count(won == 0 ? lossCell_ : wonCell_);
    tally.addSpin(won, bandEdges_);
    if (jackpots_.inPlay) tally.addJackpotSpin(won + jackpotGain, wonPot);
}

}  // namespace wins
