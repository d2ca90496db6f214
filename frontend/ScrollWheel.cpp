#include "frontend/ScrollWheel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace game {

void ScrollWheel::Update() {
    const float notches = engine::Input::mouseScrollDelta();
    if (notches == 0.0f) return;
    auto* scroll = GetComponent<engine::ScrollRect>();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!scroll || !rect || !scroll->horizontal() || scroll->dragging()) return;
    if (!rect->ContainsScreenPoint(engine::Input::pointerPosition())) return;
    // Turning the wheel down (towards the user) moves on to the items further right.
    engine::Vector2 velocity = scroll->velocity();
    velocity.x += notches * speedPerNotch;
    scroll->velocity(velocity);
}

}  // namespace game
