// Spin counts as people write them: 100000, 100_000, 1e6, 2.5e7, 10M, 2.5k.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/result.h"

namespace sandcove {

// Reads a whole number of spins from 1 to `most`: digits (with _ or , between them if wished), an optional
// decimal part, and either an exponent (e6) or a suffix: k thousand, M million, G or B billion (either case).
// The error says what is wrong with the text.
engine::Result<std::uint64_t> parseSpinCount(std::string_view text, std::uint64_t most);

}  // namespace sandcove
