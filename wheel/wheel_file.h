// Wheel files: what the lucky-wheel scene authors, as one JSON object
// (assets/wheel/wheel.json):
//
//   prizes          exactly 12 {"quantity", "type", "picture"}; picture is a
//                   path relative to the wheel file's folder, or null
//   spinTurnCost    coins charged for a paid spin (0 or more)
//   speedMultiplier whole extra turns of a spin (1 to 5)
//   duration        seconds a spin lasts (2 to 10)
//   curve           keys {"time", "value", "inTangent", "outTangent"} from
//                   (0, 0) to (1, 1), times rising
//   freeSpinTime    minutes between two free spins (1 or more)
//   langId, langs   the language shown and the translations, each of six strings
//   prizeSource     "local" (the prize list localPrizeList beside the wheel
//                   file) or "server" (serverURL + "meta.txt")
//   serverURL       the prize server's base address: http(s), ending in "/"
//
// Every key is required; langs may be an empty list. A key that is not
// known is a problem, so that a typo is never silently ignored. Reading never
// throws: it reports every problem it finds, each with its JSON path
// ("prizes[3].quantity") and a sentence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "engine/store/json_problem.h"
#include "engine/tween/animation_curve.h"
#include "wheel/lang.h"
#include "wheel/reward_type.h"

namespace Kestrelo {

// One authored prize: its slice's coins, kind and picture.
struct WheelPrize {
    std::int32_t quantity = 0;
    RewardType type{};
    // Relative to the wheel file's folder; empty when the prize has no picture.
    std::string picture;
};

struct WheelFile {
    std::vector<WheelPrize> prizes;
    std::int32_t spinTurnCost = 0;
    std::int32_t speedMultiplier = 0;
    std::int32_t duration = 0;
    std::vector<engine::Keyframe> curve;
    std::int32_t freeSpinTime = 0;
    std::int32_t langId = 0;
    std::vector<Lang> langs;
    // True: the prize list localPrizeList beside the wheel file; false: the one at serverURL.
    bool localPrizes = true;
    // Relative to the wheel file's folder.
    std::string localPrizeList;
    std::string serverURL;
};

// The number of prizes, one per slice.
inline constexpr std::size_t WHEEL_PRIZE_COUNT = 12;

// Reads a wheel file; a file that cannot be read gets the system's reason.
engine::Result<WheelFile, std::vector<engine::JsonProblem>> readWheelFile(const std::filesystem::path& file);
// Reads a wheel file's JSON text.
engine::Result<WheelFile, std::vector<engine::JsonProblem>> parseWheelFile(std::string_view text);

}  // namespace Kestrelo
