// Ease curves, after the classic closed forms.
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double ELASTIC_PERIOD = 0.3;
// With amplitude 1 the curve starts a quarter period early, so that it leaves 0 at 0.
constexpr double ELASTIC_SHIFT = ELASTIC_PERIOD / 4;

double outElastic(double t) {
    // The closed form is a hair above 1 at t = 1; the end points are exact.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0, -10 * t) * std::sin((t - ELASTIC_SHIFT) * 2 * std::numbers::pi / ELASTIC_PERIOD) + 1;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    const double x = std::clamp(static_cast<double>(t), 0.0, 1.0);
    double eased = x;
    switch (ease) {
        case Ease::linear:
            eased = x;
            break;
        case Ease::inQuad:
            eased = x * x;
            break;
        case Ease::outQuad:
            eased = x * (2 - x);
            break;
        case Ease::inOutQuad:
            eased = x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x);
            break;
        case Ease::outCubic:
            eased = 1 - (1 - x) * (1 - x) * (1 - x);
            break;
        case Ease::outElastic:
            eased = outElastic(x);
            break;
    }
    return static_cast<float>(eased);
}

}  // namespace engine
