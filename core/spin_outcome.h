// The outcome of a spin: the symbols of every reel's whole column, drawn at
// once when the spin starts, before any reel moves.
//
// The cells are drawn reel by reel, each column top row first, by the reels'
// draw (core/symbol_draw.h), with the caps counted in this spin's grid alone:
// the draws the return simulator and the exact analysis model, draw for draw,
// so the live game plays the figures `simulate` and `analyse` report. A
// supplied result decides the window places it names: they take no draw, and
// their symbols count against the caps from the start, so the drawn cells
// never take a capped symbol past its cap beside them.
//
// Chains: once a column is drawn, a Bottom piece that was drawn takes the
// pieces it names into the rows above it, without a draw, up to the top of the
// column or a supplied place. The simulator lays the Bottom piece alone; the
// draws are the same either way, only the cells above it differ.
//
// What the reels pass on their way to the stop is not part of the outcome:
// they draw it from a presentation source of their own, so the game's random
// stream is the outcome's alone, whatever the spin's length or its stops.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/slot_config.h"
#include "core/supplied_result.h"

namespace core {

// [reel key][row of the whole column from the top, indent rows included]: reelHeight rows for each reel.
using SpinOutcome = std::vector<std::vector<int>>;

// A point from 1 to total + 1, as RNGManager::getRandomRange(source, 1, total + 1) gives it.
using DrawPoint = std::function<std::uint32_t(int total)>;

// The outcome of one spin. runningTotals[k] is reel k's running sum of weights (SlotReel::cacheSymbolFrequency);
// supplied, when given, is [reel key][window row]; its negative entries, and those that name no symbol the reels
// can place, are left to the draw.
SpinOutcome drawSpinOutcome(const SlotConfig& machine, std::span<const std::vector<int>> runningTotals,
                            const DrawPoint& point, const SuppliedResult* supplied = nullptr);

// The outcome with the places a supplied result names put over it (negative entries keep the outcome's symbol).
void overlaySupplied(const SlotConfig& machine, const SuppliedResult& supplied, SpinOutcome& outcome);

}  // namespace core
