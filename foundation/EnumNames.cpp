/*
 * Holds the fixed tables that turn enum values into text and back. Each table is a compile-time
 * array private to this file, and one EnumTable specialisation per enumeration hands it out as a
 * span. ToName and FromName pick the specialisation by type and scan its span from the front, so
 * the first match decides. The strings are the stored form of a value, so changing a spelling
 * makes text written earlier unreadable.
 */
#include "foundation/EnumNames.hpp"

#include <array>

namespace game {

namespace {

using E = TheEnumManager;

// The array size is written by hand: an extra entry fails to compile, but a missing one leaves a
// zero-valued entry with an empty name, so the count must change together with the list. FromName
// matches "campain" exactly as spelled here; "campaign" would give nothing.
constexpr std::array<EnumEntry<E::GAME_MODE>, 2> kGameMode{{
    {E::GAME_MODE::campain, "campain"},
    {E::GAME_MODE::nightmare, "nightmare"},
}};

// Some names here, such as fireball_yellow, also stand in the weapon table. They cannot be
// confused, because a lookup searches only the table of its own enumeration type.
constexpr std::array<EnumEntry<E::POOL>, 18> kPool{{
    {E::POOL::effect_explosion_yellow, "effect_explosion_yellow"},
    {E::POOL::arrow_detail, "arrow_detail"},
    {E::POOL::effect_blood, "effect_blood"},
    {E::POOL::effect_text_score, "effect_text_score"},
    {E::POOL::effect_smock, "effect_smock"},
    {E::POOL::effect_freeze, "effect_freeze"},
    {E::POOL::effect_freeze_break, "effect_freeze_break"},
    {E::POOL::drop_item, "drop_item"},
    {E::POOL::item_text, "item_text"},
    {E::POOL::main_character_weapon, "main_character_weapon"},
    {E::POOL::fireball_yellow, "fireball_yellow"},
    {E::POOL::eff_boss, "eff_boss"},
    {E::POOL::fireball_blue, "fireball_blue"},
    {E::POOL::fireball_freeze, "fireball_freeze"},
    {E::POOL::fireball_boss, "fireball_boss"},
    {E::POOL::effect_explosion_Freeze, "effect_explosion_Freeze"},
    {E::POOL::effect_explosion_Blue, "effect_explosion_Blue"},
    {E::POOL::effect_explosion_Boss, "effect_explosion_Boss"},
}};

constexpr std::array<EnumEntry<E::KIND_OF_ITEM>, 4> kKindOfItem{{
    {E::KIND_OF_ITEM::weapon, "weapon"},
    {E::KIND_OF_ITEM::shield, "shield"},
    {E::KIND_OF_ITEM::hat, "hat"},
    {E::KIND_OF_ITEM::outfit, "outfit"},
}};

// A weapon added to the enumeration needs an entry here as well; without one, ToName returns an
// empty string for it and FromName cannot find it.
constexpr std::array<EnumEntry<E::WEAPON>, 25> kWeapon{{
    {E::WEAPON::weapon_defaul, "weapon_defaul"},
    {E::WEAPON::weapon_2, "weapon_2"},
    {E::WEAPON::weapon_3, "weapon_3"},
    {E::WEAPON::weapon_4, "weapon_4"},
    {E::WEAPON::weapon_5, "weapon_5"},
    {E::WEAPON::weapon_6, "weapon_6"},
    {E::WEAPON::weapon_7, "weapon_7"},
    {E::WEAPON::weapon_8, "weapon_8"},
    {E::WEAPON::weapon_9, "weapon_9"},
    {E::WEAPON::weapon_10, "weapon_10"},
    {E::WEAPON::weapon_11, "weapon_11"},
    {E::WEAPON::weapon_12, "weapon_12"},
    {E::WEAPON::weapon_13, "weapon_13"},
    {E::WEAPON::weapon_14, "weapon_14"},
    {E::WEAPON::fireball_yellow, "fireball_yellow"},
    {E::WEAPON::soldier_weapon_1, "soldier_weapon_1"},
    {E::WEAPON::soldier_weapon_2, "soldier_weapon_2"},
    {E::WEAPON::soldier_weapon_3, "soldier_weapon_3"},
    {E::WEAPON::soldier_weapon_4, "soldier_weapon_4"},
    {E::WEAPON::soldier_weapon_5, "soldier_weapon_5"},
    {E::WEAPON::soldier_weapon_6, "soldier_weapon_6"},
    {E::WEAPON::soldier_weapon_7, "soldier_weapon_7"},
    {E::WEAPON::fireball_blue, "fireball_blue"},
    {E::WEAPON::fireball_freeze, "fireball_freeze"},
    {E::WEAPON::fireball_boss, "fireball_boss"},
}};

// The value none is an ordinary entry, so an empty slot is written as the word "none" and read
// back as a value, whereas an unknown name yields nullopt.
constexpr std::array<EnumEntry<E::SHIELD>, 9> kShield{{
    {E::SHIELD::none, "none"},
    {E::SHIELD::shield_1, "shield_1"},
    {E::SHIELD::shield_2, "shield_2"},
    {E::SHIELD::shield_3, "shield_3"},
    {E::SHIELD::shield_4, "shield_4"},
    {E::SHIELD::shield_5, "shield_5"},
    {E::SHIELD::shield_6, "shield_6"},
    {E::SHIELD::shield_7, "shield_7"},
    {E::SHIELD::shield_8, "shield_8"},
}};

constexpr std::array<EnumEntry<E::HAT>, 9> kHat{{
    {E::HAT::none, "none"},
    {E::HAT::hat_1, "hat_1"},
    {E::HAT::hat_2, "hat_2"},
    {E::HAT::hat_3, "hat_3"},
    {E::HAT::hat_4, "hat_4"},
    {E::HAT::hat_5, "hat_5"},
    {E::HAT::hat_6, "hat_6"},
    {E::HAT::hat_7, "hat_7"},
    {E::HAT::hat_8, "hat_8"},
}};

constexpr std::array<EnumEntry<E::KIND_OF_ITEM_STRONG>, 3> kStrong{{
    {E::KIND_OF_ITEM_STRONG::weak, "weak"},
    {E::KIND_OF_ITEM_STRONG::medium, "medium"},
    {E::KIND_OF_ITEM_STRONG::strong, "strong"},
}};

constexpr std::array<EnumEntry<E::ARMOR>, 7> kArmor{{
    {E::ARMOR::none, "none"},
    {E::ARMOR::armor_1, "armor_1"},
    {E::ARMOR::armor_2, "armor_2"},
    {E::ARMOR::armor_3, "armor_3"},
    {E::ARMOR::armor_4, "armor_4"},
    {E::ARMOR::armor_5, "armor_5"},
    {E::ARMOR::armor_6, "armor_6"},
}};

constexpr std::array<EnumEntry<E::SUPPORT>, 4> kSupport{{
    {E::SUPPORT::supper_arrow, "supper_arrow"},
    {E::SUPPORT::freeze, "freeze"},
    {E::SUPPORT::more_hp, "more_hp"},
    {E::SUPPORT::shield, "shield"},
}};

constexpr std::array<EnumEntry<E::KIND_OF_CHARACTER>, 4> kKindOfCharacter{{
    {E::KIND_OF_CHARACTER::character, "character"},
    {E::KIND_OF_CHARACTER::enemy_magic, "enemy_magic"},
    {E::KIND_OF_CHARACTER::enemy_archer, "enemy_archer"},
    {E::KIND_OF_CHARACTER::enemy_soldier, "enemy_soldier"},
}};

constexpr std::array<EnumEntry<E::KIND_OF_ARROW>, 2> kKindOfArrow{{
    {E::KIND_OF_ARROW::fireball, "fireball"},
    {E::KIND_OF_ARROW::arrow, "arrow"},
}};

constexpr std::array<EnumEntry<E::COLLIDER>, 7> kCollider{{
    {E::COLLIDER::is_body, "is_body"},
    {E::COLLIDER::is_weapon, "is_weapon"},
    {E::COLLIDER::is_enemy_ground, "is_enemy_ground"},
    {E::COLLIDER::is_player_shield, "is_player_shield"},
    {E::COLLIDER::is_ground, "is_ground"},
    {E::COLLIDER::is_drop_item, "is_drop_item"},
    {E::COLLIDER::is_invincible, "is_invincible"},
}};

// Scores that share a number each keep their own entry: FromName accepts every listed name, while
// ToName returns whichever comes first, so reordering entries can change the name that gets
// written.
constexpr std::array<EnumEntry<E::SCORE>, 7> kScore{{
    {E::SCORE::hit_weapon, "hit_weapon"},
    {E::SCORE::hit_fireball, "hit_fireball"},
    {E::SCORE::headshot, "headshot"},
    {E::SCORE::hit_hat, "hit_hat"},
    {E::SCORE::hit_shield, "hit_shield"},
    {E::SCORE::kill_enemy, "kill_enemy"},
    {E::SCORE::hit_body, "hit_body"},
}};

constexpr std::array<EnumEntry<E::SPEED>, 3> kSpeed{{
    {E::SPEED::slow, "slow"},
    {E::SPEED::medium, "medium"},
    {E::SPEED::fast, "fast"},
}};

// This enumeration is nested in GameManager, not in TheEnumManager, so the E alias does not reach
// it.
constexpr std::array<EnumEntry<GameManager::GAME_STATUS>, 4> kGameStatus{{
    {GameManager::GAME_STATUS::loading, "loading"},
    {GameManager::GAME_STATUS::playing, "playing"},
    {GameManager::GAME_STATUS::gameover, "gameover"},
    {GameManager::GAME_STATUS::victory, "victory"},
}};

}  // namespace

// The function takes no arguments, so the return type alone tells the compiler which enumeration
// is being specialised.
template <>
std::span<const EnumEntry<E::GAME_MODE>> EnumTable() {
    // The array converts to a span that only points at it. The array has static storage, so the
    // view stays valid for the whole run and nothing is copied.
    return kGameMode;
}
template <>
std::span<const EnumEntry<E::POOL>> EnumTable() {
    return kPool;
}
template <>
std::span<const EnumEntry<E::KIND_OF_ITEM>> EnumTable() {
    return kKindOfItem;
}
template <>
std::span<const EnumEntry<E::WEAPON>> EnumTable() {
    // The span takes its length from the array, 25 here, so loops over it need no separate count.
    return kWeapon;
}
template <>
std::span<const EnumEntry<E::SHIELD>> EnumTable() {
    return kShield;
}
template <>
std::span<const EnumEntry<E::HAT>> EnumTable() {
    // The hat and shield tables look alike but have different entry types, so returning the wrong
    // one would not compile.
    return kHat;
}
template <>
std::span<const EnumEntry<E::KIND_OF_ITEM_STRONG>> EnumTable() {
    return kStrong;
}
template <>
std::span<const EnumEntry<E::ARMOR>> EnumTable() {
    return kArmor;
}
template <>
std::span<const EnumEntry<E::SUPPORT>> EnumTable() {
    return kSupport;
}
template <>
std::span<const EnumEntry<E::KIND_OF_CHARACTER>> EnumTable() {
    return kKindOfCharacter;
}
template <>
std::span<const EnumEntry<E::KIND_OF_ARROW>> EnumTable() {
    return kKindOfArrow;
}
template <>
std::span<const EnumEntry<E::COLLIDER>> EnumTable() {
    return kCollider;
}
template <>
std::span<const EnumEntry<E::SCORE>> EnumTable() {
    // The table's order passes through unchanged, which ToName relies on for scores that share a
    // number.
    return kScore;
}
template <>
std::span<const EnumEntry<E::SPEED>> EnumTable() {
    return kSpeed;
}
// The header declares this specialisation, as it does the others, so callers elsewhere know it
// exists; the two signatures have to stay the same.
template <>
std::span<const EnumEntry<GameManager::GAME_STATUS>> EnumTable() {
    return kGameStatus;
}

}  // namespace game
