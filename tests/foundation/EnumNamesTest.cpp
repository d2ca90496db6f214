// The numbers are part of the save file and of every lookup; the names are what the save file and the logs
// write.

#include <gtest/gtest.h>

#include "foundation/EnumNames.hpp"
#include "foundation/GameManager.hpp"

namespace game {
namespace {

using E = TheEnumManager;

// Walks the table and the expected list side by side, so the order of the rows is checked along
// with the numbers and names. Each name is also read back through FromName, which must lead to the
// value in its own row.
template <class Enum>
void ExpectNumbered(std::initializer_list<std::pair<int, const char*>> expected) {
    const auto table = EnumTable<Enum>();
    // The sizes must agree before the loop indexes the table by position. A failed ASSERT returns
    // from this helper alone, so the caller still goes on to its next enumeration.
    ASSERT_EQ(table.size(), expected.size());
    std::size_t i = 0;
    for (const auto& [number, name] : expected) {
        EXPECT_EQ(ToInt(table[i].value), number) << name;
        EXPECT_EQ(table[i].name, name);
        EXPECT_EQ(FromName<Enum>(name), table[i].value) << name;
        ++i;
    }
}

// The spellings are compared character for character, odd ones such as "campain" and
// "supper_arrow" included. Because the save file holds these names, tidying one here and in the
// table would change what an existing save has to match.
TEST(EnumNames, EveryEnumerationHasItsNumbersAndNames) {
    ExpectNumbered<E::GAME_MODE>({{0, "campain"}, {1, "nightmare"}});
    ExpectNumbered<E::KIND_OF_ITEM>({{0, "weapon"}, {1, "shield"}, {2, "hat"}, {3, "outfit"}});
    ExpectNumbered<E::KIND_OF_ITEM_STRONG>({{0, "weak"}, {1, "medium"}, {2, "strong"}});
    ExpectNumbered<E::SUPPORT>({{0, "supper_arrow"}, {1, "freeze"}, {2, "more_hp"}, {3, "shield"}});
    ExpectNumbered<E::KIND_OF_CHARACTER>(
        {{0, "character"}, {1, "enemy_magic"}, {2, "enemy_archer"}, {3, "enemy_soldier"}});
    ExpectNumbered<E::KIND_OF_ARROW>({{0, "fireball"}, {1, "arrow"}});
    ExpectNumbered<E::COLLIDER>({{0, "is_body"},
                                 {1, "is_weapon"},
                                 {2, "is_enemy_ground"},
                                 {3, "is_player_shield"},
                                 {4, "is_ground"},
                                 {5, "is_drop_item"},
                                 {6, "is_invincible"}});
    ExpectNumbered<E::SPEED>({{0, "slow"}, {1, "medium"}, {2, "fast"}});
    ExpectNumbered<GameManager::GAME_STATUS>({{0, "loading"}, {1, "playing"}, {2, "gameover"}, {3, "victory"}});
    // Upper and lower case count: "effect_explosion_Freeze" at 15 has a capital where
    // "effect_freeze" at 5 has none. "fireball_yellow" is 10 here but 14 in WEAPON, so a name has
    // meaning just within its own enumeration.
    ExpectNumbered<E::POOL>({{0, "effect_explosion_yellow"},
                             {1, "arrow_detail"},
                             {2, "effect_blood"},
                             {3, "effect_text_score"},
                             {4, "effect_smock"},
                             {5, "effect_freeze"},
                             {6, "effect_freeze_break"},
                             {7, "drop_item"},
                             {8, "item_text"},
                             {9, "main_character_weapon"},
                             {10, "fireball_yellow"},
                             {11, "eff_boss"},
                             {12, "fireball_blue"},
                             {13, "fireball_freeze"},
                             {14, "fireball_boss"},
                             {15, "effect_explosion_Freeze"},
                             {16, "effect_explosion_Blue"},
                             {17, "effect_explosion_Boss"}});
    // Up to 13 the suffix is one more than the number: weapon_2 is 1 and weapon_14 is 13. The
    // soldier weapons fill 15 to 21, with one fireball before them at 14 and three after them from
    // 22, so neither group can be extended in place without renumbering what follows.
    ExpectNumbered<E::WEAPON>(
        {{0, "weapon_defaul"},     {1, "weapon_2"},          {2, "weapon_3"},          {3, "weapon_4"},
         {4, "weapon_5"},          {5, "weapon_6"},          {6, "weapon_7"},          {7, "weapon_8"},
         {8, "weapon_9"},          {9, "weapon_10"},         {10, "weapon_11"},        {11, "weapon_12"},
         {12, "weapon_13"},        {13, "weapon_14"},        {14, "fireball_yellow"},  {15, "soldier_weapon_1"},
         {16, "soldier_weapon_2"}, {17, "soldier_weapon_3"}, {18, "soldier_weapon_4"}, {19, "soldier_weapon_5"},
         {20, "soldier_weapon_6"}, {21, "soldier_weapon_7"}, {22, "fireball_blue"},    {23, "fireball_freeze"},
         {24, "fireball_boss"}});
}

TEST(EnumNames, ItemKindsStartWithNoneAndCountUp) {
    // The lambda is generic because each enumeration has its own table type. The count leaves out
    // "none": shields pass 8, so the table must have 9 rows, with "shield_8" in row 8.
    const auto check = [](auto table, const char* prefix, int count) {
        ASSERT_EQ(static_cast<int>(table.size()), count + 1);
        EXPECT_EQ(table[0].name, "none");
        EXPECT_EQ(ToInt(table[0].value), 0);
        for (int i = 1; i <= count; ++i) {
            EXPECT_EQ(ToInt(table[static_cast<std::size_t>(i)].value), i);
            EXPECT_EQ(table[static_cast<std::size_t>(i)].name, std::string(prefix) + std::to_string(i));
        }
    };
    check(EnumTable<E::SHIELD>(), "shield_", 8);
    check(EnumTable<E::HAT>(), "hat_", 8);
    check(EnumTable<E::ARMOR>(), "armor_", 6);
}

TEST(EnumNames, ScoresAreThePointsThemselves) {
    // The enumerator's number is used directly as points, so sums need no lookup. Just the total
    // of the four hits is fixed here; a change that moves points between them and keeps 200 would
    // pass.
    EXPECT_EQ(ToInt(E::SCORE::hit_hat) + ToInt(E::SCORE::hit_shield) + ToInt(E::SCORE::hit_weapon) +
                  ToInt(E::SCORE::hit_fireball),
              200);
    EXPECT_EQ(ToInt(E::SCORE::headshot), 1000);
    EXPECT_EQ(ToInt(E::SCORE::kill_enemy), 300);
    EXPECT_EQ(ToInt(E::SCORE::hit_body), 200);
    // Names that share a number all read back to it; the number's name is the first declared.
    EXPECT_EQ(FromName<E::SCORE>("hit_fireball"), E::SCORE::hit_weapon);
    // hit_shield has the same number as hit_weapon, and a number can give back one name.
    // Reordering the enumerators that share a number would therefore change the name written for
    // all of them.
    EXPECT_EQ(ToName(E::SCORE::hit_shield), "hit_weapon");
}

TEST(EnumNames, UnknownNamesAndNumbersGiveNothing) {
    // Near misses must not match: the first weapon is called "weapon_defaul", so there is no
    // "weapon_1", and neither different case nor a leading space is forgiven.
    EXPECT_FALSE(FromName<E::WEAPON>("weapon_1"));
    EXPECT_FALSE(FromName<E::WEAPON>("Weapon_Defaul"));
    EXPECT_FALSE(FromName<E::SUPPORT>(""));
    EXPECT_FALSE(FromName<E::HAT>(" hat_1"));
    // 25 is one past the last weapon, fireball_boss at 24, and -1 lies below "none". Both give an
    // empty name instead of a neighbour's.
    EXPECT_EQ(ToName(static_cast<E::WEAPON>(25)), "");
    EXPECT_EQ(ToName(static_cast<E::ARMOR>(-1)), "");
}

TEST(GameManager, StatusIsStoredAsGivenAndComparedOnly) {
    GameManager manager;
    EXPECT_TRUE(manager.IsCurrent(GameManager::GAME_STATUS::loading));
    // Victory is set straight from loading, set again, and then left for playing. All three are
    // accepted, so the manager enforces no order of states.
    manager.SetStatus(GameManager::GAME_STATUS::victory);
    EXPECT_TRUE(manager.IsCurrent(GameManager::GAME_STATUS::victory));
    EXPECT_FALSE(manager.IsCurrent(GameManager::GAME_STATUS::playing));
    manager.SetStatus(GameManager::GAME_STATUS::victory);
    EXPECT_TRUE(manager.IsCurrent(GameManager::GAME_STATUS::victory));
    manager.SetStatus(GameManager::GAME_STATUS::playing);
    EXPECT_EQ(manager.CURRENT_GAME_STATUS, GameManager::GAME_STATUS::playing);
}

}  // namespace
}  // namespace game
