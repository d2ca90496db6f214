// The shopping between battles with earned gear, on the real catalogue: what the coins buy and in which order,
// that nothing is bought beyond them, above the player's level or outside the shop, and that the purchases are
// worn and saved.

#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/GearShop.hpp"
#include "foundation/ArmorData.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/WeaponData.hpp"
#include "tests/foundation/GameFixture.hpp"

namespace game::testing {
namespace {

class GearShopTest : public ::testing::Test {
  protected:
    GearShopTest() {
        world.AddDataManager();
        world.AddWeaponManager();
        // A new player as the first battle leaves it: the starting supports given.
        for (const TheWeaponManager::Support& support : Catalogue().LIST_SUPPORT()) support.Init();
    }
    ThePlayerData& Record() { return world.Record(); }
    static const TheWeaponManager& Catalogue() { return *TheWeaponManager::Instance; }
    static const WeaponData& Wielded() {
        const auto& list = Catalogue().LIST_WEAPON();
        return *std::find_if(list.begin(), list.end(), [](const WeaponData& w) { return w.IS_CURRENT(); });
    }
    GameWorld world;
};

TEST_F(GearShopTest, NoCoinsBuyNothing) {
    Record().iCoin = 0;
    const ThePlayerData before = Record();
    EXPECT_TRUE(autoplay::GearShop::Shop().empty());
    EXPECT_EQ(Record(), before);
}

TEST_F(GearShopTest, ARichPlayerWearsTheStrongestItemsItMayBuyAndStocksSupports) {
    Record().CURRENT_LEVEL(1000);
    Record().iCoin = 100000000;
    const int coins = Record().iCoin;
    const std::vector<std::string> bought = autoplay::GearShop::Shop();
    ASSERT_FALSE(bought.empty());
    int spent = 0;
    for (const WeaponData& w : Catalogue().LIST_WEAPON()) {
        EXPECT_LE(w.DAMAGE_FOR_CHARACTER(), Wielded().DAMAGE_FOR_CHARACTER()) << w.name << " is stronger";
    }
    spent += Wielded().PRICE();
    const auto wornBest = [&](const auto& list, auto strength) {
        const auto* worn = &*std::find_if(list.begin(), list.end(), [](const auto& item) { return item.IS_CURRENT(); });
        for (const auto& item : list) EXPECT_LE(strength(item), strength(*worn));
        spent += worn->PRICE();
    };
    wornBest(Catalogue().LIST_ARRMO(), [](const ArmorData& a) { return a.iConfig_HP; });
    wornBest(Catalogue().LIST_HAT(), [](const HatData& h) { return h.iConfig_Headshot; });
    wornBest(Catalogue().LIST_SHIELD(), [](const ShieldData& s) { return s.iConfig_BaseDefense; });
    for (const TheWeaponManager::Support& support : Catalogue().LIST_SUPPORT()) {
        const SupportData& item = *support._supportData;
        EXPECT_GE(item.GetCurrentValue(), autoplay::GearShop::kSupportStock);
        const int boughtUnits = static_cast<int>(std::count(bought.begin(), bought.end(), ToName(item.eSupport)));
        spent += boughtUnits * item.iPrice;
    }
    EXPECT_EQ(Record().iCoin, coins - spent);
    // What it wears is in the save file, not only in memory.
    const ThePlayerData worn = Record();
    EXPECT_EQ(worn.WEAPON_IN_USE, Wielded().eWeapon);
    const std::optional<ThePlayerData> saved = TheDataManager::Instance->DeserialzerPlayerData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, worn);
}

TEST_F(GearShopTest, TheKindFurthestBehindGetsTheStrongestUpgradeItsCoinsPayFor) {
    // A new player has no armor and no hat; the armor comes first, and the coins buy the better of the two the
    // shop offers at this price rather than the cheapest, leaving too little for a hat.
    Record().CURRENT_LEVEL(30);
    const ArmorData& second = *Catalogue().GetArmor(TheEnumManager::ARMOR::armor_2);
    const HatData& firstHat = *Catalogue().GetHat(TheEnumManager::HAT::hat_1);
    Record().iCoin = second.PRICE() + firstHat.PRICE() - 1;
    EXPECT_EQ(autoplay::GearShop::Shop(), std::vector<std::string>{"armor_2"});
    EXPECT_TRUE(second.IS_CURRENT());
    EXPECT_EQ(Record().iCoin, firstHat.PRICE() - 1);
}

TEST_F(GearShopTest, CoinsWaitForTheKindFurthestBehindWhileOthersCouldBeBought) {
    Record().CURRENT_LEVEL(30);
    const auto own = [](const auto* item) {
        item->ACTIVED(true);
        item->IS_CURRENT(true);
    };
    own(Catalogue().GetWeapon(TheEnumManager::WEAPON::weapon_4));
    own(Catalogue().GetArmor(TheEnumManager::ARMOR::armor_2));
    own(Catalogue().GetHat(TheEnumManager::HAT::hat_2));
    // The first shield is now the oldest thing worn; a better weapon and hat are in reach, the next shield not.
    const ShieldData& nextShield = *Catalogue().GetShield(TheEnumManager::SHIELD::shield_2);
    Record().iCoin = nextShield.PRICE() - 1;
    ASSERT_GT(Record().iCoin, Catalogue().GetWeapon(TheEnumManager::WEAPON::weapon_5)->PRICE());
    EXPECT_TRUE(autoplay::GearShop::Shop().empty());
    EXPECT_EQ(Record().iCoin, nextShield.PRICE() - 1) << "saved, supports included";
    Record().iCoin = nextShield.PRICE();
    EXPECT_EQ(autoplay::GearShop::Shop(), std::vector<std::string>{"shield_2"});
    EXPECT_TRUE(nextShield.IS_CURRENT());
}

TEST_F(GearShopTest, OnlyWhatTheShopOffersThePlayerIsBought) {
    // The catalogue also holds the soldiers' axes and the fireballs, which no shop row sells.
    Record().CURRENT_LEVEL(1000);
    Record().iCoin = 100000000;
    autoplay::GearShop::Shop();
    const CharacterData& player = *Catalogue().GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character);
    for (const WeaponData& w : Catalogue().LIST_WEAPON()) {
        const bool offered = std::find(player._LIST_CONFIG_WEAPON.begin(), player._LIST_CONFIG_WEAPON.end(),
                                       w.eWeapon) != player._LIST_CONFIG_WEAPON.end();
        if (!offered) EXPECT_FALSE(w.ACTIVED()) << w.name;
    }
}

TEST_F(GearShopTest, SupportsWaitWhileTheCoinsAreNeededForAnUpgrade) {
    Record().CURRENT_LEVEL(1000);
    for (const TheWeaponManager::Support& support : Catalogue().LIST_SUPPORT()) support._supportData->SetValue(0);
    // Everything owned but the strongest weapon, and a coin short of it: enough for any support, but kept.
    const auto ownAll = [](const auto& list) {
        for (const auto& item : list) item.ACTIVED(true);
    };
    ownAll(Catalogue().LIST_ARRMO());
    ownAll(Catalogue().LIST_HAT());
    ownAll(Catalogue().LIST_SHIELD());
    const auto& weapons = Catalogue().LIST_WEAPON();
    const WeaponData& strongest = *std::max_element(weapons.begin(), weapons.end(), [](const auto& a, const auto& b) {
        return a.DAMAGE_FOR_CHARACTER() < b.DAMAGE_FOR_CHARACTER();
    });
    for (const WeaponData& w : weapons) w.ACTIVED(&w != &strongest);
    Record().iCoin = strongest.PRICE() - 1;
    ASSERT_GT(Record().iCoin, 300) << "the test needs a weapon dearer than any support";
    const std::vector<std::string> bought = autoplay::GearShop::Shop();
    EXPECT_TRUE(bought.empty()) << bought.front();
    EXPECT_EQ(Record().iCoin, strongest.PRICE() - 1);
    // With the weapon in hand, the coins left go to supports.
    Record().iCoin = strongest.PRICE() + 10000;
    EXPECT_FALSE(autoplay::GearShop::Shop().empty());
    EXPECT_TRUE(strongest.IS_CURRENT());
    for (const TheWeaponManager::Support& support : Catalogue().LIST_SUPPORT())
        EXPECT_EQ(support._supportData->GetCurrentValue(), autoplay::GearShop::kSupportStock);
}

TEST_F(GearShopTest, NothingAboveThePlayersLevelIsBought) {
    Record().iCoin = 100000000;
    autoplay::GearShop::Shop();
    for (const WeaponData& w : Catalogue().LIST_WEAPON()) {
        if (w.ACTIVED() && w.eWeapon != TheEnumManager::WEAPON::weapon_defaul)
            EXPECT_LE(w.LEVEL_UNLOCK(), Record().CURRENT_LEVEL_TO_UNLOCK_ITEM()) << w.name;
    }
    for (const ArmorData& a : Catalogue().LIST_ARRMO()) {
        if (a.ACTIVED()) EXPECT_LE(a.LEVEL_UNLOCK(), Record().CURRENT_LEVEL_TO_UNLOCK_ITEM());
    }
}

}  // namespace
}  // namespace game::testing
