#pragma once
// One projectile template of content/projectiles/projectiles.json: what the player's thrown weapon is made of.
// Sizes are in the flying art's frame (the weapon points along +x, the pivot at its centre of mass).

#include <string>

#include "engine/core/Math.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

struct ProjectileTemplate {
    /// The template's name, as the catalogue's objPrefab gives it ("projectile_weapon_defaul").
    std::string name;
    TheEnumManager::WEAPON weapon = TheEnumManager::WEAPON::weapon_defaul;
    std::string sprite;
    /// Kilograms; the aiming preview assumes 1 (the throw's impulse is its launch speed).
    float mass = 1.0f;
    /// Multiplies the world's gravity (−9.8); 3 gives the preview's 29.4 units/s².
    float gravityScale = 3.0f;
    engine::Vector2 colliderCenter;
    engine::Vector2 colliderSize{1.0f, 0.1f};
    /// World units across the trail at the weapon.
    float trailWidth = 0.08f;
    engine::Color trailColor{1.0f, 1.0f, 1.0f, 0.5f};
};

}  // namespace game
