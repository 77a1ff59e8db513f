// Keyframed easing curves evaluated by cubic Hermite interpolation.
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float hermite(const Keyframe& from, const Keyframe& to, float t) {
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
    const float span = to.time - from.time;
    const float s = (t - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time; the segment runs over span units of it.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

std::size_t AnimationCurve::addKey(Keyframe key) {
    // The position is taken before inserting, which may move the keys.
    const auto place = std::upper_bound(keys_.begin(), keys_.end(), key, earlier) - keys_.begin();
    keys_.insert(keys_.begin() + place, key);
    return static_cast<std::size_t>(place);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    // Written so that a time that is not a number lands on the first key.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The first key later than t ends the segment; the one before it starts it,
    // so the segment has a positive span even where keys share a time.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t, 0, 0, 0}, earlier);
    return hermite(*(next - 1), *next, t);
}

}  // namespace engine
