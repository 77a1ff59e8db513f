// SpinSimulator: the return simulator's spin as flat tables, shared by the
// SlotComputeEditor component and the `sandcove simulate` command.
//
// It is built once from a configuration, a bet and a number of played lines,
// and then simulates spins without reels, objects or events, exactly as the
// component's operations describe them:
//
//   grid     every reel is filled top row first with the reels' weighted
//            draw (core/symbol_draw.h), its caps counted in this spin's grid:
//            a point from 1 to the total weight, the first symbol whose
//            running sum reaches it, drawn again when the symbol's
//            core::SymbolDrawRule refuses it and for the Mersenne source's
//            point above the total; after core::MOST_REPEATED_DRAWS refusals
//            in a row, a point among the symbols the draw may take alone, by
//            their weights, so a cell costs a bounded number of draws. Chains
//            never continue: a Bottom piece lands alone;
//   lines    every played line is matched against every set, scatter sets
//            included, with the line rules of core/line_pay.h; every set whose
//            run pays is tallied, and the line pays the set the choice rule
//            picks (a run at least as long as the chosen one, and a strictly
//            higher pay);
//   scatter  each scatter set pays for its symbols in the evaluation window;
//            a count beyond its pay table stops the run ("clamped");
//   loss     a spin that wins nothing is tallied once under Loss:0.
//
// The per-spin work indexes flat tables only: a bucket table per reel that
// maps a random word straight to a symbol in most draws, the sets each symbol
// matches as bitmasks, a pay per set and match count, and a tally that counts
// each such cell. Nothing is allocated and no text is built per spin; the
// named rows are made once, from the tally, at the end.
//
// Where it costs most it is laid out for speed, with the same results:
//   - the caps of up to seven capped symbols are counted in byte lanes of two
//     words (the reel's and the grid's), so a draw checks them with one test;
//   - with the Mersenne source a reel's column is drawn at once from words
//     reserved in the source's buffer, through a cursor kept in a register,
//     and its caps are checked once at its end; the rare column that went
//     beyond a cap, or drew an outcome to draw again, is drawn again from the
//     same words cell by cell;
//   - the lines that can pay (their first cells share a set) are found for
//     all lines without a branch, and only those are followed to their end.
//
// A run pays a line that runs longer than its set's pay table nothing, as the
// live evaluation does (a wild-allowing scatter set can match a longer run on
// a line than it can count in the window).
//
// This header is the interface and the tables; the loops of a spin are
// templates over the random source in spin_simulator_inline.h, which a file
// that runs spins includes.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/slot_config.h"
#include "core/symbol_draw.h"
#include "engine/base/result.h"
#include "returns/jackpot_gains.h"
#include "returns/simulator/result_count.h"

namespace wins {

// What one draw on a reel gives: a symbol index, with CAPPED_SYMBOL set when the symbol has caps to check, or a
// code to draw again.
using DrawOutcome = std::uint16_t;
// A flag above every symbol index (create() takes fewer symbols) and below the codes to draw again.
inline constexpr DrawOutcome CAPPED_SYMBOL = 0x4000;
inline constexpr DrawOutcome SYMBOL_BITS = CAPPED_SYMBOL - 1;
// The symbol at the point can never be taken (inactive, or a Mid or Top chain piece).
inline constexpr DrawOutcome DRAW_AGAIN = 0x7FFE;
// The point lies above the total weight: only the Mersenne source gives it ("wtf").
inline constexpr DrawOutcome DRAW_ABOVE_TOTAL = 0x7FFF;

// One reel's weighted draw, as tables over the draw's point and over the Mersenne source's raw words.
class ReelDraw {
public:
    ReelDraw() = default;
    // weights[s] is symbol s's weight on the reel; outcomes[s] what drawing it gives (s with or without
    // CAPPED_SYMBOL, or DRAW_AGAIN).
    ReelDraw(const std::vector<int>& weights, const std::vector<DrawOutcome>& outcomes);

    // The sum of the weights; points run from 0 to total - 1.
    std::uint32_t total() const { return total_; }
    // Entry s: the sum of the weights of symbols 0 to s, as the reels' draw takes them.
    const std::vector<int>& runningTotals() const { return runningTotals_; }

    // The outcome of point p (the draw's 1-based point r is p + 1): the first symbol whose running sum is above p.
    DrawOutcome atPoint(std::uint32_t point) const {
        if (!pointTable_.empty()) return pointTable_[point];
        std::size_t low = 0;
        std::size_t high = pointEnds_.size() - 1;
        while (low < high) {
            std::size_t middle = (low + high) / 2;
            if (point < pointEnds_[middle]) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return pointOutcomes_[low];
    }

    // The outcome of a raw Mersenne output, scaled exactly as getRandomRange(mt, 1, total + 1) scales it.
    DrawOutcome atMersenneWord(std::uint32_t word) const {
        std::uint16_t entry = buckets_[word >> BUCKET_SHIFT];
        if ((entry & MIXED_BUCKET) == 0) return entry;
        std::size_t interval = entry & ~MIXED_BUCKET;
        while (word >= wordEnds_[interval]) ++interval;
        return wordOutcomes_[interval];
    }

    // The scaling of the Mersenne source: point r of the raw word, 1 to total + 1.
    static std::uint32_t mersennePoint(std::uint32_t word, std::uint32_t total);

private:
    // 1024 buckets of two bytes: a table that stays in the first-level cache, fine enough that nearly every
    // bucket of a machine's reel holds a single outcome.
    static constexpr int BUCKET_BITS = 10;
    static constexpr int BUCKET_SHIFT = 32 - BUCKET_BITS;
    // The bit above every outcome (outcomes end at DRAW_ABOVE_TOTAL, 0x7FFF).
    static constexpr std::uint16_t MIXED_BUCKET = 0x8000;
    // Totals up to this get a table with one entry per point: at two bytes an entry, 8 KiB, still cached.
    static constexpr std::uint32_t DIRECT_POINTS = 4096;

    std::uint32_t total_ = 0;
    std::vector<int> runningTotals_;
    std::vector<DrawOutcome> pointTable_;
    // Intervals of points: interval i ends before pointEnds_[i].
    std::vector<std::uint32_t> pointEnds_;
    std::vector<DrawOutcome> pointOutcomes_;
    // Intervals of raw words: interval i ends before wordEnds_[i]; the last ends at 2^32.
    std::vector<std::uint64_t> wordEnds_;
    std::vector<DrawOutcome> wordOutcomes_;
    // Per bucket of 2^22 raw words: the outcome when the whole bucket has one, else MIXED_BUCKET and
    // the first interval it touches.
    std::array<std::uint16_t, 1U << BUCKET_BITS> buckets_{};
};

// The working grid of one thread: cells, cap counters and scatter counters.
struct SpinGrid {
    // Reel by reel, top row first: cell reel * rows + row.
    std::vector<std::uint16_t> cells;
    // Per symbol (only capped symbols are counted): copies on the reel being drawn and in the whole grid.
    std::vector<int> reelCounts;
    std::vector<int> gridCounts;
    // Scatter counts, four sets of 16 bits per word.
    std::vector<std::uint64_t> scatterCounts;
    // Per cell, the sets its symbol matches (machines of at most 64 sets).
    std::vector<std::uint64_t> cellMasks;
};

// Win bands in multiples of the total bet: 0; above 0 and below 1; then from each edge (included) to the next
// (excluded); 100 and more.
inline constexpr std::array<int, 6> WIN_BAND_EDGES = {1, 2, 5, 10, 50, 100};
inline constexpr std::size_t WIN_BANDS = WIN_BAND_EDGES.size() + 2;

__extension__ using WideCount = unsigned __int128;

// The counters of a run or of one chunk of it. Results are counted per cell (a set and a match count, or the
// loss of a spin), and cells become named rows only at the end (SpinSimulator::rows).
//
// Tallies of different chunks merge in any order into the same result: the counts add up, and a cell's first
// and latest occurrence are ordered by (chunk, sequence within the chunk), so the earliest first and the
// latest last are the same whichever order the chunks come in.
class SpinTally {
public:
    // When an occurrence was counted: its chunk, then its place in the chunk's sequence of counts (64 bits, as one
    // chunk, the component's whole run, can count far more than 2^32 times).
    struct Rank {
        std::uint64_t chunk = 0;
        std::uint64_t sequence = 0;

        friend auto operator<=>(const Rank&, const Rank&) = default;
    };
    static constexpr Rank NEVER = {std::numeric_limits<std::uint64_t>::max(),
                                   std::numeric_limits<std::uint64_t>::max()};

    SpinTally() = default;
    // trackLatest: also keep each cell's latest occurrence (needed only when sets share a name).
    SpinTally(std::size_t cells, bool trackLatest, std::uint64_t chunk);

    // Zeroes the counters for a new chunk, whose sequence of counts starts at firstSequence.
    void restart(std::uint64_t chunk, std::uint64_t firstSequence = 0);
    // Adds the tallies of another chunk (or of chunks merged before).
    void merge(const SpinTally& other);

    // One occurrence of a cell.
    void count(std::uint32_t cell) {
        if (occurrences[cell]++ == 0) first[cell] = {chunk_, sequence_++};
        if (trackLatest_) last[cell] = {chunk_, sequence_++};
    }

    // The end of a spin that won `won` credits; edges are WIN_BAND_EDGES in credits.
    void addSpin(std::int64_t won, const std::array<std::int64_t, WIN_BAND_EDGES.size()>& edges) {
        ++spins;
        totalWon += static_cast<std::uint64_t>(won);
        sumOfSquares += static_cast<WideCount>(won) * static_cast<WideCount>(won);
        largestWin = std::max(largestWin, static_cast<std::uint64_t>(won));
        // Counted rather than branched on: the band of a spin is as hard to guess as its win.
        std::size_t band = won > 0 ? 1 : 0;
        for (std::int64_t edge : edges) band += won >= edge ? 1 : 0;
        ++bands[band];
        hits += won > 0 ? 1 : 0;
    }
    // The same spin's win with the jackpot pots paid at their seed amounts (returns/jackpot_gains.h), and whether
    // it won one; only on machines whose pots the spins play for.
    void addJackpotSpin(std::int64_t won, bool wonPot) {
        totalWonWithJackpots += static_cast<std::uint64_t>(won);
        sumOfSquaresWithJackpots += static_cast<WideCount>(won) * static_cast<WideCount>(won);
        potsWon += wonPot ? 1 : 0;
    }

    // Per cell: occurrences, and the ranks of the first and latest occurrence.
    std::vector<std::uint64_t> occurrences;
    std::vector<Rank> first;
    std::vector<Rank> last;
    std::uint64_t spins = 0;
    std::uint64_t totalWon = 0;
    WideCount sumOfSquares = 0;
    std::uint64_t largestWin = 0;
    // Spins that won something.
    std::uint64_t hits = 0;
    std::array<std::uint64_t, WIN_BANDS> bands{};
    // With the jackpot pots at their seed amounts: the credits won, the sum of the squares of the spins' wins, and
    // the spins that won a pot. Zero unless the spins play for the pots.
    std::uint64_t totalWonWithJackpots = 0;
    WideCount sumOfSquaresWithJackpots = 0;
    std::uint64_t potsWon = 0;
    // Draws above the total weight, drawn again.
    std::uint64_t drawsAboveTotal = 0;
    // The scatter set whose count went beyond its pay table, and that count; -1 when none did.
    int clampedSet = -1;
    int clampedCount = 0;

private:
    bool trackLatest_ = false;
    std::uint64_t chunk_ = 0;
    std::uint64_t sequence_ = 0;
};

class SpinSimulator {
public:
    // The tables for a configuration at bet index betIndex (into betsPerLine; without bets, one bet of 1) and
    // lines 0 to linesPlayed - 1; an error says what keeps the configuration from being simulated.
    static engine::Result<SpinSimulator> create(const core::SlotConfig& config, int betIndex, int linesPlayed);

    int reels() const { return reels_; }
    int rows() const { return rows_; }
    int betPerLine() const { return bet_; }
    int linesPlayed() const { return lines_; }
    // The bet of one spin: bet per line times lines played.
    std::int64_t totalBet() const { return static_cast<std::int64_t>(bet_) * lines_; }
    const ReelDraw& reelDraw(int reel) const { return reelDraws_[static_cast<std::size_t>(reel)]; }
    const std::string& setName(int set) const { return setNames_[static_cast<std::size_t>(set)]; }
    // The jackpot pots at this bet and these lines; the spins tally their wins with the pots when in play.
    const JackpotPlay& jackpots() const { return jackpots_; }

    SpinGrid makeGrid() const;
    SpinTally makeTally(std::uint64_t chunk = 0) const { return SpinTally(pays_.size(), !sharedNames_.empty(), chunk); }

    // One spin drawn from source (anything with DrawOutcome draw(const ReelDraw&) and std::uint32_t
    // point(std::uint32_t total), as in simulation_sources.h), tallied.
    template <typename Source>
    void spin(Source& source, SpinGrid& grid, SpinTally& tally) const;
    // Up to `spins` spins; stops after a spin whose scatter count went beyond its pay table. The spins made.
    template <typename Source>
    std::uint64_t run(Source& source, std::uint64_t spins, SpinGrid& grid, SpinTally& tally) const {
        std::uint64_t done = 0;
        while (done < spins && tally.clampedSet < 0) {
            spin(source, grid, tally);
            ++done;
        }
        return done;
    }

    // The tallied results in the order of their first occurrence, with name, counts, net and matches.
    std::vector<SimulatedResult> rows(const SpinTally& tally) const;

    // The draw of one spin alone: the grid filled from source as a spin fills it, nothing evaluated. The ceiling
    // a spin's speed is measured against.
    template <typename Source>
    void drawGridOnly(Source& source, SpinGrid& grid, SpinTally& tally) const {
        fillGrid(source, grid, tally);
    }

private:
    // A scatter set: its index and the length of its pay table.
    struct ScatterSet {
        int set = 0;
        int pays = 0;
    };
    // A named row: the cells it adds up.
    struct Key {
        std::string name;
        int matches = 0;
        std::vector<std::uint32_t> cells;
    };

    SpinSimulator() = default;
    // The copies of the capped symbols drawn so far, one 8-bit lane per symbol, on the reel being drawn and in the
    // whole grid. A lane starts at 128 less its limit (1 for a limit no count reaches, and for the lanes without a
    // symbol), so that its top bit is set exactly when the count has reached the limit, and every lane stays above
    // 0 and below 256. The top lane of the reel's word starts with its top bit set, for the outcomes that are drawn
    // again: their entry asks for that bit, and counts 1 in that lane.
    struct CapLanes {
        std::uint64_t reel = 0;
        std::uint64_t grid = 0;
    };
    // What a draw's outcome adds to the lanes: 1 in its symbol's lane (nothing for a symbol without caps), or 1 in
    // the top lane for the outcomes drawn again; the first word of the symbol's match mask (0 beyond the
    // symbols); and, with at most four scatter sets, what it adds to their counts in the window. Its increment
    // moved to the top of its lane is the bit that refuses it. A power of two in size, so that an outcome's entry
    // is found with a shift.
    struct alignas(32) LaneEntry {
        std::uint64_t increment = 0;
        std::uint64_t firstMaskWord = 0;
        std::uint64_t scatterIncrement = 0;
    };
    static constexpr std::size_t MOST_LANE_SYMBOLS = 7;
    static constexpr int MOST_LANE_COUNT = 126;
    static constexpr std::uint64_t LANE_ONES = 0x0101010101010101ULL;
    static constexpr std::uint64_t LANE_TOPS = 0x8080808080808080ULL;
    // The lanes' tables are indexed by an outcome's low byte: the symbol itself, or (for DRAW_AGAIN and
    // DRAW_ABOVE_TOTAL, 0x7FFE and 0x7FFF) entries above every symbol that always settle.
    static constexpr DrawOutcome LANE_INDEX = 0xFF;
    static constexpr std::size_t LANE_ENTRIES = LANE_INDEX + 1;
    static_assert((DRAW_AGAIN & LANE_INDEX) == 0xFE && (DRAW_ABOVE_TOTAL & LANE_INDEX) == 0xFF &&
                  (CAPPED_SYMBOL & LANE_INDEX) == 0);
    static constexpr std::uint64_t ALWAYS_SETTLE = std::uint64_t{1} << 56;

    // Fills the grid; counts the scatter symbols of the window on the way. With at most MOST_LANE_SYMBOLS capped
    // symbols and counts that fit a lane, the caps are counted in lanes (two registers, one test per draw);
    // otherwise per symbol in the grid's counters.
    template <typename Source>
    void fillGrid(Source& source, SpinGrid& grid, SpinTally& tally) const;
    // ROWS: the reels' rows, or 0 for any number (a known count lets the compiler lay a column's draws out flat).
    template <int ROWS, typename Source>
    void fillGridInLanes(Source& source, SpinGrid& grid, SpinTally& tally) const;
    template <typename Source>
    void fillGridCounted(Source& source, SpinGrid& grid, SpinTally& tally) const;
    // Adds the window's cells of one reel to the scatter counts kept in the grid (more than four scatter sets).
    void countScatters(const std::uint16_t* column, SpinGrid& grid) const;
    // settleDraw with the caps counted in lanes: the lanes are written to the grid's counters and read back. The
    // lanes go in and out by value, so that the loop keeps them in registers.
    struct SettledInLanes {
        DrawOutcome symbol = 0;
        CapLanes lanes;
    };
    template <typename Source>
    [[gnu::noinline]] SettledInLanes settleDrawInLanes(Source& source, const ReelDraw& draw, SpinGrid& grid,
                                                       SpinTally& tally, DrawOutcome outcome, CapLanes lanes) const;
    // A column drawn at once: the lanes with its draws added, and what its window adds to the scatter counts.
    struct DrawnColumn {
        CapLanes lanes;
        std::uint64_t scatterCounts = 0;
    };
    // One column in lanes: drawn at once from reserved words, its caps left for the caller to check; or cell by cell,
    // each draw checked against the caps and settled where refused.
    template <int ROWS, typename Draws>
    DrawnColumn drawColumnAtOnce(Draws& draws, const ReelDraw& draw, std::uint16_t* column, std::uint64_t* columnMasks,
                                 CapLanes lanes) const;
    template <typename Source, typename Draws>
    CapLanes drawColumnCarefully(Source& source, Draws& draws, const ReelDraw& draw, SpinGrid& grid, SpinTally& tally,
                                 std::uint16_t* column, std::uint64_t* columnMasks, CapLanes lanes) const;
    void countsFromLanes(const CapLanes& lanes, SpinGrid& grid) const;
    CapLanes lanesFromCounts(const SpinGrid& grid) const;
    void buildCapLanes();
    // The rest of a draw whose first outcome was refused: the symbol taken, counted against its caps. Out of line,
    // so that the loop over the cells, where most draws end at once, keeps its registers.
    template <typename Source>
    [[gnu::noinline]] DrawOutcome settleDraw(Source& source, const ReelDraw& draw, SpinGrid& grid, SpinTally& tally,
                                             DrawOutcome outcome) const;
    // The symbol one outcome gives, counted against its caps; -1 when the draw refuses it.
    int take(DrawOutcome outcome, SpinGrid& grid, SpinTally& tally) const;
    // The draw after MOST_REPEATED_DRAWS refusals: a symbol among those the reel may take now, by their weights,
    // counted against its caps.
    template <typename Source>
    int drawAcceptable(Source& source, const ReelDraw& draw, SpinGrid& grid, SpinTally& tally) const;
    void countCopy(int symbol, SpinGrid& grid) const {
        ++grid.reelCounts[static_cast<std::size_t>(symbol)];
        ++grid.gridCounts[static_cast<std::size_t>(symbol)];
    }

    // The steps of create().
    engine::Result<void> placeGrid(const core::SlotConfig& config);
    engine::Result<void> placeBetAndLines(const core::SlotConfig& config, int betIndex, int linesPlayed);
    engine::Result<void> buildDraws(const core::SlotConfig& config);
    engine::Result<std::vector<int>> reelWeights(const core::SlotConfig& config, int reel) const;
    engine::Result<void> buildPays(const core::SlotConfig& config);
    void buildMatchMasks(const core::SlotConfig& config);
    engine::Result<void> buildPayCells(const core::SlotConfig& config);
    void findShortestPayingRun();
    void findSharedNames();
    void buildJackpotGains(const core::SlotConfig& config);
    void buildScatterCounting(const core::SlotConfig& config);
    void buildBandEdges();
    // The pay of one line, tallying every set that pays on it: for at most 64 sets, and for any number.
    std::int32_t payLineOneWord(int line, const SpinGrid& grid, SpinTally& tally) const;
    std::int32_t payLine(int line, const SpinGrid& grid, SpinTally& tally) const;
    // The pay of lines 0 to 63 with one word of sets: the lines whose first shortestPayingRun_ cells share a set
    // (PREFIX, or shortestPayingRun_ when PREFIX is 0), each paid by payLineOneWord.
    template <int PREFIX>
    std::int64_t payLinesThatCanPay(const SpinGrid& grid, SpinTally& tally) const;

    int reels_ = 0;
    int rows_ = 0;
    int windowFirst_ = 0;
    int windowEnd_ = 0;
    int bet_ = 0;
    int lines_ = 0;
    std::vector<ReelDraw> reelDraws_;
    // Per symbol, what the draw makes of it; the outcomes of the capped symbols carry CAPPED_SYMBOL.
    std::vector<core::SymbolDrawRule> rules_;
    std::vector<std::uint16_t> cappedSymbols_;
    // When the caps are counted in lanes: per outcome's low byte, its entry; the lanes' start values.
    std::vector<LaneEntry> laneEntries_;
    // Per row, all ones when the row lies in the evaluation window, else 0: a cell's scatter increment masked
    // with its row's word counts it only in the window.
    std::vector<std::uint64_t> rowInWindow_;
    std::uint64_t reelLanesStart_ = 0;
    std::uint64_t gridLanesStart_ = 0;
    // Per symbol, setWords_ words: bit s of word w set when the symbol matches set 64 * w + s on a line.
    int setWords_ = 0;
    std::vector<std::uint64_t> matchMask_;
    // Per played line: its cells (reel * rows + row) and its number of reels.
    std::vector<std::uint32_t> lineCells_;
    std::vector<int> lineLength_;
    // The fewest matches any set pays for on a line (at least 1; above every line's length when none pays):
    // a shorter run pays nothing and is not tallied, so a line is only followed past this many reels for the
    // sets that match all of them.
    int shortestPayingRun_ = 1;
    // Bit l set when played line l (of the first 64) has at least shortestPayingRun_ reels.
    std::uint64_t linesLongEnoughToPay_ = 0;
    // Cells: set * stride_ + matches for 0 to stride_ - 1 matches, then the loss cell and the cell of the
    // spins that won. Per cell its pay and net; a cell that pays nothing is counted but has no key.
    int stride_ = 0;
    std::vector<std::int32_t> pays_;
    std::vector<std::int32_t> nets_;
    JackpotPlay jackpots_;
    // Per cell: whether a pot pays that scatter count, and the seed amount less the table pay it replaces; empty
    // when the pots are not in play. Read only for scatter counts, whose cells the lines share.
    struct PotCell {
        bool paysPot = false;
        std::int64_t gain = 0;
    };
    std::vector<PotCell> potCells_;
    std::vector<ScatterSet> scatterSets_;
    int scatterWords_ = 0;
    // Per symbol, scatterWords_ words: 1 in the 16-bit lane of each scatter set it belongs to.
    std::vector<std::uint64_t> scatterIncrements_;
    std::uint32_t lossCell_ = 0;
    std::uint32_t wonCell_ = 0;
    std::array<std::int64_t, WIN_BAND_EDGES.size()> bandEdges_{};
    std::vector<std::string> setNames_;
    std::vector<Key> keys_;
    // Keys whose cells have different nets (sets that share a name); their net is the latest cell's.
    std::vector<std::uint32_t> sharedNames_;
};

}  // namespace wins
