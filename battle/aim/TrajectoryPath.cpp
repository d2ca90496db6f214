/*
 * Computes the position directly from the elapsed time, so times may be asked in any order. Thrown
 * level at 10 units/s, after 0.5 s it is 5 units along and 3.675 down.
 */
#include "battle/aim/TrajectoryPath.hpp"

#include <cmath>

namespace game {

engine::Vector2 TrajectoryPath::GetTrajectoryPos(engine::Vector2 _originalPos, float _orignalAngle,
                                                 float _vectoryOriginal, float _atTime) {
    const float a = _orignalAngle * 0.017453292f;
    const float v = _vectoryOriginal;
    const float t = _atTime;
    const float x = _originalPos.x + v * std::cos(a) * t;
    const float y = _originalPos.y + v * std::sin(a) * t - 0.5f * _g * t * t;
    _POS = {x, y};
    return _POS;
}

}  // namespace game
