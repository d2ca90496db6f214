#include "engine/anim/AnimationCurve.hpp"

#include <algorithm>

namespace engine {

namespace {

float Shape(Interpolation interpolation, float t) {
    switch (interpolation) {
        case Interpolation::Linear:
            return t;
        case Interpolation::Step:
            return 0.0f;
        case Interpolation::EaseIn:
            return t * t;
        case Interpolation::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Interpolation::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

}  // namespace

float AnimationCurve::Evaluate(float timeSeconds) const {
    if (keys_.empty()) return 0.0f;
    if (timeSeconds <= keys_.front().timeSeconds) return keys_.front().value;
    if (timeSeconds >= keys_.back().timeSeconds) return keys_.back().value;
    // First key strictly after the time; the segment starts at the key before it. With two keys at one time the
    // later one wins, which is what makes a jump.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), timeSeconds,
                                       [](float t, const Keyframe& k) { return t < k.timeSeconds; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.timeSeconds - a.timeSeconds;
    const float t = span > 0.0f ? (timeSeconds - a.timeSeconds) / span : 1.0f;
    return a.value + (b.value - a.value) * Shape(a.interpolation, t);
}

}  // namespace engine
