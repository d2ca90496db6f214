#pragma once
// A colour ramp over 0..1 (a trail from head to tail, a particle over its life).

#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Gradient {
  public:
    struct Key {
        float time;  // 0..1
        Color color;
    };

    Gradient() = default;
    /// From `start` at 0 to `end` at 1.
    Gradient(Color start, Color end) : keys_{{0.0f, start}, {1.0f, end}} {}
    /// Keys in any order; times are clamped to 0..1.
    explicit Gradient(std::vector<Key> keys);

    /// The colour at t (clamped); white when there are no keys.
    Color Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_{{0.0f, Color::white()}, {1.0f, Color::white()}};
};

}  // namespace engine
