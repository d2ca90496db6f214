/*
 * Looks up catalogue records by key and seeds missing support counts in the player record. The
 * constructor wraps each support record, Awake claims the shared Instance, and Start then seeds
 * through the instance that won the claim. Lookups return pointers into data the manager holds, so
 * they need no record or Instance.
 */
#include "foundation/TheWeaponManager.hpp"

#include <algorithm>

#include "engine/core/Prefab.hpp"
#include "engine/core/SingleInstance.hpp"
#include "foundation/CurrentPlayer.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

namespace {

// Linear search through a pointer to the key member, so one template serves five record types.
// With duplicate keys the earliest record wins.
template <class Record, class Key>
const Record* FindFirst(const std::vector<Record>& records, Key Record::*key, Key value) {
    const auto found =
        std::find_if(records.begin(), records.end(), [&](const Record& record) { return record.*key == value; });
    return found == records.end() ? nullptr : &*found;
}

}  // namespace

void TheWeaponManager::Support::Init() const {
    const ThePlayerData* record = CurrentPlayer::Record();
    if (!_supportData || !record) return;
    // Tests for an entry, not for a count: GetCurrentValue also gives 0 for a used-up support,
    // which would then be refilled at every start.
    if (!record->GetSupport(_supportData->eSupport)) _supportData->SetValue(_supportData->iDefaultValue);
}

// Replacing a null catalogue with an empty one lets every accessor dereference catalogue_
// unchecked.
TheWeaponManager::TheWeaponManager(std::shared_ptr<const Catalogue> catalogue)
    : catalogue_(catalogue ? std::move(catalogue) : std::make_shared<const Catalogue>()) {
    // Each holder points into the catalogue's own list, which stays valid because catalogue_
    // shares ownership of it.
    for (const SupportData& support : catalogue_->supports) supports_.push_back(Support{&support});
}

void TheWeaponManager::Awake() { engine::SingleInstance::Claim(Instance, *this); }

void TheWeaponManager::Start() {
    // A copy that lost the claim must not write to the player record.
    if (Instance != this) return;
    for (const Support& support : supports_) support.Init();
}

void TheWeaponManager::OnDestroy() { engine::SingleInstance::Release(Instance, *this); }

const WeaponData* TheWeaponManager::GetWeapon(TheEnumManager::WEAPON _weapon) const {
    return FindFirst(catalogue_->weapons, &WeaponData::eWeapon, _weapon);
}

const HatData* TheWeaponManager::GetHat(TheEnumManager::HAT _hat) const {
    return FindFirst(catalogue_->hats, &HatData::eHat, _hat);
}

const ShieldData* TheWeaponManager::GetShield(TheEnumManager::SHIELD _shield) const {
    return FindFirst(catalogue_->shields, &ShieldData::eShield, _shield);
}

const ArmorData* TheWeaponManager::GetArmor(TheEnumManager::ARMOR _armor) const {
    return FindFirst(catalogue_->armors, &ArmorData::eArmor, _armor);
}

const CharacterData* TheWeaponManager::GetCharacterData(TheEnumManager::KIND_OF_CHARACTER _kind) const {
    return FindFirst(catalogue_->characters, &CharacterData::eKindOfCharacter, _kind);
}

const TheWeaponManager::Support* TheWeaponManager::GetSupport(TheEnumManager::SUPPORT _support) const {
    const auto found = std::find_if(supports_.begin(), supports_.end(),
                                    [&](const Support& support) { return support._supportData->eSupport == _support; });
    return found == supports_.end() ? nullptr : &*found;
}

}  // namespace game
