// Supplied results: the symbols a caller decides for a spin instead of the draw.
//
// A supplied result is indexed [reel key][window row from the top]; a negative
// entry leaves its place to the random draw. Any other entry must name one of
// the machine's symbols that has a template, since only such a symbol can be
// copied onto a reel. The reels and the headless input script both ask here
// whether an entry can land, so they agree on what a machine accepts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/slot_config.h"

namespace core {

// A result to land: [reel key][window row from the top]; a negative entry is drawn at random.
using SuppliedResult = std::vector<std::vector<int>>;

// The rows of the evaluation window: the length of each reel's entry in a supplied result.
int windowRows(const SlotConfig& machine);

// Why a non-negative symbol index cannot stand on the machine's reels, as "symbol 99 is ...", or nothing when it can.
std::optional<std::string> unplaceableSymbol(const SlotConfig& machine, int index);

// Every way a result does not fit the machine, one text each: a shape other than reels x window rows, and each
// entry that names no placeable symbol (as "result[reel key][row]: ..."). Empty when the result fits.
std::vector<std::string> suppliedResultProblems(const SlotConfig& machine, const SuppliedResult& result);

// "result[0][2]", the place of an entry in a supplied result.
std::string suppliedPlace(std::size_t reelKey, std::size_t row);

}  // namespace core
