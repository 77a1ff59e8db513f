// Ease curves: maps of a tween's progress (0 at the start, 1 at the end) to
// the fraction of the change applied so far.
//
// Every curve gives 0 at 0 and 1 at 1; progress outside [0, 1] is clamped.
// The elastic curve overshoots 1 on the way and settles back onto it.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    linear,
    inQuad,
    outQuad,
    inOutQuad,
    outCubic,
    // Elastic ease-out: amplitude 1, period 0.3 of the duration.
    outElastic,
};

// The eased fraction at progress t (clamped to [0, 1]).
float evaluateEase(Ease ease, float t);

}  // namespace engine
