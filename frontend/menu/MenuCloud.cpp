/*
 * Moves its object right by unscaled time, so a changed time scale leaves the drift untouched.
 */
#include "frontend/menu/MenuCloud.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace game {

void MenuCloud::Update() {
    engine::Vector3 at = transform().position();
    at.x += speed * engine::Time::unscaledDeltaTime();
    if (at.x > wrapX) at.x = -wrapX;
    transform().position(at);
}

}  // namespace game
