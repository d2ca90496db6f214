#pragma once
// The aiming preview's ballistic formula: where a throw is `_atTime` seconds after it leaves `_originalPos` at
// `_vectoryOriginal` units/s along `_orignalAngle` degrees, falling with `_g` units/s². Computed in 32-bit floats,
// the same steps the thrown body's flight takes, so the dots sit on the real path.

#include "engine/core/Math.hpp"

namespace game {

class TrajectoryPath {
  public:
    /// Downward acceleration of the preview, units/s²; the thrown weapons fall with gravity scale 3 × 9.8.
    float _g = 29.4f;
    float PI = 3.1415927f;
    /// The last result.
    engine::Vector2 _POS;

    engine::Vector2 GetTrajectoryPos(engine::Vector2 _originalPos, float _orignalAngle, float _vectoryOriginal,
                                     float _atTime);
};

}  // namespace game
