// The pages of a machine's paytable, read from its configuration when the
// paytable opens, so that every machine file shows its own rules: the line
// sets with their pays by match count, the wild symbols and the sets they
// stand in for, the scatter sets with their pays, the linked chains, the
// theme's jackpots where the scene has them, and every payline.
//
// Pays are for one credit of bet per line; a run of m matches pays entry
// m - 1 of the set's table, so only the counts that pay are listed. The page
// split depends only on the machine file (never on the screen's shape), so a
// paytable pages the same way upright and on its side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/slot_config.h"

namespace theme {

// One set as the paytable lists it.
struct PaytableSet {
    std::string name;
    // The symbol indices that count for the set, in the set's order.
    std::vector<int> symbols;
    // (matches, pay for one credit per line), the paying counts only, fewest first.
    std::vector<std::pair<int, int>> pays;
};

// A wild symbol and the names of the line sets it stands in for.
struct PaytableWild {
    int symbol = 0;
    std::vector<std::string> substitutesFor;
};

// A vertical chain: its name and its pieces from the top down.
struct PaytableChain {
    std::string name;
    std::vector<int> pieces;
};

// One jackpot pot: the count of jackpot symbols that wins it and the rule as the player reads it.
struct PaytableJackpot {
    int matches = 0;
    std::string rule;
    int amount = 0;
};

// One payline's diagram: its 0-based index and the row it passes through on each reel.
struct PaytableLine {
    int index = 0;
    std::vector<int> rows;
};

enum class PaytablePageKind { linePays, specials, jackpots, paylines };

struct PaytablePage {
    PaytablePageKind kind = PaytablePageKind::linePays;
    std::string title;
    // The line sets (linePays) or the scatter sets (specials) the page lists.
    std::vector<PaytableSet> sets;
    std::vector<PaytableWild> wilds;
    std::vector<PaytableChain> chains;
    std::vector<PaytableJackpot> jackpots;
    // The symbol that wins the jackpots, shown beside them.
    int jackpotSymbol = -1;
    std::vector<PaytableLine> lines;
    // The rows every diagram of the machine shows, first and count, and the reels.
    int firstRow = 0;
    int rowCount = 0;
    int reelCount = 0;
};

// The theme's jackpots as the paytable states them: the set whose wins pay the pots, the match count of the first
// pot, what the player calls the symbols ("PEARLS") and the pots' amounts now.
struct PaytableJackpots {
    std::string setName;
    int firstMatches = 0;
    std::string symbolsName;
    std::vector<int> amounts;
};

struct PaytableOptions {
    int setsPerPage = 6;
    int linesPerPage = 10;
    std::optional<PaytableJackpots> jackpots;
};

// The pages in order: the line pays (as many pages as the sets need), the special symbols when the machine has a
// wild, a scatter set or a chain, the jackpots when asked for and the machine has their set, then the paylines.
std::vector<PaytablePage> buildPaytablePages(const core::SlotConfig& machine, const PaytableOptions& options);

// The names of the sets a page lists, for the trace.
std::vector<std::string> setNamesOn(const PaytablePage& page);

}  // namespace theme
