/*
 * Covers the weapon manager's three duties: being the one registered instance, filling in missing
 * support counts when it starts, and finding catalogue records by their enumerator. Each test
 * builds its own GameWorld, and adding a manager wakes it at once, while Start waits for the first
 * stepped frame. The seeding test depends on that gap to look at the player record before and
 * after.
 */
#include <gtest/gtest.h>

#include "tests/foundation/GameFixture.hpp"

namespace game {
namespace {

using E = TheEnumManager;

TEST(TheWeaponManager, TheFirstManagerRegistersAndALaterCopyRemovesItself) {
    testing::GameWorld world;
    world.AddDataManager();
    TheWeaponManager& first = world.AddWeaponManager();
    EXPECT_EQ(TheWeaponManager::Instance, &first);
    TheWeaponManager& copy = world.AddWeaponManager();
    engine::GameObject& copyObject = copy.gameObject();
    // The weak reference and the object are taken while the copy is still alive. After the frame
    // the plain references to it are dead, and the Ref alone can be asked whether the object is
    // gone.
    engine::Ref<engine::GameObject> copyRef(&copyObject);
    EXPECT_EQ(TheWeaponManager::Instance, &first);
    EXPECT_TRUE(copyObject.destroyPending());
    world.runtime.StepFrames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(TheWeaponManager::Instance, &first);
    EXPECT_TRUE(first.gameObject().dontDestroyOnLoad());
    // Being kept across scene loads does not protect the object from an explicit Destroy, after
    // which Instance must be null again so that a later manager can register.
    engine::Destroy(&first.gameObject());
    world.runtime.StepFrames(1);
    EXPECT_EQ(TheWeaponManager::Instance, nullptr);
}

TEST(TheWeaponManager, StartGivesEachMissingSupportItsDefaultCountAndSaves) {
    testing::GameWorld world;
    world.AddDataManager();
    ThePlayerData& record = world.Record();
    ASSERT_TRUE(record.LIST_SUPPORT.empty());
    record.SetSupport(E::SUPPORT::freeze, 7);  // an existing count is left alone
    TheWeaponManager& manager = world.AddWeaponManager();
    EXPECT_EQ(record.LIST_SUPPORT.size(), 1u);  // nothing before the manager starts
    // Saves made so far are counted first, so the final check sees just those from Start. One of
    // the four supports already has a count, the other three are added, and each addition saves
    // once: saves + 3.
    const int saves = world.log.Count("SERIALZER: SAVE DONE!!!!");
    world.runtime.StepFrames(1);
    ASSERT_EQ(record.LIST_SUPPORT.size(), 4u);
    for (const auto& support : manager.LIST_SUPPORT()) {
        const auto* entry = record.GetSupport(support._supportData->eSupport);
        // This stops the test before the entry is used, should a support of the catalogue be
        // missing from the record.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->iValue,
                  support._supportData->eSupport == E::SUPPORT::freeze ? 7 : support._supportData->iDefaultValue);
    }
    // Appended in the catalogue's support order after the entry that was there.
    EXPECT_EQ(record.LIST_SUPPORT[0]._support, E::SUPPORT::freeze);
    EXPECT_EQ(record.LIST_SUPPORT[1]._support, E::SUPPORT::supper_arrow);
    EXPECT_EQ(record.LIST_SUPPORT[2]._support, E::SUPPORT::more_hp);
    EXPECT_EQ(record.LIST_SUPPORT[3]._support, E::SUPPORT::shield);
    EXPECT_EQ(world.log.Count("SERIALZER: SAVE DONE!!!!"), saves + 3);
}

TEST(TheWeaponManager, LookupsFindTheFirstRecordOrNone) {
    testing::GameWorld world;
    const TheWeaponManager& manager = world.AddWeaponManager();
    // No frame is stepped, so lookups must work before Start. weapon_7 is number 6 and
    // soldier_weapon_7 is 21, which would expose a mix-up of the two.
    EXPECT_EQ(manager.GetWeapon(E::WEAPON::weapon_7)->eWeapon, E::WEAPON::weapon_7);
    EXPECT_EQ(manager.GetWeapon(E::WEAPON::soldier_weapon_7)->eWeapon, E::WEAPON::soldier_weapon_7);
    EXPECT_EQ(manager.GetHat(E::HAT::hat_8)->eHat, E::HAT::hat_8);
    EXPECT_EQ(manager.GetShield(E::SHIELD::shield_2)->eShield, E::SHIELD::shield_2);
    EXPECT_EQ(manager.GetArmor(E::ARMOR::armor_6)->eArmor, E::ARMOR::armor_6);
    EXPECT_EQ(manager.GetCharacterData(E::KIND_OF_CHARACTER::enemy_soldier)->eKindOfCharacter,
              E::KIND_OF_CHARACTER::enemy_soldier);
    EXPECT_EQ(manager.GetSupport(E::SUPPORT::more_hp)->_supportData->eSupport, E::SUPPORT::more_hp);
    // "none" is a valid enumerator without a record, so callers get a null pointer for an empty
    // slot and must check before using it.
    EXPECT_EQ(manager.GetHat(E::HAT::none), nullptr);
    EXPECT_EQ(manager.GetShield(E::SHIELD::none), nullptr);
    EXPECT_EQ(manager.GetArmor(E::ARMOR::none), nullptr);
    EXPECT_EQ(manager.GetWeapon(static_cast<E::WEAPON>(99)), nullptr);
}

TEST(TheWeaponManager, WithoutAPlayerRecordNothingIsSeeded) {
    testing::GameWorld world;
    world.AddWeaponManager();
    // The save count stays at zero because there is no record to fill in.
    world.runtime.StepFrames(2);  // Start runs without a data manager and must not fail
    EXPECT_EQ(world.log.Count("SERIALZER: SAVE DONE!!!!"), 0);
}

}  // namespace
}  // namespace game
