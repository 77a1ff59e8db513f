// Keyframed easing curves: a value over time given by a few keys, for motion
// that a closed-form ease cannot describe (a wheel that winds up, then runs out).
//
// Between two neighbouring keys the curve is a cubic Hermite segment: it
// passes through both values, leaving the first key with its out-tangent and
// reaching the second with its in-tangent. Tangents are slopes in value per
// unit of time. Before the first key the curve holds the first value, after
// the last key the last value. An empty curve is 0 everywhere. A tangent
// that is not finite makes its segment a step that holds the earlier value.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // A curve through the keys, put in order of time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // An S-shaped curve from (t0, v0) to (t1, v1) that is flat at both ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // A flat curve at value from t0 to t1.
    static AnimationCurve constant(float t0, float t1, float value);

    // Adds a key after the keys of the same or an earlier time; returns its index.
    std::size_t addKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t keyCount() const { return keys_.size(); }

    // The value of the curve at time t.
    float evaluate(float t) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
