/*
 * Pins down the player's save record: its starting values, the ownership and support lists, the
 * score and level that follow the game mode, and the daily check-in. Each test builds its own
 * record and reads the public fields beside the methods' answers, so a change that lands in the
 * wrong field is caught. The game mode selects which field the score and level methods touch, and
 * asking for the check-in writes to the record.
 */
#include <gtest/gtest.h>

#include "foundation/TheEventManager.hpp"
#include "persistence/ThePlayerData.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {
namespace {

using E = TheEnumManager;

TEST(ThePlayerData, ANewRecord) {
    const ThePlayerData record;
    EXPECT_EQ(record.eGAME_MODE, E::GAME_MODE::campain);
    EXPECT_FALSE(record.bFirstGame);
    EXPECT_EQ(record.iCampaint_CurrentLevel, 1);
    EXPECT_EQ(record.iNightmare_CurrentLevel, 1);
    EXPECT_EQ(record.iCampaint_HighScore, 0);
    EXPECT_EQ(record.iNightmare_HighScore, 0);
    EXPECT_EQ(record.iCoin, 200);
    // The ownership lists are optional, so a missing list differs from an empty one. A new record
    // has none of them, while LIST_SUPPORT exists from the start and is merely empty.
    EXPECT_FALSE(record.LIST_WEAPON_ACTIVED);
    EXPECT_FALSE(record.LIST_SHIELD_ACTIVED);
    EXPECT_FALSE(record.LIST_HAT_ACTIVED);
    EXPECT_FALSE(record.LIST_ARMOR_ACTIVED);
    EXPECT_EQ(record.WEAPON_IN_USE, E::WEAPON::weapon_defaul);
    EXPECT_EQ(record.SHIELD_IN_USE, E::SHIELD::shield_1);
    EXPECT_EQ(record.HAT_N_USE, E::HAT::none);
    EXPECT_EQ(record.CURRENT_ARMOR, E::ARMOR::none);
    EXPECT_TRUE(record.LIST_SUPPORT.empty());
    // One below the first day, so the first check-in raises it to 0. The zero date that follows is
    // lower than any real one, which is why that check-in is granted at once.
    EXPECT_EQ(record.iCurrentDay, -1);
    EXPECT_EQ(record.iCheckInDay, 0);
    EXPECT_EQ(record.iCheckInMonth, 0);
    EXPECT_EQ(record.iCheckInYear, 0);
    // Nothing is owned through the lists.
    EXPECT_FALSE(record.IsItemActived(E::WEAPON::weapon_defaul));
    EXPECT_FALSE(record.IsItemActived(E::SHIELD::shield_1));
}

TEST(ThePlayerData, SettingOwnershipCreatesTheListAndUpdatesTheFirstEntry) {
    ThePlayerData record;
    record.SetItemActive(E::HAT::hat_3, true);
    ASSERT_TRUE(record.LIST_HAT_ACTIVED);
    ASSERT_EQ(record.LIST_HAT_ACTIVED->size(), 1u);
    EXPECT_TRUE(record.IsItemActived(E::HAT::hat_3));
    EXPECT_FALSE(record.LIST_WEAPON_ACTIVED);  // other kinds are untouched
    record.SetItemActive(E::HAT::hat_3, false);
    EXPECT_EQ(record.LIST_HAT_ACTIVED->size(), 1u);
    EXPECT_FALSE(record.IsItemActived(E::HAT::hat_3));

    // Only the first entry of an item counts and is changed.
    record.LIST_WEAPON_ACTIVED = std::vector<ThePlayerData::WeaponActived>{
        {E::WEAPON::weapon_4, false}, {E::WEAPON::weapon_4, true}, {E::WEAPON::weapon_6, true}};
    EXPECT_FALSE(record.IsItemActived(E::WEAPON::weapon_4));
    record.SetItemActive(E::WEAPON::weapon_4, true);
    EXPECT_TRUE(record.IsItemActived(E::WEAPON::weapon_4));
    // Switching off an item that has no entry still appends one, so the three entries become four
    // and the new one is last.
    record.SetItemActive(E::WEAPON::weapon_9, false);
    EXPECT_EQ(record.LIST_WEAPON_ACTIVED->size(), 4u);
    EXPECT_EQ(record.LIST_WEAPON_ACTIVED->back(), (ThePlayerData::WeaponActived{E::WEAPON::weapon_9, false}));

    record.SetItemActive(E::SHIELD::shield_8, true);
    record.SetItemActive(E::ARMOR::armor_6, true);
    EXPECT_TRUE(record.IsItemActived(E::SHIELD::shield_8));
    EXPECT_TRUE(record.IsItemActived(E::ARMOR::armor_6));
    EXPECT_FALSE(record.IsItemActived(E::ARMOR::armor_5));
}

TEST(ThePlayerData, SupportEntries) {
    ThePlayerData record;
    EXPECT_EQ(record.GetSupport(E::SUPPORT::freeze), nullptr);
    record.SetSupport(E::SUPPORT::freeze, 3);
    ASSERT_NE(record.GetSupport(E::SUPPORT::freeze), nullptr);
    EXPECT_EQ(record.GetSupport(E::SUPPORT::freeze)->iValue, 3);
    record.SetSupport(E::SUPPORT::shield, 0);
    // A second value for freeze replaces the 3 in place: the list keeps two entries in the order
    // they were first set, and the shield entry stays although its value is 0.
    record.SetSupport(E::SUPPORT::freeze, 1);
    ASSERT_EQ(record.LIST_SUPPORT.size(), 2u);
    EXPECT_EQ(record.LIST_SUPPORT[0], (ThePlayerData::Support{E::SUPPORT::freeze, 1}));
    EXPECT_EQ(record.LIST_SUPPORT[1], (ThePlayerData::Support{E::SUPPORT::shield, 0}));
}

// Counts posts of the event, because the score field alone cannot show a needless post: writing 50
// over 50 looks the same as writing nothing.
struct HighScoreListener {
    void Handle() { ++posts; }
    int posts = 0;
};

TEST(ThePlayerData, BestScoreOnlyRisesInTheCurrentMode) {
    testsupport::CleanProcess clean;
    HighScoreListener listener;
    TheEventManager::OnHighScore.Subscribe({&listener, &HighScoreListener::Handle});
    ThePlayerData record;
    record.iCampaint_HighScore = 40;
    record.iNightmare_HighScore = 70;
    record.HIGH_SCORE(50);
    EXPECT_EQ(record.iCampaint_HighScore, 50);
    EXPECT_EQ(listener.posts, 1);
    record.HIGH_SCORE(30);
    record.HIGH_SCORE(50);
    EXPECT_EQ(record.HIGH_SCORE(), 50);
    EXPECT_EQ(listener.posts, 1);
    EXPECT_EQ(record.iNightmare_HighScore, 70);

    record.eGAME_MODE = E::GAME_MODE::nightmare;
    EXPECT_EQ(record.HIGH_SCORE(), 70);
    // 60 is below the stored 70 and is dropped; 90 is stored and posts once, which makes two posts
    // over both modes.
    record.HIGH_SCORE(60);
    record.HIGH_SCORE(90);
    EXPECT_EQ(record.iNightmare_HighScore, 90);
    EXPECT_EQ(record.iCampaint_HighScore, 50);
    EXPECT_EQ(listener.posts, 2);

    record.eGAME_MODE = static_cast<E::GAME_MODE>(5);  // neither mode: nothing changes
    record.HIGH_SCORE(1000);
    EXPECT_EQ(listener.posts, 2);
    EXPECT_EQ(record.iCampaint_HighScore, 50);
}

TEST(ThePlayerData, LevelOfTheCurrentMode) {
    ThePlayerData record;
    record.iCampaint_CurrentLevel = 7;
    record.iNightmare_CurrentLevel = 3;
    EXPECT_EQ(record.CURRENT_LEVEL(), 7);
    EXPECT_EQ(record.CURRENT_LEVEL_TO_UNLOCK_ITEM(), 7);
    record.eGAME_MODE = E::GAME_MODE::nightmare;
    EXPECT_EQ(record.CURRENT_LEVEL(), 3);
    record.CURRENT_LEVEL(12);
    EXPECT_EQ(record.iNightmare_CurrentLevel, 12);
    EXPECT_EQ(record.iCampaint_CurrentLevel, 7);
    EXPECT_EQ(record.CURRENT_LEVEL_TO_UNLOCK_ITEM(), 12);
    // A value that is neither mode has no level field to write to, so the 99 lands nowhere and the
    // two fields keep 12 and 7.
    record.eGAME_MODE = static_cast<E::GAME_MODE>(9);
    record.CURRENT_LEVEL(99);
    EXPECT_EQ(record.iNightmare_CurrentLevel, 12);
    EXPECT_EQ(record.iCampaint_CurrentLevel, 7);
}

TEST(ThePlayerData, DailyCheckIn) {
    struct Step {
        int year, month, day;
        bool ready;
        int currentDay;
    };
    // A check-in is granted when the year, the month or the day is greater than the stored one,
    // each compared by itself. That is why 15 February counts after 10 March: 15 is above 10.
    const Step steps[] = {
        {2024, 1, 31, true, 0},                           // a new record checks in at once
        {2024, 1, 31, false, 0},                          // the same day again
        {2024, 2, 1, true, 1},                            // the month is greater
        {2024, 3, 10, true, 2},  {2024, 2, 15, true, 3},  // the clock set back: the day is greater
        {2024, 2, 15, false, 3}, {2025, 1, 1, true, 4},   // the year is greater
    };
    // One record runs through all the steps, so each date is judged against the last one granted.
    ThePlayerData record;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.year) + "-" + std::to_string(s.month) + "-" + std::to_string(s.day));
        // The question has a side effect: a yes stores the date and raises iCurrentDay, so it must
        // be asked just once per step.
        EXPECT_EQ(record.IsReadyToGetCheckIn(s.year, s.month, s.day), s.ready);
        EXPECT_EQ(record.iCurrentDay, s.currentDay);
        if (s.ready) {
            EXPECT_EQ(record.iCheckInYear, s.year);
            EXPECT_EQ(record.iCheckInMonth, s.month);
            EXPECT_EQ(record.iCheckInDay, s.day);
        }
    }
}

TEST(ThePlayerData, TodayIsTheDevicesLocalDate) {
    const int month = ThePlayerData::GetCurrentMonth();
    const int day = ThePlayerData::GetCurrentDay();
    EXPECT_GE(ThePlayerData::GetCurrentYear(), 2024);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
    ThePlayerData record;
    EXPECT_TRUE(record.IsReadyToGetCheckIn());
    EXPECT_FALSE(record.IsReadyToGetCheckIn());
    EXPECT_EQ(record.iCheckInDay, ThePlayerData::GetCurrentDay());
}

TEST(ThePlayerData, ACheckInCounterAtTheTopStaysThereInsteadOfWrapping) {
    ThePlayerData record;
    // Adding 1 here would overflow a signed integer, which is undefined. The counter holds its
    // value while the check-in is still granted and dated.
    record.iCurrentDay = INT32_MAX;  // as a damaged or edited file may hold it
    EXPECT_TRUE(record.IsReadyToGetCheckIn(2026, 5, 6));
    EXPECT_EQ(record.iCurrentDay, INT32_MAX);
    EXPECT_EQ(record.iCheckInDay, 6);
}

}  // namespace
}  // namespace game
