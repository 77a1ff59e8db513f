// The one form play money takes on screen: the amount with its digits
// grouped in threes ("12,992"), no currency sign, in a fixed culture so every
// readout, banner and screenshot reads the same on any device.
#pragma once

#include <string>

namespace theme {

inline constexpr const char* PLAY_MONEY_CULTURE = "en-US";

// 12992 reads "12,992"; negative amounts keep their sign.
std::string formatPlayMoney(int amount);

}  // namespace theme
