// RewardType: the kind of a wheel prize. Stored as a 32-bit integer; there is
// no value 0, and a prize list's id is stored here as it comes, so a value
// outside the named ones can occur. Nothing acts on the kind: every prize pays
// its quantity in coins.
#pragma once

#include <cstdint>

namespace Kestrelo {

enum class RewardType : std::int32_t {
    Coin = 1,
    Diamond = 2,
    Time = 3,
    Magnet = 4,
    Shield = 5,
};

}  // namespace Kestrelo
