/*
 * Picks a start x from the parent's name and writes it once, when the object starts.
 */
#include "frontend/shop/SetPosition.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

// The match is exact, case included: "Panel_hat" gives 1207, but "Panel_Hat" falls through to 0.
float SetPosition::StartX(std::string_view parentName) {
    if (parentName == "Panel_weapon") return 2605.0f;
    if (parentName == "Panel_Shield" || parentName == "Panel_hat") return 1207.0f;
    if (parentName == "Panel_outfit") return 741.0f;
    return 0.0f;
}

void SetPosition::Start() {
    engine::Transform* parent = transform().parent();
    const float x = StartX(parent ? std::string_view(parent->gameObject().name()) : std::string_view());
    const engine::Vector3 at = transform().localPosition();
    transform().localPosition({x, at.y, at.z});
}

}  // namespace game
