// ExactColumns: the ways one reel's column can come out under the return
// simulator's draw, with their chances, for the exact analysis.
//
// A column is drawn top row first. A cell takes symbol s with the chance
// w(s) / W, W the weight of the symbols the draw may take there (per-reel caps
// counted in the column, total caps over the grid so far): a refused draw is
// drawn again up to core::MOST_REPEATED_DRAWS times and then decided among the
// accepted symbols by weight, and both roads give each accepted symbol its
// share of the accepted weight. The draw's point is taken as uniform over the
// weights (the Mersenne source's scaling of a 32-bit word favours some points
// by less than total / 2^32, and its point above the total is drawn again).
//
// Apart from the total caps the reels are drawn independently, so a column's
// outcomes follow from the reel and the copies of the total-capped symbols
// drawn before it. An outcome keeps only what the walks read: per row the
// symbol's match class where a played line passes, per scatter set its
// symbols in the window, per total cap the copies added. A walk sees the
// outcomes through the few rows it follows, merged where they agree. The
// outcomes are made when first asked for and kept; threads may share them.
// What they keep is charged to the analysis's memory; once that is exceeded,
// a column not yet made comes out empty, and the walks stop.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/result.h"
#include "returns/exact/exact_machine.h"
#include "returns/exact/exact_memory.h"

namespace wins {

// Above this many ways of a column drawn so far (its rows down to the one being drawn, told apart by what the walks
// read) the column is not made: a reel of many rows and symbols has a great many.
inline constexpr std::size_t MOST_COLUMN_WAYS = 65'536;

struct ColumnOutcome {
    // Per row (or per row a walk follows), the symbol's match class; OFF_LINE where no played line passes.
    std::string cells;
    // Per scatter set, its symbols in the window (empty when the walk does not count them).
    std::string scatterAdded;
    // Per total cap, the copies in the column.
    std::string totalAdded;
    double chance = 0;
};

// The bytes a list of outcomes holds.
std::size_t outcomeBytes(const std::vector<ColumnOutcome>& outcomes);

class ExactColumns {
public:
    ExactColumns(const ExactMachine& machine, ExactMemory& memory) : machine_(&machine), memory_(&memory) {}

    // The outcomes of `reel` after `totals` (a count per total cap) on the reels before, every row in full.
    const std::vector<ColumnOutcome>& column(int reel, const std::string& totals);

    // The outcomes of `reel` after `totals` (a count per total cap) on the reels before, seen through `rows` (a
    // row per cell the walk follows, OFF_LINE for a line that has ended), with or without the scatter counts.
    const std::vector<ColumnOutcome>& seen(int reel, const std::string& totals, const std::string& rows, bool scatter);

    // An error when a column had more than MOST_COLUMN_WAYS ways: it then came out empty, and the walks stop.
    engine::Result<void> checkWays() const;

    // Lets go of the views made by seen(); the full columns stay.
    void forgetViews();

    // Adds a column's copies to the totals from `at` in a state; a count that can no longer refuse any draw on the
    // reels after `reel` becomes 0, so that the states that only differ there merge.
    void addTotals(int reel, std::string& state, std::size_t at, const std::string& added) const;
    // Adds a column's scatter symbols to the counts from `at`; a count stops one beyond its pay table.
    void addScatter(std::string& state, std::size_t at, const std::string& added) const;

private:
    std::vector<ColumnOutcome> drawColumn(int reel, const std::string& totals);
    void refuseWays(int reel, int row);
    // Keeps a new entry of one of the tables, charged to the memory.
    const std::vector<ColumnOutcome>& keep(std::unordered_map<std::string, std::vector<ColumnOutcome>>& table,
                                           std::string key, std::vector<ColumnOutcome> outcomes);

    const ExactMachine* machine_;
    ExactMemory* memory_;
    // Guards the tables below: walks on several threads share them. An entry is made outside the lock and, once
    // in, stays in place. On a cache line of its own: every lookup writes the lock, and the machine read on every
    // outcome would otherwise keep leaving the readers' caches.
    alignas(CACHE_LINE) std::shared_mutex made_;
    alignas(CACHE_LINE) std::unordered_map<std::string, std::vector<ColumnOutcome>> columns_;
    std::unordered_map<std::string, std::vector<ColumnOutcome>> seen_;
    std::size_t seenBytes_ = 0;
    // The first column refused for its ways, as its message.
    std::atomic<bool> tooManyWays_{false};
    mutable std::mutex refusedMade_;
    std::string refused_;
};

}  // namespace wins
