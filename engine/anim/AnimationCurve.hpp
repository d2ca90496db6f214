#pragma once
// One animated number over time: keyframes with the interpolation of the segment that follows each key.

#include <vector>

namespace engine {

/// How a key moves to the next one.
enum class Interpolation {
    Linear,
    Step,       // holds the key's value until the next key
    EaseIn,     // slow start
    EaseOut,    // slow finish
    EaseInOut,  // slow at both ends
};

struct Keyframe {
    float timeSeconds = 0.0f;
    float value = 0.0f;
    /// Applies to the segment from this key to the next.
    Interpolation interpolation = Interpolation::Linear;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    /// Keys must be sorted by time (the loader checks it); keys at the same time make a jump.
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

    /// The value at `timeSeconds`; before the first key the first value, after the last key the last value.
    /// An empty curve gives 0.
    float Evaluate(float timeSeconds) const;

    const std::vector<Keyframe>& keys() const { return keys_; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
