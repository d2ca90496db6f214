#pragma once
// The player's projectile templates by name, read from content/projectiles/projectiles.json on first use. A file
// with errors is logged once, error by error, and then gives no templates.
//
// A template builds:
//   root    Arrow (eWeapon, kind arrow), TheCollider is_weapon, Rigidbody2D (dynamic, continuous), BoxCollider2D
//     trail   TrailRenderer, erased until the projectile shows it
//     art     SpriteRenderer with the flying sprite, turned +90° so art along +x points along the root's up

#include <string>
#include <string_view>
#include <vector>

#include "battle/weapon/ProjectileTemplate.hpp"
#include "engine/core/Prefab.hpp"

namespace game {

class ProjectileLibrary {
  public:
    /// The template's prefab; empty for an unknown name.
    static engine::Prefab Find(std::string_view name);
    /// The record behind a name; nullptr for an unknown one.
    static const ProjectileTemplate* Record(std::string_view name);
    static std::vector<std::string> Names();
    /// Builds a template's object tree under `root`.
    static void Build(const ProjectileTemplate& record, engine::GameObject& root);
    static void ClearCache();
};

}  // namespace game
