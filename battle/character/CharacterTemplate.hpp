#pragma once
// Character templates: a figure built from its content rig with everything the fight needs on its root, the
// outfit, the named animations, the durability label and the character behaviour. The catalogue's LIST_PREFAB
// names them ("character_player", ...).

#include <string>
#include <string_view>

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
    /// "enemy_archer_1", "enemy_archer_2": an archer on its ground piece with the waypoint groups of its template
    /// (content/enemies/archers.json); empty for another name or a rig that cannot be loaded.
    static engine::Prefab Archer(std::string_view name);
    /// "enemy_magic": the mage on its ground piece.
    static engine::Prefab Magic();
    /// The ground piece an archer or mage stands on: "ground" under `root`, an is_enemy_ground box under the feet.
    static void BuildGroundPiece(engine::GameObject& root);
};

}  // namespace game
