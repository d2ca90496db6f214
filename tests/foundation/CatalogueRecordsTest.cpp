// The derived properties of the catalogue records and the equipment search, on a live player record.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Random.hpp"
#include "foundation/AssetLookup.hpp"
#include "tests/foundation/CatalogueJson.hpp"
#include "tests/foundation/GameFixture.hpp"

namespace game {
namespace {

using nlohmann::json;
using E = TheEnumManager;
using GAME_MODE = E::GAME_MODE;
using STRONG = E::KIND_OF_ITEM_STRONG;

// Runs the records against a live world. Many of their properties are computed on each call from
// the player record, such as the level, the game mode or the item in use, so tests change the
// record first and read the property afterwards.
class Records : public ::testing::Test {
  protected:
    void SetUp() override {
        data = &world.AddDataManager();
        weapons = &world.AddWeaponManager();
    }
    // Returns a reference, so a test that assigns through it changes the live record without going
    // through a setter or a save.
    ThePlayerData& record() { return data->THE_DATA_PLAYER; }
    // Counts saves by their log line, so the text must match the logged message letter for letter.
    // The tests compare with an earlier count and do not assume that the log starts without saves.
    int Saves() const { return world.log.Count("SERIALZER: SAVE DONE!!!!"); }

    testing::GameWorld world;
    TheDataManager* data = nullptr;
    TheWeaponManager* weapons = nullptr;
};

TEST_F(Records, ANewPlayerOwnsAndWearsTheDefaultWeaponAndTheFirstShield) {
    EXPECT_TRUE(weapons->GetWeapon(E::WEAPON::weapon_defaul)->ACTIVED());
    EXPECT_TRUE(weapons->GetShield(E::SHIELD::shield_1)->ACTIVED());
    EXPECT_FALSE(weapons->GetWeapon(E::WEAPON::weapon_2)->ACTIVED());
    EXPECT_FALSE(weapons->GetHat(E::HAT::hat_1)->ACTIVED());
    EXPECT_FALSE(weapons->GetArmor(E::ARMOR::armor_1)->ACTIVED());
    EXPECT_TRUE(weapons->GetWeapon(E::WEAPON::weapon_defaul)->IS_CURRENT());
    EXPECT_TRUE(weapons->GetShield(E::SHIELD::shield_1)->IS_CURRENT());
    EXPECT_FALSE(weapons->GetHat(E::HAT::hat_1)->IS_CURRENT());
    // The always-owned items stay owned whatever their list entries say.
    record().SetItemActive(E::WEAPON::weapon_defaul, false);
    // The default weapon ignores its stored flag, so clearing that flag cannot leave the player
    // without a weapon.
    EXPECT_TRUE(weapons->GetWeapon(E::WEAPON::weapon_defaul)->ACTIVED());
}

TEST_F(Records, OwnershipChangesAreWrittenToTheRecordAndSaved) {
    const int before = Saves();
    weapons->GetHat(E::HAT::hat_3)->ACTIVED(true);
    weapons->GetArmor(E::ARMOR::armor_2)->ACTIVED(true);
    weapons->GetWeapon(E::WEAPON::weapon_4)->ACTIVED(true);
    weapons->GetShield(E::SHIELD::shield_5)->ACTIVED(true);
    // Four changes must give four saves: each ownership setter saves once, by itself.
    EXPECT_EQ(Saves(), before + 4);
    EXPECT_TRUE(record().IsItemActived(E::HAT::hat_3));
    EXPECT_TRUE(record().IsItemActived(E::ARMOR::armor_2));
    EXPECT_TRUE(record().IsItemActived(E::WEAPON::weapon_4));
    EXPECT_TRUE(record().IsItemActived(E::SHIELD::shield_5));
    weapons->GetHat(E::HAT::hat_3)->ACTIVED(false);
    EXPECT_FALSE(weapons->GetHat(E::HAT::hat_3)->ACTIVED());
}

TEST_F(Records, EquippingAndTakingOff) {
    const WeaponData* weapon = weapons->GetWeapon(E::WEAPON::weapon_6);
    const HatData* hat = weapons->GetHat(E::HAT::hat_2);
    const ShieldData* shield = weapons->GetShield(E::SHIELD::shield_3);
    const ArmorData* armor = weapons->GetArmor(E::ARMOR::armor_4);
    int saves = Saves();

    weapon->IS_CURRENT(true);
    EXPECT_EQ(record().WEAPON_IN_USE, E::WEAPON::weapon_6);
    // Raises the expected count and compares in one step, so the variable stays in line with the
    // log for the checks that follow.
    EXPECT_EQ(Saves(), ++saves);
    weapon->IS_CURRENT(false);  // a weapon is always equipped
    EXPECT_EQ(record().WEAPON_IN_USE, E::WEAPON::weapon_6);
    // The refused change must not save either.
    EXPECT_EQ(Saves(), saves);

    hat->IS_CURRENT(true);
    shield->IS_CURRENT(true);
    armor->IS_CURRENT(true);
    EXPECT_EQ(record().HAT_N_USE, E::HAT::hat_2);
    EXPECT_EQ(record().SHIELD_IN_USE, E::SHIELD::shield_3);
    EXPECT_EQ(record().CURRENT_ARMOR, E::ARMOR::armor_4);
    // Only one shield is in use at a time, so equipping the third has replaced the first without a
    // separate call to take it off.
    EXPECT_FALSE(weapons->GetShield(E::SHIELD::shield_1)->IS_CURRENT());
    hat->IS_CURRENT(false);
    shield->IS_CURRENT(false);
    armor->IS_CURRENT(false);
    EXPECT_EQ(record().HAT_N_USE, E::HAT::none);
    EXPECT_EQ(record().SHIELD_IN_USE, E::SHIELD::none);
    EXPECT_EQ(record().CURRENT_ARMOR, E::ARMOR::none);
    // Three items put on and three taken off make six saves.
    EXPECT_EQ(Saves(), saves + 6);
}

// Records with chosen numbers, built from the content catalogue.
std::shared_ptr<const Catalogue> CatalogueWith(const std::function<void(json&)>& patch) {
    auto result = testing::ParsePatched(patch);
    // This cannot be an ASSERT, which returns without a value and so needs a void function. After
    // a failure the callers may get a null catalogue, so a patch has to leave the document valid.
    EXPECT_TRUE(result.errors.empty());
    return result.catalogue;
}

TEST_F(Records, WeaponDamageAndPrice) {
    // The patched catalogue is never registered with the weapon manager. That is enough here,
    // because damage needs the record's own base value and the level and mode from the player
    // record.
    const auto catalogue = CatalogueWith([](json& d) { d["weapons"][5]["iBaseDamage"] = 10; });
    const WeaponData& weapon = catalogue->weapons[5];
    EXPECT_EQ(weapon.DAMAGE_FOR_CHARACTER(), 10);
    EXPECT_EQ(weapon.PRICE(), 180);
    struct Case {
        int level;
        GAME_MODE mode;
        int enemy;
    };
    // With a base damage of 10, the campaign numbers fit 10 + 1.8 * level cut to a whole number:
    // level 1 gives 11.8, so 11, and level 5 gives 19. Nightmare doubles that, so level 50 gives 2
    // * 100 = 200.
    const Case cases[] = {{5, GAME_MODE::campain, 19},
                          {5, GAME_MODE::nightmare, 38},
                          {1, GAME_MODE::campain, 11},
                          {10, GAME_MODE::campain, 28},
                          {50, GAME_MODE::nightmare, 200}};
    for (const Case& c : cases) {
        record().eGAME_MODE = c.mode;
        record().CURRENT_LEVEL(c.level);
        EXPECT_EQ(weapon.DAMAGE_FOR_ENEMY(), c.enemy) << c.level;
        // A boss weapon does three times the damage already cut to a whole number: at level 1 that
        // is 3 * 11 = 33, not 35 from 3 * 11.8.
        EXPECT_EQ(weapon.DAMAGE_FOR_BOSS(), 3 * c.enemy) << c.level;
    }
}

TEST_F(Records, PricesPerKind) {
    const auto catalogue = CatalogueWith([](json& d) {
        d["hats"][0]["iConfig_Headshot"] = 1;
        d["shields"][0]["iConfig_BaseDefense"] = 3;
        d["armors"][0]["iConfig_HP"] = 25;
        d["armors"][1]["iConfig_HP"] = 1;
    });
    EXPECT_EQ(catalogue->hats[0].PRICE(), 195);
    EXPECT_EQ(catalogue->shields[0].PRICE(), 675);
    // Two armor values are used to pin down the rounding. Both fit 4.5 per point cut to a whole
    // number: 25 gives 112.5, so 112, and 1 gives 4.5, so 4.
    EXPECT_EQ(catalogue->armors[0].PRICE(), 112);
    EXPECT_EQ(catalogue->armors[1].PRICE(), 4);
}

TEST_F(Records, UnlockLevelsComeFromTheItemsOwnNumber) {
    // The default weapon needs no level at all. The other kinds each have their own progression,
    // so equal item numbers do not mean equal unlock levels.
    EXPECT_EQ(weapons->GetWeapon(E::WEAPON::weapon_defaul)->LEVEL_UNLOCK(), 0);
    EXPECT_EQ(weapons->GetWeapon(E::WEAPON::weapon_2)->LEVEL_UNLOCK(), 5);
    EXPECT_EQ(weapons->GetHat(E::HAT::hat_5)->LEVEL_UNLOCK(), 53);
    EXPECT_EQ(weapons->GetShield(E::SHIELD::shield_8)->LEVEL_UNLOCK(), 136);
    EXPECT_EQ(weapons->GetArmor(E::ARMOR::armor_6)->LEVEL_UNLOCK(), 152);
    EXPECT_TRUE(weapons->GetWeapon(E::WEAPON::weapon_14)->UNLOCK());
    EXPECT_TRUE(weapons->GetArmor(E::ARMOR::armor_6)->UNLOCK());
}

TEST_F(Records, CharacterHitPoints) {
    const auto catalogue = CatalogueWith([](json& d) {
        d["characters"][2]["iBaseHp"] = 180;  // the archer
        d["characters"][0]["iBaseHp"] = 100;  // the player
    });
    const CharacterData& enemy = catalogue->characters[2];
    const CharacterData& player = catalogue->characters[0];
    struct Case {
        int level;
        GAME_MODE mode;
        int hp;
        int bossHp;
    };
    // The rows lie on both sides of each step in the boss factor: 10 up to level 20, 15 up to 50,
    // 20 up to 80 and 30 from 81. With a base of 180, campaign hit points fit 180 + 2.25 * level,
    // cut to a whole number and held at 200: level 1 gives 182, level 8 gives 198. Nightmare
    // doubles after that limit, so level 20 gives 400.
    const Case cases[] = {{20, GAME_MODE::campain, 200, 2000}, {20, GAME_MODE::nightmare, 400, 4000},
                          {21, GAME_MODE::campain, 200, 3000}, {50, GAME_MODE::campain, 200, 3000},
                          {51, GAME_MODE::campain, 200, 4000}, {80, GAME_MODE::campain, 200, 4000},
                          {81, GAME_MODE::campain, 200, 6000}, {1, GAME_MODE::campain, 182, 1820},
                          {8, GAME_MODE::campain, 198, 1980},  {1, GAME_MODE::nightmare, 364, 3640}};
    for (const Case& c : cases) {
        EXPECT_EQ(enemy.BaseHpAt(c.level, c.mode), c.hp) << c.level;
        EXPECT_EQ(enemy.BaseHpBossAt(c.level, c.mode), c.bossHp) << c.level;
        // The player's hit points follow neither level nor mode.
        EXPECT_EQ(player.BaseHpAt(c.level, c.mode), 100) << c.level;
    }
    // The properties without arguments take the level and mode from the live record. The results
    // match the first row above, which is the campaign one.
    record().iCampaint_CurrentLevel = 20;
    EXPECT_EQ(enemy.BASE_HP(), 200);
    EXPECT_EQ(enemy.BASE_HP_BOSS(), 2000);
}

TEST_F(Records, AttackInterval) {
    // Each pair of levels sits on the two sides of a step: 4 and 5, 9 and 10, 29 and 30. The first
    // and last rows show that the interval stays at 7 seconds below the steps and at 4 above them.
    const std::pair<int, float> cases[] = {{1, 7.0f},  {4, 7.0f},  {5, 6.0f},  {9, 6.0f},
                                           {10, 5.0f}, {29, 5.0f}, {30, 4.0f}, {200, 4.0f}};
    for (const auto& [level, seconds] : cases) EXPECT_FLOAT_EQ(CharacterData::AttackIntervalAt(level), seconds);
    // Level 12 lies between the steps at 10 and 30, so the live property must give 5 seconds.
    record().iCampaint_CurrentLevel = 12;
    EXPECT_FLOAT_EQ(weapons->GetCharacterData(E::KIND_OF_CHARACTER::enemy_archer)->GetAttackSpeed(), 5.0f);
}

TEST_F(Records, CurvedFlightSpeed) {
    const WeaponData* arrow = weapons->GetWeapon(E::WEAPON::weapon_3);
    const WeaponData* fireball = weapons->GetWeapon(E::WEAPON::fireball_blue);
    // The factors fit 9 / distance held between 0.4 and 1: a distance of 18 gives 0.5 and 22.5
    // gives 0.4, while 40 would give 0.225 and is raised to 0.4. A fireball flies at a fifth of
    // the arrow's factor.
    const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {9.0f, 1.0f}, {18.0f, 0.5f}, {22.5f, 0.4f}, {40.0f, 0.4f}};
    for (const auto& [distance, factor] : cases) {
        EXPECT_FLOAT_EQ(arrow->GetSpeed(distance), factor) << distance;
        EXPECT_FLOAT_EQ(fireball->GetSpeed(distance), factor * 0.2f) << distance;
    }
}

TEST_F(Records, TemplatesResolveThroughTheLookup) {
    std::vector<std::string> asked;
    // The resolver is set on the class, not on an object, so it would outlive this test. It also
    // captures a local vector by reference, which is why it has to be removed again before the
    // test ends.
    AssetLookup::SetPrefabResolver([&](std::string_view name) {
        asked.emplace_back(name);
        return engine::Prefab(std::string(name), [](engine::GameObject&) {});
    });
    const auto catalogue = CatalogueWith([](json& d) {
        d["characters"][2]["LIST_PREFAB"] = {"archer_a", "archer_b"};
        d["characters"][3]["LIST_PREFAB"] = {"soldier_a"};
    });
    EXPECT_EQ(catalogue->characters[3].GetPrefab().name(), "soldier_a");
    std::set<std::string> archers;
    // The fixed seed makes the 40 draws repeatable. With an even choice between two templates,
    // missing one of them in 40 draws would be a chance of about 1 in 2 to the power of 39.
    engine::Random::InitState(3);
    for (int i = 0; i < 40; ++i) archers.insert(catalogue->characters[2].GetPrefab().name());
    EXPECT_EQ(archers, (std::set<std::string>{"archer_a", "archer_b"}));
    AssetLookup::SetPrefabResolver(nullptr);
    // Without a resolver a template name gives an empty prefab, which tests as false, and not an
    // error.
    EXPECT_FALSE(catalogue->characters[3].GetPrefab());
}

TEST_F(Records, EnemyEquipmentStrengthByRollAndLevel) {
    struct Case {
        int roll;
        int level;
        STRONG weapon;
        // An empty outfit means that the enemy wears none of that kind. A weapon strength has no
        // such case, because an enemy is always armed.
        std::optional<STRONG> outfit;
    };
    // Rows come mostly in pairs around a threshold. Strong weapons come from high rolls, while
    // outfits come from low ones. At level 20, an outfit is weak at roll 40, medium at 41, strong
    // at 55 and absent at 56, while the weapon is still weak at 80, medium at 81 and strong at 96.
    // Higher levels move these limits.
    const Case cases[] = {
        {100, 5, STRONG::weak, std::nullopt},      {10, 5, STRONG::weak, STRONG::weak},
        {11, 5, STRONG::weak, std::nullopt},       {90, 6, STRONG::weak, std::nullopt},
        {91, 10, STRONG::medium, std::nullopt},    {20, 10, STRONG::weak, STRONG::medium},
        {21, 10, STRONG::weak, std::nullopt},      {80, 11, STRONG::weak, std::nullopt},
        {81, 20, STRONG::medium, std::nullopt},    {96, 20, STRONG::strong, std::nullopt},
        {55, 20, STRONG::weak, STRONG::strong},    {56, 20, STRONG::weak, std::nullopt},
        {40, 20, STRONG::weak, STRONG::weak},      {41, 20, STRONG::weak, STRONG::medium},
        {70, 40, STRONG::weak, std::nullopt},      {91, 21, STRONG::strong, std::nullopt},
        {65, 40, STRONG::weak, STRONG::strong},    {40, 80, STRONG::weak, STRONG::weak},
        {71, 41, STRONG::strong, STRONG::strong},  {75, 80, STRONG::strong, STRONG::strong},
        {76, 80, STRONG::strong, std::nullopt},    {30, 81, STRONG::weak, STRONG::weak},
        {80, 100, STRONG::medium, STRONG::strong}, {81, 100, STRONG::strong, std::nullopt},
        {20, 101, STRONG::weak, STRONG::weak},     {51, 101, STRONG::strong, STRONG::medium},
        {71, 500, STRONG::strong, STRONG::strong}, {81, 500, STRONG::strong, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll) + " level " + std::to_string(c.level));
        // Both functions take the roll as an argument, so the table can test exact limits without
        // the random generator.
        EXPECT_EQ(CharacterData::WeaponStrengthForRoll(c.roll, c.level), c.weapon);
        EXPECT_EQ(CharacterData::OutfitStrengthForRoll(c.roll, c.level), c.outfit);
    }
}

TEST_F(Records, StrengthSearchFindsTheClassOrFallsBack) {
    const auto catalogue = CatalogueWith([](json& d) {
        // The soldier carries weak weapons only and one medium hat; it has no shield list.
        d["characters"][3]["_LIST_CONFIG_WEAPON"] = {"soldier_weapon_2", "soldier_weapon_1", "soldier_weapon_3"};
        // Only hat_4 is medium here and no hat is strong, so one list serves both the search that
        // finds an item and the one that finds none.
        d["characters"][3]["LIST_CONFIG_HAT"] = {"hat_1", "hat_4"};
        d["characters"][3]["LIST_CONFIG_SHIELD"] = json::array();
    });
    // The search looks the candidates up in the registered catalogue.
    engine::Destroy(&weapons->gameObject());
    // Destruction takes effect during a frame, not at the call. Without this step the old manager
    // would still be registered, and the check below makes sure that it is gone before the patched
    // catalogue takes its place. The fixture's weapons pointer is stale from here on, so the test
    // works through the catalogue instead.
    world.runtime.StepFrames(1);
    ASSERT_EQ(TheWeaponManager::Instance, nullptr);
    world.AddWeaponManager(catalogue);
    const CharacterData& soldier = catalogue->characters[3];
    engine::Random::InitState(11);
    std::map<E::WEAPON, int> weak;
    for (int i = 0; i < 300; ++i) {
        // The map creates a count of zero for a weapon seen for the first time, so its final size
        // is the number of different weapons drawn.
        ++weak[soldier.FindWeapon(STRONG::weak)];
        // The list deliberately starts with soldier_weapon_2, so a fallback to the lowest
        // enumeration value would be told apart from a fallback to the first entry.
        ASSERT_EQ(soldier.FindWeapon(STRONG::strong), E::WEAPON::soldier_weapon_2);  // the list's first entry
        ASSERT_EQ(soldier.FindHat(STRONG::medium), E::HAT::hat_4);
        // Outfits fall back to none, unlike weapons. An empty list, as for the shields below,
        // gives the same result as a list without the wanted class.
        ASSERT_EQ(soldier.FindHat(STRONG::strong), E::HAT::none);
        ASSERT_EQ(soldier.FindShield(STRONG::weak), E::SHIELD::none);
    }
    EXPECT_EQ(weak.size(), 3u);  // every weak candidate can be drawn
}

TEST_F(Records, AtLevelFiveEnemiesCarryWeakWeaponsAndRarelyAHat) {
    record().iCampaint_CurrentLevel = 5;
    const CharacterData& archer = *weapons->GetCharacterData(E::KIND_OF_CHARACTER::enemy_archer);
    engine::Random::InitState(5);
    int hats = 0;
    // A multiple of 101 keeps the expected count whole: 4040 / 101 = 40, and 40 * 11 = 440.
    constexpr int kDraws = 4040;
    for (int i = 0; i < kDraws; ++i) {
        const WeaponData* weapon = archer.GetWeapon();
        ASSERT_NE(weapon, nullptr);
        ASSERT_EQ(weapon->eStrong, STRONG::weak);
        // At level 5 the rolls from 0 to 10 give a weak hat and higher ones give none, which
        // arrives here as a null pointer.
        if (const HatData* hat = archer.GetHat()) {
            ASSERT_EQ(hat->eStrong, STRONG::weak);
            ++hats;
        }
        // The enemies' armor lists are empty, so no roll can give an archer armor.
        ASSERT_EQ(archer.GetArrmor(), nullptr);
    }
    // 11 chances in 101: 440 expected; the window is about five standard deviations wide.
    EXPECT_GT(hats, 340);
    EXPECT_LT(hats, 540);
}

TEST_F(Records, ThePlayerWearsWhatTheRecordSays) {
    const CharacterData& player = *weapons->GetCharacterData(E::KIND_OF_CHARACTER::character);
    EXPECT_EQ(player.GetWeapon()->eWeapon, E::WEAPON::weapon_defaul);
    EXPECT_EQ(player.GetShield()->eShield, E::SHIELD::shield_1);
    // An equipment slot set to none gives a null pointer, so callers have to test for it before
    // they read the item.
    EXPECT_EQ(player.GetHat(), nullptr);
    EXPECT_EQ(player.GetArrmor(), nullptr);
    // The getters read the record when called, so direct assignments show up at once, with no save
    // or refresh in between.
    record().HAT_N_USE = E::HAT::hat_7;
    record().CURRENT_ARMOR = E::ARMOR::armor_3;
    record().SHIELD_IN_USE = E::SHIELD::none;
    EXPECT_EQ(player.GetHat()->eHat, E::HAT::hat_7);
    EXPECT_EQ(player.GetArrmor()->eArmor, E::ARMOR::armor_3);
    EXPECT_EQ(player.GetShield(), nullptr);
    // Naming a weapon bypasses the record: the player still has the default weapon in use, yet
    // gets the record of the one asked for.
    EXPECT_EQ(player.GetWeapon(E::WEAPON::fireball_boss)->eKindOfArrow, E::KIND_OF_ARROW::fireball);
}

TEST_F(Records, SupportCountsLiveInThePlayerRecord) {
    const SupportData& freeze = *weapons->GetSupport(E::SUPPORT::freeze)->_supportData;
    // With the list emptied, the count must read as 0 and not fail on the missing entry.
    record().LIST_SUPPORT.clear();
    EXPECT_EQ(freeze.GetCurrentValue(), 0);
    const int saves = Saves();
    // Setting a value creates the entry that was missing and saves once.
    freeze.SetValue(3);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(freeze.GetCurrentValue(), 3);
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(record().GetSupport(E::SUPPORT::freeze), nullptr);
    EXPECT_EQ(record().GetSupport(E::SUPPORT::freeze)->iValue, 3);
}

}  // namespace
}  // namespace game
