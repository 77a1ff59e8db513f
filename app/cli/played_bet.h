// The bet and lines a command such as `simulate` or `analyse` plays on a machine, from its --bet-index and --lines.
#pragma once

#include <optional>

#include "core/slot_config.h"
#include "engine/base/result.h"

namespace CLI {
class App;
}

namespace sandcove {

// The --bet-index and --lines given on the command line; unset where the default applies.
struct PlayedBetOptions {
    std::optional<int> betIndex;
    std::optional<int> lines;
};

struct PlayedBet {
    int betIndex = 0;
    int lines = 0;
};

// The bet index (default 0) and the lines played (default all), or the usage error naming the machine's bets per
// line or its paylines. A machine without bets has the one bet of 1.
engine::Result<PlayedBet> playedBet(const core::SlotConfig& config, const PlayedBetOptions& options);

// Adds --bet-index and --lines to the command, read into the options.
void addPlayedBetOptions(CLI::App& command, PlayedBetOptions& options);

}  // namespace sandcove
