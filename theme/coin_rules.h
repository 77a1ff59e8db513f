// The rules of the coins the game gives away: the free coin bonus (how far it refills the balance and how often)
// and the reward of each level reached. They are read from a small JSON file beside the machines, so a designer
// tunes them without a build:
//   {"bonusRefillTo": 2500, "bonusEveryMinutes": 240, "levelRewardPerLevel": 2}
// A missing file gives the defaults; a key that is missing keeps its default, and one that is not a whole number
// of at least 1 is refused with a log line and keeps its default too.
#pragma once

#include <chrono>
#include <filesystem>

namespace theme {

struct CoinRules {
    // The free coin bonus tops the balance up to this many credits.
    int bonusRefillTo = 2500;
    // The time from one bonus to the next.
    std::chrono::minutes bonusInterval{240};
    // Reaching level L pays L times this.
    int levelRewardPerLevel = 2;
};

CoinRules readCoinRules(const std::filesystem::path& file);

}  // namespace theme
