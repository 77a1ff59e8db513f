// The colour of each payline, by its index in the machine's lines: the line drawn
// during the win display and its diagram in the paytable share it, so a player can
// tell which line paid. Neighbouring indices get hues far apart; past the palette
// the colours repeat.
#pragma once

#include <array>
#include <cstddef>

#include "engine/base/math.h"

namespace core {

inline constexpr std::array<engine::Color, 25> PAYLINE_COLORS{{
    {1.00F, 0.25F, 0.25F, 1}, {0.25F, 0.65F, 1.00F, 1}, {0.35F, 0.90F, 0.35F, 1}, {1.00F, 0.85F, 0.20F, 1},
    {0.85F, 0.40F, 1.00F, 1}, {1.00F, 0.55F, 0.10F, 1}, {0.20F, 0.95F, 0.90F, 1}, {1.00F, 0.45F, 0.75F, 1},
    {0.70F, 1.00F, 0.30F, 1}, {0.55F, 0.55F, 1.00F, 1}, {1.00F, 0.70F, 0.55F, 1}, {0.10F, 0.80F, 0.60F, 1},
    {1.00F, 1.00F, 0.55F, 1}, {0.75F, 0.25F, 0.55F, 1}, {0.45F, 0.85F, 1.00F, 1}, {0.95F, 0.30F, 0.10F, 1},
    {0.60F, 0.75F, 0.20F, 1}, {0.95F, 0.60F, 0.95F, 1}, {0.30F, 0.45F, 0.95F, 1}, {1.00F, 0.80F, 0.40F, 1},
    {0.50F, 1.00F, 0.65F, 1}, {0.90F, 0.20F, 0.40F, 1}, {0.65F, 0.40F, 0.90F, 1}, {0.85F, 0.85F, 0.85F, 1},
    {0.20F, 0.70F, 0.35F, 1},
}};

// The colour of the line at this index (from 0) of the machine's lines.
constexpr engine::Color paylineColor(std::size_t lineIndex) {
    return PAYLINE_COLORS[lineIndex % PAYLINE_COLORS.size()];
}

}  // namespace core
