#pragma once
// The role of a collider that thrown weapons can touch (a body zone, a weapon, the ground, a shield...). A
// projectile reads the role of whatever it touched and ignores objects without one. No operations.

#include "engine/core/Behaviour.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

class TheCollider : public engine::Behaviour {
  public:
    TheCollider() = default;
    explicit TheCollider(TheEnumManager::COLLIDER role) : eCollider(role) {}

    /// Set with the scene or template.
    TheEnumManager::COLLIDER eCollider = TheEnumManager::COLLIDER::is_body;
};

}  // namespace game
