/*
 * Works out what a character has: hit points, attack interval, template and equipment. The
 * player's equipment comes from the player record. For other kinds a percent roll and the current
 * level choose a strength, and a random search then looks for an item of that strength in the
 * character's own lists. The rules take level, mode and roll as arguments, and the parameterless
 * methods supply the current ones. Item records come from TheWeaponManager::Instance, and the
 * equipment getters give null while it is unset.
 */
#include "foundation/CharacterData.hpp"

#include "engine/core/Random.hpp"
#include "foundation/ArmorData.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/CurrentPlayer.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/WeaponData.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

using GAME_MODE = TheEnumManager::GAME_MODE;

int CharacterData::BASE_HP() const { return BaseHpAt(GameMath::CurrentLevel(), GameMath::CurrentMode()); }

int CharacterData::BASE_HP_BOSS() const { return BaseHpBossAt(GameMath::CurrentLevel(), GameMath::CurrentMode()); }

int CharacterData::BaseHpAt(int level, GAME_MODE mode) const {
    // The player's points ignore level, mode and the cap below.
    if (IsPlayer()) return iBaseHp;
    int hp = GameMath::ScaleTruncated(level, 2.3f, static_cast<float>(iBaseHp));
    // Capped before the nightmare doubling, so the highest result there is 400.
    if (hp >= 200) hp = 200;
    return mode == GAME_MODE::nightmare ? 2 * hp : hp;
}

// Multiplies the already capped and doubled points: a base of 400 in nightmare at level 81 gives
// 400 × 30 = 12000. Each limit belongs to the lower step, so level 20 still multiplies by 10.
int CharacterData::BaseHpBossAt(int level, GAME_MODE mode) const {
    const int hp = BaseHpAt(level, mode);
    if (level <= 20) return hp * 10;
    if (level <= 50) return hp * 15;
    if (level <= 80) return hp * 20;
    return hp * 30;
}

// An interval despite the name: a smaller value means faster attacks.
float CharacterData::GetAttackSpeed() const { return AttackIntervalAt(GameMath::CurrentLevel()); }

// Each limit belongs to the next step: level 4 gives 7, level 5 gives 6 and level 30 gives 4.
float CharacterData::AttackIntervalAt(int level) {
    if (level < 5) return 7.0f;
    if (level < 10) return 6.0f;
    if (level < 30) return 5.0f;
    return 4.0f;
}

// Points into LIST_PREFAB, or is null when the list is empty or a kind other than enemy_archer has
// several templates. An archer with several draws anew on each call, so a caller that needs one
// fixed choice must keep the result.
const std::string* CharacterData::GetPrefabName() const {
    if (LIST_PREFAB.size() == 1) return &LIST_PREFAB.front();
    if (LIST_PREFAB.size() > 1 && eKindOfCharacter == KIND_OF_CHARACTER::enemy_archer) {
        return &LIST_PREFAB[static_cast<std::size_t>(
            engine::Random::RangeInt(0, static_cast<int>(LIST_PREFAB.size()) - 1))];
    }
    return nullptr;
}

engine::Prefab CharacterData::GetPrefab() const {
    const std::string* name = GetPrefabName();
    return name ? AssetLookup::FindPrefab(*name) : engine::Prefab{};
}

// Uses the first row whose lastLevel reaches the level, so rows must stay in rising order with the
// open-ended -1 row last. At level 30 the {40, 70, 90} row applies: roll 70 is weak, 75 medium and
// 91 strong.
CharacterData::KIND_OF_ITEM_STRONG CharacterData::WeaponStrengthForRoll(int roll, int level) {
    struct Row {
        int lastLevel;
        int weakUpTo;
        int mediumUpTo;
    };
    // Rolls above mediumUpTo are strong.
    static constexpr Row kRows[] = {{5, 100, 100}, {10, 90, 100}, {20, 80, 95}, {40, 70, 90},
                                    {80, 40, 70},  {100, 30, 80}, {-1, 20, 50}};
    for (const Row& row : kRows) {
        if (row.lastLevel >= 0 && level > row.lastLevel) continue;
        if (roll <= row.weakUpTo) return KIND_OF_ITEM_STRONG::weak;
        if (roll <= row.mediumUpTo) return KIND_OF_ITEM_STRONG::medium;
        return KIND_OF_ITEM_STRONG::strong;
    }
    return KIND_OF_ITEM_STRONG::weak;
}

// Picks its row as WeaponStrengthForRoll does, but may give nothing. At level 15 roll 52 passes 40
// and 50 but not 55, so it is strong, and 56 gives nothing. Equal limits close a strength off: up
// to level 5, roll 10 is weak and 11 already gives nothing.
std::optional<CharacterData::KIND_OF_ITEM_STRONG> CharacterData::OutfitStrengthForRoll(int roll, int level) {
    struct Row {
        int lastLevel;
        int weakUpTo;
        int mediumUpTo;
        int strongUpTo;
    };
    // Rolls above strongUpTo get nothing.
    static constexpr Row kRows[] = {{5, 10, 10, 10},  {10, 10, 20, 20},  {20, 40, 50, 55}, {40, 50, 60, 65},
                                    {80, 60, 70, 75}, {100, 60, 75, 80}, {-1, 50, 70, 80}};
    for (const Row& row : kRows) {
        if (row.lastLevel >= 0 && level > row.lastLevel) continue;
        if (roll <= row.weakUpTo) return KIND_OF_ITEM_STRONG::weak;
        if (roll <= row.mediumUpTo) return KIND_OF_ITEM_STRONG::medium;
        if (roll <= row.strongUpTo) return KIND_OF_ITEM_STRONG::strong;
        return std::nullopt;
    }
    return std::nullopt;
}

const WeaponData* CharacterData::GetWeapon() const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    if (!catalogue) return nullptr;
    if (IsPlayer()) {
        const ThePlayerData* record = CurrentPlayer::Record();
        return record ? catalogue->GetWeapon(record->WEAPON_IN_USE) : nullptr;
    }
    // Rolled afresh on each call, so asking twice can give two different weapons.
    const int roll = GameMath::RollPercent();
    return catalogue->GetWeapon(FindWeapon(WeaponStrengthForRoll(roll, GameMath::CurrentLevel())));
}

const HatData* CharacterData::GetHat() const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    if (!catalogue) return nullptr;
    if (IsPlayer()) {
        const ThePlayerData* record = CurrentPlayer::Record();
        return record ? catalogue->GetHat(record->HAT_N_USE) : nullptr;
    }
    const int roll = GameMath::RollPercent();
    const auto strong = OutfitStrengthForRoll(roll, GameMath::CurrentLevel());
    // No strength means no hat; a search that finds no match passes HAT::none on to the lookup.
    return strong ? catalogue->GetHat(FindHat(*strong)) : nullptr;
}

const ShieldData* CharacterData::GetShield() const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    if (!catalogue) return nullptr;
    if (IsPlayer()) {
        const ThePlayerData* record = CurrentPlayer::Record();
        return record ? catalogue->GetShield(record->SHIELD_IN_USE) : nullptr;
    }
    // A roll of its own, so the strength of the shield does not depend on that of the hat.
    const int roll = GameMath::RollPercent();
    const auto strong = OutfitStrengthForRoll(roll, GameMath::CurrentLevel());
    return strong ? catalogue->GetShield(FindShield(*strong)) : nullptr;
}

// Armor is for the player only; other kinds get null even when LIST_CONFIG_ARMOR names some.
const ArmorData* CharacterData::GetArrmor() const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    if (!catalogue || !IsPlayer()) return nullptr;
    const ThePlayerData* record = CurrentPlayer::Record();
    return record ? catalogue->GetArmor(record->CURRENT_ARMOR) : nullptr;
}

const WeaponData* CharacterData::GetWeapon(WEAPON _weapon) const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    return catalogue ? catalogue->GetWeapon(_weapon) : nullptr;
}

// Draws at random with repeats until an item of the wanted strength turns up, testing at most
// MAX_FIND + 1 candidates, so it can miss an item that is in the list. _index and _count are
// members written from a const method, so two searches on one record must not overlap.
template <class Item, class Find>
Item CharacterData::Search(const std::vector<Item>& list, KIND_OF_ITEM_STRONG strong, Item fallback, Find find) const {
    // An empty list has no candidate to draw.
    if (list.empty()) return fallback;
    const int last = static_cast<int>(list.size()) - 1;
    _count = 0;
    _index = engine::Random::RangeInt(0, last);
    for (;;) {
        const Item candidate = list[static_cast<std::size_t>(_index)];
        const auto* record = find(candidate);
        // An item without a record counts as a miss and uses up a try.
        if (record && record->eStrong == strong) return candidate;
        _index = engine::Random::RangeInt(0, last);
        _count += 1;
        if (_count > MAX_FIND) return fallback;
    }
}

CharacterData::WEAPON CharacterData::FindWeapon(KIND_OF_ITEM_STRONG _strong) const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    // The first listed weapon is used whatever its strength, so a failed search still arms the
    // character; hats and shields fall back on none instead.
    const WEAPON fallback = _LIST_CONFIG_WEAPON.empty() ? WEAPON::weapon_defaul : _LIST_CONFIG_WEAPON.front();
    if (!catalogue) return fallback;
    return Search(_LIST_CONFIG_WEAPON, _strong, fallback, [&](WEAPON w) { return catalogue->GetWeapon(w); });
}

CharacterData::HAT CharacterData::FindHat(KIND_OF_ITEM_STRONG _strong) const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    if (!catalogue) return HAT::none;
    return Search(LIST_CONFIG_HAT, _strong, HAT::none, [&](HAT h) { return catalogue->GetHat(h); });
}

CharacterData::SHIELD CharacterData::FindShield(KIND_OF_ITEM_STRONG _strong) const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    if (!catalogue) return SHIELD::none;
    return Search(LIST_CONFIG_SHIELD, _strong, SHIELD::none, [&](SHIELD s) { return catalogue->GetShield(s); });
}

}  // namespace game
