// The stored text of the spin in play, and whether it fits a machine.
#include "core/spin_record.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace core {
namespace {

// The integers of a text separated by single spaces; none when any piece is not a decimal integer.
std::optional<std::vector<int>> integersOf(std::string_view text) {
    std::vector<int> numbers;
    while (!text.empty()) {
        std::size_t end = text.find(' ');
        std::string_view piece = text.substr(0, end);
        int number = 0;
        auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        if (error != std::errc() || rest != piece.data() + piece.size() || piece.empty()) return std::nullopt;
        numbers.push_back(number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        if (text.empty()) return std::nullopt;
    }
    return numbers;
}

std::string shapeOf(std::size_t reels, std::size_t rows) {
    return std::to_string(reels) + " reels of " + std::to_string(rows) + " rows";
}

}  // namespace

std::int64_t SpinRecord::stakeTaken() const { return freeSpin ? 0 : std::int64_t{betPerLine} * linesPlayed; }

std::string encodeSpinRecord(const SpinRecord& record) {
    std::size_t rows = record.outcome.empty() ? 0 : record.outcome.front().size();
    std::string text = std::to_string(SpinRecord::FORMAT_VERSION);
    for (int number : {record.betPerLine, record.linesPlayed, record.freeSpin ? 1 : 0,
                       static_cast<int>(record.outcome.size()), static_cast<int>(rows)}) {
        text += ' ';
        text += std::to_string(number);
    }
    for (const std::vector<int>& column : record.outcome) {
        for (int symbol : column) {
            text += ' ';
            text += std::to_string(symbol);
        }
    }
    return text;
}

engine::Result<SpinRecord> decodeSpinRecord(std::string_view text) {
    std::optional<std::vector<int>> numbers = integersOf(text);
    if (!numbers || numbers->size() < 6) return engine::Error{"it is not a spin record: \"" + std::string(text) + "\""};
    const std::vector<int>& n = *numbers;
    if (n[0] != SpinRecord::FORMAT_VERSION) {
        return engine::Error{"its format " + std::to_string(n[0]) + " is not " +
                             std::to_string(SpinRecord::FORMAT_VERSION)};
    }
    if (n[3] != 0 && n[3] != 1) return engine::Error{"its free flag " + std::to_string(n[3]) + " is not 0 or 1"};
    if (n[4] < 0 || n[5] < 0 || std::int64_t{n[4]} * n[5] != static_cast<std::int64_t>(n.size() - 6)) {
        return engine::Error{"it holds " + std::to_string(n.size() - 6) + " cells for " + std::to_string(n[4]) +
                             " reels of " + std::to_string(n[5]) + " rows"};
    }
    SpinRecord record;
    record.betPerLine = n[1];
    record.linesPlayed = n[2];
    record.freeSpin = n[3] == 1;
    const auto rows = static_cast<std::size_t>(n[5]);
    for (auto cell = n.begin() + 6; cell != n.end(); cell += static_cast<std::ptrdiff_t>(rows)) {
        record.outcome.emplace_back(cell, cell + static_cast<std::ptrdiff_t>(rows));
    }
    return record;
}

std::optional<std::string> spinRecordMisfit(const SlotConfig& machine, const SpinRecord& record) {
    const auto& bets = machine.betsPerLine;
    bool knownBet = std::any_of(bets.begin(), bets.end(), [&](const BetsWrapper& bet) {
        return bet.value >= 1 && bet.value == record.betPerLine;
    });
    if (!knownBet) return "its bet per line " + std::to_string(record.betPerLine) + " is none of the machine's bets";
    if (record.linesPlayed < 1 || record.linesPlayed > static_cast<int>(machine.lines.size())) {
        return "its " + std::to_string(record.linesPlayed) + " lines played are not 1 to the machine's " +
               std::to_string(machine.lines.size());
    }
    const auto reels = static_cast<std::size_t>(std::max(machine.numberOfReels, 0));
    const auto rows = static_cast<std::size_t>(std::max(machine.reelHeight, 0));
    std::size_t recordRows = record.outcome.empty() ? 0 : record.outcome.front().size();
    if (record.outcome.size() != reels || recordRows != rows) {
        return "its outcome of " + shapeOf(record.outcome.size(), recordRows) + " is not the machine's " +
               shapeOf(reels, rows);
    }
    for (std::size_t key = 0; key < reels; ++key) {
        for (std::size_t row = 0; row < rows; ++row) {
            int symbol = record.outcome[key][row];
            std::optional<std::string> why =
                symbol < 0 ? std::optional<std::string>("symbol " + std::to_string(symbol) + " is no symbol")
                           : unplaceableSymbol(machine, symbol);
            if (why) return "reel " + std::to_string(key + 1) + ", row " + std::to_string(row) + ": " + *why;
        }
    }
    return std::nullopt;
}

}  // namespace core
