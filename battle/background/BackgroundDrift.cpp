/*
 * Moves the layer by speed times frame time, then wraps it by whole spans.
 */
#include "battle/background/BackgroundDrift.hpp"

#include "engine/core/Time.hpp"

namespace game {

void BackgroundDrift::Update() {
    engine::Transform& own = transform();
    engine::Vector3 position = own.localPosition();
    position.x -= speed_ * engine::Time::deltaTime();
    const float span = maxX_ - minX_;
    // A span of zero would keep the loop from ending. Adding spans keeps the overshoot: -14.1
    // becomes 13.9.
    if (span > 0.0f) {
        while (position.x < minX_) position.x += span;
    }
    own.localPosition(position);
}

}  // namespace game
