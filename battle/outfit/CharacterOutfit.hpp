#pragma once
// Draws a character's equipment on its figure (weapon in hand, hat, shield, armor, cloak) and turns a worn item
// into a loose piece that falls off when it breaks or the wearer dies. Lives on the character's root beside the
// CharacterRigInstance, whose anchors "hat", "shield", "weapon", "armor" and "cloak" it draws on; renderers set
// before Awake are kept, and a template without one of them simply skips that item.

#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "foundation/TheEnumManager.hpp"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class WeaponData;
class HatData;
class ShieldData;
class ArmorData;

class CharacterOutfit : public engine::Behaviour {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    /// What the wearer carries; nullptr is an empty slot. The character fills it from its own records before
    /// calling Init, since an enemy's kit is drawn at random when it is created.
    struct Equipment {
        const WeaponData* weapon = nullptr;
        const HatData* hat = nullptr;
        const ShieldData* shield = nullptr;
        const ArmorData* armor = nullptr;
    };

    TheEnumManager::KIND_OF_CHARACTER eKindOfCharacter = TheEnumManager::KIND_OF_CHARACTER::character;
    Equipment equipment;

    engine::Transform* m_tranHat = nullptr;
    engine::Transform* m_tranShield = nullptr;
    engine::Transform* m_tranWeapon = nullptr;
    bool bDropHat = false;
    bool bDropShield = false;
    bool bDropWeapon = false;
    /// The last loose piece taken from the pool; the pool owns it.
    engine::Ref<engine::GameObject> objDroppingItem;

    engine::Ref<engine::SpriteRenderer> _shield;
    engine::Ref<engine::SpriteRenderer> _hat;
    engine::Ref<engine::SpriteRenderer> _weapon;
    engine::Ref<engine::SpriteRenderer> _armor;
    engine::Ref<engine::SpriteRenderer> _cloak;

    /// Finds the renderers on the rig, caches the transforms and clears what the template drew (a mage keeps
    /// its staff).
    void Awake() override;
    void OnDestroy() override;

    /// Shows the sprites of `equipment`: the player's whole kit, an enemy's weapon (not a mage's), shield and hat.
    void Init();

    // nullptr hides the item.
    void SetWeapon(SpritePtr _spr);
    void SetArmor(SpritePtr _spr);
    void SetCloak(SpritePtr _spr);
    void SetHat(SpritePtr _spr);
    void SetShield(SpritePtr _spr);

    /// Each drops at most once in the life of the character, a never-worn item as an empty piece; nothing
    /// happens without a drop_item pool.
    void DropHat();
    void DropShield();
    void DropWeapon();

  private:
    void Drop(bool& dropped, engine::SpriteRenderer* renderer, engine::Transform* from,
              void (CharacterOutfit::*clear)(SpritePtr));
};

}  // namespace game
