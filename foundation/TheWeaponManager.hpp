#pragma once
// The catalogue holder: one long-lived manager that finds records by their enumeration value. It registers
// itself in Instance when created (a later copy removes its own object) and survives scene changes. When it
// starts it gives every support its default count in a player record that has none.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "foundation/Catalogue.hpp"

namespace game {

class TheWeaponManager : public engine::Behaviour {
  public:
    /// Holder of one support record, in the catalogue's support order.
    struct Support {
        const SupportData* _supportData = nullptr;
        /// Gives the player record this support's default count (and saves) when it has no entry yet.
        void Init() const;
    };

    /// The registered manager; nullptr when none is (or it has been destroyed).
    static inline TheWeaponManager* Instance = nullptr;

    /// The records come from `catalogue`, which the manager keeps alive; a null catalogue gives empty lists.
    explicit TheWeaponManager(std::shared_ptr<const Catalogue> catalogue);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::vector<Support>& LIST_SUPPORT() const { return supports_; }
    /// Every weapon, the enemies' weapons and the fireball kinds included.
    const std::vector<WeaponData>& LIST_WEAPON() const { return catalogue_->weapons; }
    const std::vector<HatData>& LIST_HAT() const { return catalogue_->hats; }
    const std::vector<ShieldData>& LIST_SHIELD() const { return catalogue_->shields; }
    const std::vector<ArmorData>& LIST_ARRMO() const { return catalogue_->armors; }
    const std::vector<CharacterData>& LIST_CHARACTER_DATA() const { return catalogue_->characters; }
    const Catalogue& catalogue() const { return *catalogue_; }

    // The first record with the key, or nullptr. Records live as long as the catalogue.
    const WeaponData* GetWeapon(TheEnumManager::WEAPON _weapon) const;
    const HatData* GetHat(TheEnumManager::HAT _hat) const;
    const ShieldData* GetShield(TheEnumManager::SHIELD _shield) const;
    const ArmorData* GetArmor(TheEnumManager::ARMOR _armor) const;
    const CharacterData* GetCharacterData(TheEnumManager::KIND_OF_CHARACTER _kind) const;
    const Support* GetSupport(TheEnumManager::SUPPORT _support) const;

  private:
    std::shared_ptr<const Catalogue> catalogue_;
    std::vector<Support> supports_;
};

}  // namespace game
