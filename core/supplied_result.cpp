/*
 * Compares a supplied result with the machine's shape and symbols and words each misfit as text.
 * The check walks the whole result instead of stopping at the first problem, asks for each entry
 * whether its symbol can be placed, and puts the entry's place before the reason. It changes
 * neither the machine nor the result.
 */
#include "core/supplied_result.h"

#include <algorithm>

namespace core {
namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// The indent comes off twice: reelHeight 5 with reelIndent 1 leaves 3 rows. A large indent makes
// this negative, which suppliedResultProblems raises to 0.
int windowRows(const SlotConfig& machine) { return machine.reelHeight - 2 * machine.reelIndent; }

std::optional<std::string> unplaceableSymbol(const SlotConfig& machine, int index) {
    // Must precede the cast below, which would turn -1 into a huge index and report it as unknown.
    if (index < 0) return std::nullopt;
    std::size_t symbolCount = machine.symbolTemplates.size();
    std::string symbol = "symbol " + std::to_string(index);
    if (static_cast<std::size_t>(index) >= symbolCount) {
        // Without this case the range text would compute 0 - 1 in an unsigned type and wrap.
        if (symbolCount == 0) return symbol + " is not a symbol of the machine, which has none";
        return symbol + " is not a symbol of the machine, which has " + counted(symbolCount, "symbol", "symbols") +
               " (0 to " + std::to_string(symbolCount - 1) + ")";
    }
    if (machine.symbolTemplates[static_cast<std::size_t>(index)] == nullptr) return symbol + " has no template";
    return std::nullopt;
}

std::vector<std::string> suppliedResultProblems(const SlotConfig& machine, const SuppliedResult& result) {
    std::vector<std::string> problems;
    auto reels = static_cast<std::size_t>(std::max(machine.numberOfReels, 0));
    auto rows = static_cast<std::size_t>(std::max(windowRows(machine), 0));
    std::string shape = counted(reels, "reel", "reels") + " of " + counted(rows, "window row", "window rows");
    if (result.size() != reels) {
        problems.push_back("result has " + counted(result.size(), "reel", "reels") + "; the machine has " + shape);
    }
    for (std::size_t key = 0; key < result.size(); ++key) {
        // A surplus reel gets no row complaint, since the reel count above already reports it, but
        // its entries are still checked below.
        if (key < reels && result[key].size() != rows) {
            problems.push_back("result[" + std::to_string(key) + "] has " + counted(result[key].size(), "row", "rows") +
                               "; the machine has " + shape);
        }
        for (std::size_t row = 0; row < result[key].size(); ++row) {
            if (auto why = unplaceableSymbol(machine, result[key][row])) {
                problems.push_back(suppliedPlace(key, row) + ": " + *why);
            }
        }
    }
    return problems;
}

std::string suppliedPlace(std::size_t reelKey, std::size_t row) {
    return "result[" + std::to_string(reelKey) + "][" + std::to_string(row) + "]";
}

}  // namespace core
