#pragma once
// Character templates: a figure built from its content rig with everything the fight needs on its root, the
// outfit, the named animations, the durability label and the character behaviour. The catalogue's LIST_PREFAB
// names them ("character_player", ...).

#include <string>

#include "engine/core/Prefab.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

class CharacterTemplate {
  public:
    /// Builds the rig under `root` with an outfit of `kind`, an AnimationManager listing the rig controller's
    /// animations and a durability label on the rig's "item_text" anchor. False when the rig cannot be loaded.
    static bool BuildFigure(engine::GameObject& root, const std::string& rigName,
                            TheEnumManager::KIND_OF_CHARACTER kind);
    /// "character_player": the player's warrior with its Character behaviour, the charge marker and the support
    /// effects.
    static engine::Prefab Player();
    /// "enemy_soldier": the soldier, mirrored to face the player.
    static engine::Prefab Soldier();
};

}  // namespace game
