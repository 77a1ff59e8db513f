// The jackpot lines of the `analyse` and `simulate` reports: the return with
// the pots at their seed amounts, told beside the machine's own return.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "returns/jackpot_gains.h"

namespace sandcove {

// What the figure holds, after `prefix`: the pots at their seed amounts on all the machine's lines, or, on fewer
// lines, that it is the machine's own return.
std::string jackpotNote(const wins::JackpotPlay& play, int linesPlayed, const std::string& prefix);
// Whether the pots are in play, the machine's line count and the seed amounts.
nlohmann::ordered_json jackpotJson(const wins::JackpotPlay& play);

}  // namespace sandcove
