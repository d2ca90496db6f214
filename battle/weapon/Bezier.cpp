/*
 * Weighs start, control point and end by (1 - t)², 2(1 - t)t and t²: (0, 0) to (10, 0) with _high
 * 4 passes (5, 2) at t = 0.5.
 */
#include "battle/weapon/Bezier.hpp"

namespace game {

engine::Vector2 Bezier::GetBezier(engine::Vector2 _from, engine::Vector2 _to, float _high, float _time) {
    vTemp = {(_from.x + _to.x) / 2.0f, (_from.y + _to.y) / 2.0f + _high};
    _detal = 1.0f - _time;
    vBezier = _from * (_detal * _detal) + vTemp * (2.0f * _detal * _time) + _to * (_time * _time);
    return vBezier;
}

}  // namespace game
