#pragma once
// The quadratic curve enemy projectiles follow: from `_from` to `_to` through a control point `_high` above the
// middle of the two. t is not limited to [0, 1]; beyond 1 the curve carries on past the end point.

#include "engine/core/Math.hpp"

namespace game {

class Bezier {
  public:
    /// The last result.
    engine::Vector2 vBezier;
    /// The control point of the last call.
    engine::Vector2 vTemp;
    /// 1 − t of the last call.
    float _detal = 0.0f;

    engine::Vector2 GetBezier(engine::Vector2 _from, engine::Vector2 _to, float _high, float _time);
};

}  // namespace game
