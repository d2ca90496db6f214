#pragma once
// One character kind of the catalogue: the player or one of the three enemy kinds. Its operations choose the
// kind's template and equipment and give its level-dependent hit points and attack interval.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefab.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

class WeaponData;
class HatData;
class ShieldData;
class ArmorData;

class CharacterData {
  public:
    using WEAPON = TheEnumManager::WEAPON;
    using HAT = TheEnumManager::HAT;
    using SHIELD = TheEnumManager::SHIELD;
    using ARMOR = TheEnumManager::ARMOR;
    using KIND_OF_ITEM_STRONG = TheEnumManager::KIND_OF_ITEM_STRONG;
    using KIND_OF_CHARACTER = TheEnumManager::KIND_OF_CHARACTER;

    KIND_OF_CHARACTER eKindOfCharacter = KIND_OF_CHARACTER::character;
    /// The player: the shop's weapons in shop order. An enemy: the weapons it may carry, the first being its
    /// fallback.
    std::vector<WEAPON> _LIST_CONFIG_WEAPON;
    std::vector<HAT> LIST_CONFIG_HAT;
    std::vector<SHIELD> LIST_CONFIG_SHIELD;
    /// The player: the shop's armors. Enemies wear none.
    std::vector<ARMOR> LIST_CONFIG_ARMOR;

    bool IsPlayer() const { return eKindOfCharacter == KIND_OF_CHARACTER::character; }

    /// The player: the base hit points. An enemy: base + 2.3 × level (truncated), at most 200, doubled in
    /// nightmare.
    int BASE_HP() const;
    /// BASE_HP × 10 up to level 20, × 15 to 50, × 20 to 80, × 30 beyond.
    int BASE_HP_BOSS() const;
    int BaseHpAt(int level, TheEnumManager::GAME_MODE mode) const;
    int BaseHpBossAt(int level, TheEnumManager::GAME_MODE mode) const;
    /// Seconds between an enemy's attacks at the current level.
    float GetAttackSpeed() const;
    static float AttackIntervalAt(int level);

    /// The kind's template: the only one when there is one, a random one of several for archers, otherwise none.
    engine::Prefab GetPrefab() const;
    /// The name GetPrefab resolves; nullptr for none.
    const std::string* GetPrefabName() const;

    // Equipment. The player wears what the player record says; an enemy's is drawn by strength for the level.
    // nullptr is an empty slot. Enemies never wear armor.
    const WeaponData* GetWeapon() const;
    const HatData* GetHat() const;
    const ShieldData* GetShield() const;
    const ArmorData* GetArrmor() const;
    /// The catalogue's record of this weapon (how the boss mage takes its boss fireball).
    const WeaponData* GetWeapon(WEAPON _weapon) const;

    /// Draws up to MAX_FIND + 1 candidates from the kind's list, with replacement, until one has the strength;
    /// otherwise the weapon list's first entry, or none for hats and shields.
    WEAPON FindWeapon(KIND_OF_ITEM_STRONG _strong) const;
    HAT FindHat(KIND_OF_ITEM_STRONG _strong) const;
    SHIELD FindShield(KIND_OF_ITEM_STRONG _strong) const;

    /// The strength class an enemy's weapon gets for a roll 0..100 at a level.
    static KIND_OF_ITEM_STRONG WeaponStrengthForRoll(int roll, int level);
    /// The strength class of an enemy's hat or shield for a roll at a level; nothing when it gets none.
    static std::optional<KIND_OF_ITEM_STRONG> OutfitStrengthForRoll(int roll, int level);

  private:
    friend class CatalogueLoader;
    template <class Item, class Find>
    Item Search(const std::vector<Item>& list, KIND_OF_ITEM_STRONG strong, Item fallback, Find find) const;

    std::vector<std::string> LIST_PREFAB;
    int iBaseHp = 0;
    int MAX_FIND = 10;
    // The current search's retry counter and candidate index; overwritten by every search.
    mutable int _count = 0;
    mutable int _index = 0;
};

}  // namespace game
