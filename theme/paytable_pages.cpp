#include "theme/paytable_pages.h"

#include <algorithm>

namespace theme {
namespace {

using core::SetsType;
using core::SlotConfig;

std::string setName(const SlotConfig& machine, std::size_t set) {
    return set < machine.symbolSetNames.size() ? machine.symbolSetNames[set] : "SET " + std::to_string(set + 1);
}

PaytableSet describeSet(const SlotConfig& machine, std::size_t set) {
    PaytableSet entry{setName(machine, set), machine.symbolSets[set].symbols, {}};
    if (set < machine.setPays.size()) {
        const std::vector<int>& pays = machine.setPays[set].pays;
        for (std::size_t m = 0; m < pays.size(); ++m) {
            if (pays[m] > 0) entry.pays.emplace_back(static_cast<int>(m) + 1, pays[m]);
        }
    }
    return entry;
}

std::vector<std::size_t> setsOfType(const SlotConfig& machine, SetsType type) {
    std::vector<std::size_t> found;
    for (std::size_t set = 0; set < machine.symbolSets.size(); ++set) {
        if (machine.symbolSets[set].typeofSet == type) found.push_back(set);
    }
    return found;
}

bool isWild(const SlotConfig& machine, int symbol) {
    return symbol >= 0 && static_cast<std::size_t>(symbol) < machine.symbolInfo.size() &&
           machine.symbolInfo[static_cast<std::size_t>(symbol)].isWild;
}

// The line sets a wild stands in for: those that allow wilds and have a member other than a wild.
std::vector<PaytableWild> wildsOf(const SlotConfig& machine) {
    std::vector<PaytableWild> wilds;
    for (std::size_t symbol = 0; symbol < machine.symbolInfo.size(); ++symbol) {
        if (!machine.symbolInfo[symbol].isWild) continue;
        PaytableWild wild{static_cast<int>(symbol), {}};
        for (std::size_t set : setsOfType(machine, SetsType::normal)) {
            const core::SetsWrapper& wrapper = machine.symbolSets[set];
            const bool hasOtherMember = std::any_of(wrapper.symbols.begin(), wrapper.symbols.end(),
                                                    [&](int member) { return !isWild(machine, member); });
            if (wrapper.allowWilds && hasOtherMember) wild.substitutesFor.push_back(setName(machine, set));
        }
        wilds.push_back(std::move(wild));
    }
    return wilds;
}

// Each chain by name, in the order its first piece appears, its pieces from the top down.
std::vector<PaytableChain> chainsOf(const SlotConfig& machine) {
    std::vector<PaytableChain> chains;
    for (std::size_t symbol = 0; symbol < machine.symbolInfo.size(); ++symbol) {
        const core::SlotSymbolInfo& info = machine.symbolInfo[symbol];
        if (!info.linked) continue;
        auto chain = std::find_if(chains.begin(), chains.end(),
                                  [&](const PaytableChain& known) { return known.name == info.linkName; });
        if (chain == chains.end()) chain = chains.insert(chains.end(), {info.linkName, {}});
        chain->pieces.push_back(static_cast<int>(symbol));
    }
    for (PaytableChain& chain : chains) {
        std::stable_sort(chain.pieces.begin(), chain.pieces.end(), [&](int a, int b) {
            return machine.symbolInfo[static_cast<std::size_t>(a)].linkPosition <
                   machine.symbolInfo[static_cast<std::size_t>(b)].linkPosition;
        });
    }
    return chains;
}

// A title split over several pages gets its page number: "LINE PAYS 2/3"; one page keeps the title alone.
std::string numbered(const std::string& title, std::size_t page, std::size_t pages) {
    if (pages <= 1) return title;
    return title + " " + std::to_string(page + 1) + "/" + std::to_string(pages);
}

void addLinePayPages(const SlotConfig& machine, std::size_t perPage, std::vector<PaytablePage>& pages) {
    const std::vector<std::size_t> sets = setsOfType(machine, SetsType::normal);
    const std::size_t count = (sets.size() + perPage - 1) / perPage;
    for (std::size_t page = 0; page < count; ++page) {
        PaytablePage shown{.kind = PaytablePageKind::linePays, .title = numbered("LINE PAYS", page, count)};
        for (std::size_t i = page * perPage; i < std::min(sets.size(), (page + 1) * perPage); ++i) {
            shown.sets.push_back(describeSet(machine, sets[i]));
        }
        pages.push_back(std::move(shown));
    }
}

void addSpecialsPage(const SlotConfig& machine, std::vector<PaytablePage>& pages) {
    PaytablePage shown{.kind = PaytablePageKind::specials, .title = "SPECIAL SYMBOLS"};
    shown.wilds = wildsOf(machine);
    for (std::size_t set : setsOfType(machine, SetsType::scatter)) shown.sets.push_back(describeSet(machine, set));
    shown.chains = chainsOf(machine);
    if (shown.wilds.empty() && shown.sets.empty() && shown.chains.empty()) return;
    pages.push_back(std::move(shown));
}

void addJackpotsPage(const SlotConfig& machine, const PaytableJackpots& jackpots, std::vector<PaytablePage>& pages) {
    const auto& names = machine.symbolSetNames;
    auto found = std::find(names.begin(), names.end(), jackpots.setName);
    if (found == names.end()) return;
    const auto set = static_cast<std::size_t>(found - names.begin());
    if (set >= machine.symbolSets.size()) return;
    PaytablePage shown{.kind = PaytablePageKind::jackpots, .title = "JACKPOTS"};
    const std::vector<int>& symbols = machine.symbolSets[set].symbols;
    shown.jackpotSymbol = symbols.empty() ? -1 : symbols.front();
    const std::string allLines = " ON ALL " + std::to_string(machine.lines.size()) + " LINES";
    for (std::size_t pot = 0; pot < jackpots.amounts.size(); ++pot) {
        const int matches = jackpots.firstMatches + static_cast<int>(pot);
        shown.jackpots.push_back(
            {matches, std::to_string(matches) + " " + jackpots.symbolsName + allLines, jackpots.amounts[pot]});
    }
    pages.push_back(std::move(shown));
}

// The rows the diagrams show: the evaluation window, widened to any row a line passes through outside it.
std::pair<int, int> diagramRows(const SlotConfig& machine) {
    int first = machine.reelIndent;
    int last = machine.reelHeight - machine.reelIndent - 1;
    for (const core::LinesWrapper& line : machine.lines) {
        for (int row : line.positions) {
            first = std::min(first, row);
            last = std::max(last, row);
        }
    }
    return {first, std::max(0, last - first + 1)};
}

void addPaylinePages(const SlotConfig& machine, std::size_t perPage, std::vector<PaytablePage>& pages) {
    const std::size_t total = machine.lines.size();
    const auto [firstRow, rowCount] = diagramRows(machine);
    for (std::size_t from = 0; from < total; from += perPage) {
        const std::size_t to = std::min(total, from + perPage);
        PaytablePage shown{.kind = PaytablePageKind::paylines,
                           .title = "PAYLINES " + std::to_string(from + 1) + "-" + std::to_string(to),
                           .firstRow = firstRow,
                           .rowCount = rowCount,
                           .reelCount = machine.numberOfReels};
        for (std::size_t line = from; line < to; ++line) {
            shown.lines.push_back({static_cast<int>(line), machine.lines[line].positions});
        }
        pages.push_back(std::move(shown));
    }
}

}  // namespace

std::vector<PaytablePage> buildPaytablePages(const core::SlotConfig& machine, const PaytableOptions& options) {
    std::vector<PaytablePage> pages;
    addLinePayPages(machine, static_cast<std::size_t>(std::max(1, options.setsPerPage)), pages);
    addSpecialsPage(machine, pages);
    if (options.jackpots) addJackpotsPage(machine, *options.jackpots, pages);
    addPaylinePages(machine, static_cast<std::size_t>(std::max(1, options.linesPerPage)), pages);
    return pages;
}

std::vector<std::string> setNamesOn(const PaytablePage& page) {
    std::vector<std::string> names;
    for (const PaytableSet& set : page.sets) names.push_back(set.name);
    return names;
}

}  // namespace theme
