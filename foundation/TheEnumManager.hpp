#pragma once
// The vocabulary the whole game shares. The numbers are part of the save file and of every lookup, so they
// never change; append new values, never renumber.

#include <cstdint>

namespace game {

/// Holder of the shared enumerations; it has no state of its own.
class TheEnumManager {
  public:
    enum class GAME_MODE : std::int32_t { campain = 0, nightmare = 1 };

    /// Keys of the object pools.
    enum class POOL : std::int32_t {
        effect_explosion_yellow = 0,
        arrow_detail = 1,
        effect_blood = 2,
        effect_text_score = 3,
        effect_smock = 4,
        effect_freeze = 5,
        effect_freeze_break = 6,
        drop_item = 7,
        item_text = 8,
        main_character_weapon = 9,
        fireball_yellow = 10,
        eff_boss = 11,
        fireball_blue = 12,
        fireball_freeze = 13,
        fireball_boss = 14,
        effect_explosion_Freeze = 15,
        effect_explosion_Blue = 16,
        effect_explosion_Boss = 17,
    };

    /// The tabs of the equipment shop.
    enum class KIND_OF_ITEM : std::int32_t { weapon = 0, shield = 1, hat = 2, outfit = 3 };

    /// The player's fourteen weapons first, then the mages' fireballs and the soldiers' weapons.
    enum class WEAPON : std::int32_t {
        weapon_defaul = 0,
        weapon_2 = 1,
        weapon_3 = 2,
        weapon_4 = 3,
        weapon_5 = 4,
        weapon_6 = 5,
        weapon_7 = 6,
        weapon_8 = 7,
        weapon_9 = 8,
        weapon_10 = 9,
        weapon_11 = 10,
        weapon_12 = 11,
        weapon_13 = 12,
        weapon_14 = 13,
        fireball_yellow = 14,
        soldier_weapon_1 = 15,
        soldier_weapon_2 = 16,
        soldier_weapon_3 = 17,
        soldier_weapon_4 = 18,
        soldier_weapon_5 = 19,
        soldier_weapon_6 = 20,
        soldier_weapon_7 = 21,
        fireball_blue = 22,
        fireball_freeze = 23,
        fireball_boss = 24,
    };

    enum class SHIELD : std::int32_t {
        none = 0,
        shield_1 = 1,
        shield_2 = 2,
        shield_3 = 3,
        shield_4 = 4,
        shield_5 = 5,
        shield_6 = 6,
        shield_7 = 7,
        shield_8 = 8,
    };

    enum class HAT : std::int32_t {
        none = 0,
        hat_1 = 1,
        hat_2 = 2,
        hat_3 = 3,
        hat_4 = 4,
        hat_5 = 5,
        hat_6 = 6,
        hat_7 = 7,
        hat_8 = 8,
    };

    /// Strength class of an item, used to choose an enemy's equipment.
    enum class KIND_OF_ITEM_STRONG : std::int32_t { weak = 0, medium = 1, strong = 2 };

    enum class ARMOR : std::int32_t {
        none = 0,
        armor_1 = 1,
        armor_2 = 2,
        armor_3 = 3,
        armor_4 = 4,
        armor_5 = 5,
        armor_6 = 6,
    };

    enum class SUPPORT : std::int32_t { supper_arrow = 0, freeze = 1, more_hp = 2, shield = 3 };

    /// The player is the kind `character`; every other kind is an enemy.
    enum class KIND_OF_CHARACTER : std::int32_t { character = 0, enemy_magic = 1, enemy_archer = 2, enemy_soldier = 3 };

    enum class KIND_OF_ARROW : std::int32_t { fireball = 0, arrow = 1 };

    /// What a thrown weapon touched.
    enum class COLLIDER : std::int32_t {
        is_body = 0,
        is_weapon = 1,
        is_enemy_ground = 2,
        is_player_shield = 3,
        is_ground = 4,
        is_drop_item = 5,
        is_invincible = 6,
    };

    /// Points added to the level score; the value is the number of points, so several names share 50.
    enum class SCORE : std::int32_t {
        hit_weapon = 50,
        hit_fireball = 50,
        headshot = 1000,
        hit_hat = 50,
        hit_shield = 50,
        kill_enemy = 300,
        hit_body = 200,
    };

    /// Walking speed class of an enemy.
    enum class SPEED : std::int32_t { slow = 0, medium = 1, fast = 2 };
};

/// The enumeration's number, for arithmetic on item indices and scores.
template <class E>
constexpr std::int32_t ToInt(E value) {
    return static_cast<std::int32_t>(value);
}

}  // namespace game
