// The rules by which a payline is paid, in one place for every part that pays
// or predicts line pays: the live evaluation, the return simulator and the
// exact analysis, so that they agree line for line.
//
//   match   a symbol matches a set when the set lists it, or when the set
//           lists at least one symbol, allows wilds and the symbol is wild;
//   run     a set's run on a line counts the reels from the first one that
//           match it and ends at the first that does not;
//   pay     a run of m matches pays the bet per line times entry m - 1 of the
//           set's pay table, and nothing when the table has no such entry;
//   choice  the sets are tried in list order, and one replaces the set chosen
//           so far only with a run at least as long as the chosen run and a
//           strictly higher pay: on an equal pay the earlier set stays, and a
//           set that pays nothing is never chosen.
//
// Which sets are tried differs: the live evaluation tries the normal sets
// alone; the return simulator and the exact analysis try every set, scatter
// sets included, and tally every set whose run pays, not only the chosen one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/slot_types.h"

namespace core {

// Whether a symbol (wild or not) matches the set on a line.
inline bool matchesOnLine(const SetsWrapper& set, int symbol, bool symbolIsWild) {
    if (std::find(set.symbols.begin(), set.symbols.end(), symbol) != set.symbols.end()) return true;
    return !set.symbols.empty() && set.allowWilds && symbolIsWild;
}

// What a run of `matches` pays at betPerLine, from its set's pay table: 0 for no match or a run beyond the table.
// The 64-bit product of two ints, which never overflows; each caller bounds it as it keeps pays.
inline std::int64_t runPay(std::span<const int> pays, int betPerLine, int matches) {
    if (matches < 1 || static_cast<std::size_t>(matches) > pays.size()) return 0;
    return static_cast<std::int64_t>(betPerLine) * pays[static_cast<std::size_t>(matches - 1)];
}

// The choice among sets: whether a run of `matches` paying `pay` replaces the set chosen so far. Evaluated without
// a branch (the simulator's hot loop relies on that), as whether a set wins is as hard to guess as the symbols.
template <typename Pay>
constexpr bool replacesChosenSet(int matches, Pay pay, int chosenMatches, Pay chosenPay) {
    return (matches >= chosenMatches) & (pay > chosenPay);
}

}  // namespace core
