/*
 * Slides a cloud left along its starting height and puts it back at the right edge on arrival.
 * Awake reads the starting position, so the object must be placed before that.
 */
#include "battle/scene/Cloud.hpp"

#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace game {

void Cloud::Awake() {
    _thisTran = &transform();
    fSpeed = engine::CosmeticRandom::RangeFloat(0.1f, 0.5f);
    const float size = engine::CosmeticRandom::RangeFloat(0.5f, 2.5f);
    _thisTran->localScale({size, size, size});
    vCurrentPos = _thisTran->position();
    vTargetPos = {kLeftEdge, vCurrentPos.y, 0.0f};
    vOriginalPos = {kRightEdge, vCurrentPos.y, 0.0f};
}

void Cloud::Update() {
    const engine::Vector2 at = engine::Vector2::MoveTowards(
        {vCurrentPos.x, vCurrentPos.y}, {vTargetPos.x, vTargetPos.y}, engine::Time::deltaTime() * fSpeed);
    vCurrentPos = {at.x, at.y, 0.0f};
    // MoveTowards returns the target itself on the last step, so exact float equality is reached.
    if (at.x == vTargetPos.x && at.y == vTargetPos.y) vCurrentPos = vOriginalPos;
    _thisTran->position({vCurrentPos.x, vCurrentPos.y, 0.0f});
}

}  // namespace game
