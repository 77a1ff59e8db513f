// Prize lists: the wheel's prizes as a JSON text, a local file or the prize
// server's "meta.txt":
//
//   {"prizeList": [{"quant": 100, "imgId": "coins_small", "rewardId": 1}, ...]}
//
// Entry i is the prize of slice i; a list holds at least twelve entries and
// those after the twelfth are read but no slice uses them. Keys other than
// the three are ignored. rewardId is kept as it comes (a RewardType value,
// possibly none of the named ones). imgId names a picture without extension:
// "prizes/<imgId>" among the local resources, "<imgId>.png" on the server.
//
// Reading never throws: it reports every problem it finds, each with the JSON
// path it concerns ("prizeList[3].quant") and a sentence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "engine/store/json_problem.h"

namespace Kestrelo {

struct PrizeData {
    std::int32_t quant = 0;
    std::string imgId;
    std::int32_t rewardId = 0;
};

struct PrizeDataList {
    std::vector<PrizeData> prizeList;
};

// The number of entries a prize list must hold: one per slice of the wheel.
inline constexpr std::size_t PRIZE_LIST_MIN_ENTRIES = 12;

// Reads a prize list, or names every problem that keeps it from being used.
engine::Result<PrizeDataList, std::vector<engine::JsonProblem>> readPrizeList(std::string_view text);

// Why imgId cannot name a picture by itself (it is empty, holds a path separator, "..", a NUL or is absolute);
// no value when it can.
std::optional<std::string> whyNotPlainPictureName(std::string_view imgId);
// Whether imgId names one picture and nothing else, so that it can be put into a path or an address.
bool isPlainPictureName(std::string_view imgId);

}  // namespace Kestrelo
