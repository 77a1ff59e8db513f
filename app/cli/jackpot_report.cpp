#include "app/cli/jackpot_report.h"

#include <cstdint>

#include "app/cli/text_format.h"
#include "core/jackpot_pots.h"

namespace sandcove {
namespace {

// "1,000, 10,000 and 100,000".
std::string seedAmountsText() {
    std::string text;
    for (std::size_t pot = 0; pot < core::JACKPOT_SEED_AMOUNTS.size(); ++pot) {
        if (pot > 0) text += pot + 1 == core::JACKPOT_SEED_AMOUNTS.size() ? " and " : ", ";
        text += groupedCount(static_cast<std::int64_t>(core::JACKPOT_SEED_AMOUNTS[pot]));
    }
    return text;
}

}  // namespace

std::string jackpotNote(const wins::JackpotPlay& play, int linesPlayed, const std::string& prefix) {
    const std::string allLines = "all " + std::to_string(play.lineCount) + " lines";
    const std::string setName(core::JACKPOT_SET_NAME);
    if (play.inPlay) {
        return prefix + "the pots at their seed amounts of " + seedAmountsText() + " in place of the " + setName +
               " pays, won on " + allLines;
    }
    return "the same: the pots are won only on " + allLines + ", and on " + std::to_string(linesPlayed) +
           (linesPlayed == 1 ? " line" : " lines") + " the " + setName + " wins keep their own pays";
}

nlohmann::ordered_json jackpotJson(const wins::JackpotPlay& play) {
    return {{"inPlay", play.inPlay}, {"lineCount", play.lineCount}, {"seedAmounts", core::JACKPOT_SEED_AMOUNTS}};
}

}  // namespace sandcove
