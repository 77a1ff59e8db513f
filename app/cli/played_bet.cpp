#include "app/cli/played_bet.h"

#include <CLI/CLI.hpp>

#include <string>

#include "app/cli/cli_checks.h"

namespace sandcove {

engine::Result<PlayedBet> playedBet(const core::SlotConfig& config, const PlayedBetOptions& options) {
    int bets = config.betsPerLine.empty() ? 1 : static_cast<int>(config.betsPerLine.size());
    PlayedBet played{options.betIndex.value_or(0), 0};
    if (played.betIndex < 0 || played.betIndex >= bets) {
        std::string values;
        for (int i = 0; i < bets; ++i) {
            values += i > 0 ? ", " : "";
            values +=
                std::to_string(config.betsPerLine.empty() ? 1 : config.betsPerLine[static_cast<std::size_t>(i)].value);
        }
        return engine::Error{"--bet-index " + std::to_string(played.betIndex) +
                             " names no bet; the machine's bets per line are " + values + " (indices 0 to " +
                             std::to_string(bets - 1) + ")"};
    }
    auto defined = static_cast<int>(config.lines.size());
    played.lines = options.lines.value_or(defined);
    if (played.lines < 1 || played.lines > defined) {
        return engine::Error{"--lines " + std::to_string(played.lines) + ": the machine has " +
                             std::to_string(defined) + " paylines; play 1 to " + std::to_string(defined)};
    }
    return played;
}

void addPlayedBetOptions(CLI::App& command, PlayedBetOptions& options) {
    command.add_option("--bet-index", options.betIndex, "Index of the bet per line in betsPerLine (default 0)")
        ->check(int32Number())
        ->type_name("I");
    command.add_option("--lines", options.lines, "Lines played, 1 to the number of paylines (default: all)")
        ->check(int32Number())
        ->type_name("L");
}

}  // namespace sandcove
