#pragma once
// The one place where the game's content meets the engine: every asset loader by path ("Sounds/", "Sprites/",
// "Levels/", "Bgs/"), how a sprite name lands on an object, and how the catalogue's template names become real
// templates. The boot calls Register once before the first scene; tests call it again after resetting the
// process-wide state.

#include <string_view>

#include "engine/core/Prefab.hpp"

namespace game {

class GameContent {
  public:
    /// Registers the loaders and the lookups (replacing earlier registrations). Safe to call again.
    static void Register();

    /// The template a catalogue or level record names: the battle's fighters and projectiles ("character_player",
    /// "enemy_archer_2", "projectile_fireball_blue", from BattleAssets), else a bare figure of a rig of that name.
    /// Empty for an unknown or empty name (logged once per call).
    static engine::Prefab FindPrefab(std::string_view name);
};

}  // namespace game
