// The menu controller in the real "Menu" scene: the battle buttons, the stats, the tabs, the afford-hint, the
// level labels and the video offer with its wall-clock countdown.

#include <gtest/gtest.h>

#include <string>

#include "battle/rig/CharacterRigInstance.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/shop/CharacterInMenu.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "tests/frontend/MenuFixture.hpp"

namespace game {
namespace {

using PanelTyle = PanelManager::PanelTyle;
using POP_UP = TheUiManager::POP_UP;

// std::tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026 and the
// offer time reads "2026/12/24". The braces zero the fields that are not set here.
std::tm At(int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 24;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

class MainCodeMenuTest : public frontendtest::MenuFixture {
  protected:
    // The lambda copies the three numbers, so the wall clock stands still at that moment until the
    // next SetClock. Running frames moves engine time only, which lets a test tell the two clocks
    // apart.
    void SetClock(int hour, int minute, int second) {
        OfferClock::now = [=] { return At(hour, minute, second); };
    }
    engine::GameObject& ShowOffer() { return *Menu().m_PanelManager.showOffer; }
    // The label is found by position: the countdown text must stay the first child of the offer
    // button, or every check of the remaining time breaks.
    std::string Countdown() {
        return ShowOffer().transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text();
    }
    std::string OfferTime() { return engine::Preferences::GetString(PreferenceKeys::offerTime); }
    // Reads the switch on the parent of the hp label, since the stats are shown and hidden as a
    // group. activeSelf ignores the parents above it, so this reports the menu's own decision
    // about the group.
    bool StatsShown() { return Menu().txtPlayer_Hp->transform().parent()->gameObject().activeSelf(); }
};

// The offer runs 600 seconds from the stored time. At 12:05:00, 300 have passed and "05:00" is
// left; at 12:09:59 one second is left; at 12:10:01 the offer is over, so the button is hidden and
// the stored time erased.
TEST_F(MainCodeMenuTest, ADismissedOfferCountsDownOnTheWallClockAcrossARestart) {
    struct Case {
        const char* name;
        int minute, second;
        bool running;
        const char* label;
    };
    const Case cases[] = {
        {"at once", 0, 0, true, "10:00"},
        {"half way", 5, 0, true, "05:00"},
        {"one second left", 9, 59, true, "00:01"},
        {"just over", 10, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start time must be saved before OpenMenu, because opening the menu is where it is
        // compared with the clock. Opening a menu for each row plays the restart.
        engine::Preferences::SetString(PreferenceKeys::offerTime, "12:00:00 2026/12/24");
        SetClock(12, c.minute, c.second);
        OpenMenu();
        EXPECT_EQ(ShowOffer().activeSelf(), c.running);
        if (c.running) {
            EXPECT_EQ(Countdown(), c.label);
            // Resuming must leave the stored start alone. Writing the current time here would give
            // the player a full ten minutes again after each restart.
            EXPECT_EQ(OfferTime(), "12:00:00 2026/12/24");
        } else {
            EXPECT_EQ(OfferTime(), "");
        }
    }
}

TEST_F(MainCodeMenuTest, TheLastSecondOfTheCountdownHidesTheButtonAndClearsTheTime) {
    engine::Preferences::SetString(PreferenceKeys::offerTime, "12:00:00 2026/12/24");
    // 598 of the 600 seconds are gone, so the label opens at "00:02". The wall clock stays frozen
    // from here on, and the later drops come from the frames alone.
    SetClock(12, 9, 58);
    OpenMenu();
    EXPECT_EQ(Countdown(), "00:02");
    Frames(60);
    EXPECT_EQ(Countdown(), "00:01");
    EXPECT_TRUE(ShowOffer().activeSelf());
    // Sixty frames are one second. The extra frame carries the timer past the end of its last
    // second, so the check does not depend on the exact frame of the tick.
    Frames(61);
    EXPECT_FALSE(ShowOffer().activeSelf());
    EXPECT_EQ(OfferTime(), "");
}

TEST_F(MainCodeMenuTest, ClosingTheOfferStartsTenMinutesOnceAndClaimingItStartsNone) {
    SetClock(12, 0, 0);
    OpenMenu();
    Menu().clcikShowOffer();
    // The argument false marks a dismissal, which is what starts the countdown and stores the
    // current time.
    Menu().closeOffer(false);
    EXPECT_EQ(OfferTime(), "12:00:00 2026/12/24");
    EXPECT_EQ(Countdown(), "10:00");
    // A second and a half, because the window stays active for about a second after it is told to
    // close.
    Frames(90);
    EXPECT_FALSE(Menu().m_PanelManager.offer->activeSelf()) << "hidden a second after closing";
    // The clock is moved so that a restart would show: a second dismissal that began anew would
    // store 12:03:00 in place of 12:00:00.
    SetClock(12, 3, 0);
    Menu().clcikShowOffer();
    Menu().closeOffer(false);
    EXPECT_EQ(OfferTime(), "12:00:00 2026/12/24") << "a running countdown is not restarted";
}

TEST_F(MainCodeMenuTest, EscapeClosesTheOfferWindowLikeItsCloseButton) {
    SetClock(12, 0, 0);
    OpenMenu();
    Menu().clcikShowOffer();
    // The key goes down before a frame and up before the next, so the menu sees one complete
    // press. A key left down could act again on what is open after the window.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(OfferTime(), "12:00:00 2026/12/24") << "dismissed: the countdown runs";
    Frames(70);
    EXPECT_FALSE(Menu().m_PanelManager.offer->activeSelf());
}

TEST_F(MainCodeMenuTest, ClaimingTheOfferGivesAndWearsTheThreeItemsAndEndsTheCountdown) {
    // Starts with a countdown that has nine minutes left, so the empty time and the hidden button
    // at the end must come from the claim and not from an offer that never ran.
    engine::Preferences::SetString(PreferenceKeys::offerTime, "12:00:00 2026/12/24");
    SetClock(12, 1, 0);
    OpenMenu();
    const int coins = Record().iCoin;
    Menu().clcikShowOffer();
    Menu().buyOffer();
    Frames(2);
    EXPECT_EQ(Record().SHIELD_IN_USE, TheEnumManager::SHIELD::shield_2);
    EXPECT_EQ(Record().HAT_N_USE, TheEnumManager::HAT::hat_1);
    EXPECT_EQ(Record().CURRENT_ARMOR, TheEnumManager::ARMOR::armor_1);
    EXPECT_EQ(Record().iCoin, coins) << "no coins taken";
    EXPECT_EQ(OfferTime(), "");
    EXPECT_FALSE(ShowOffer().activeSelf());
    Frames(70);
    EXPECT_FALSE(Menu().m_PanelManager.offer->activeSelf());
}

TEST_F(MainCodeMenuTest, TheOfferPopsUpOnceWhenThePlayerLeavesTheWeaponTabAfterTheHint) {
    OpenMenu();
    // 0 arms the offer. Leaving the weapon tab opens it and moves the value to 1, and the second
    // exit finds that 1 and stays quiet.
    engine::Preferences::SetInt(PreferenceKeys::showOffer, 0);
    Menu().m_PanelManager.Show(PanelTyle::weapon);
    EXPECT_FALSE(Menu().m_PanelManager.offer->activeSelf()) << "not while on the weapon tab";
    Menu().m_PanelManager.Show(PanelTyle::battle);
    EXPECT_TRUE(Menu().m_PanelManager.offer->activeSelf());
    // The fallback of -1 differs from both 0 and 1, so a missing key cannot pass for a stored one.
    EXPECT_EQ(Pref(std::string(PreferenceKeys::showOffer), -1), 1);
    // The window is hidden by hand, so if it is active after the next tab change, that change
    // opened it. The second exit goes to another tab than the first, as the destination must not
    // matter.
    Menu().m_PanelManager.offer->SetActive(false);
    Menu().m_PanelManager.Show(PanelTyle::weapon);
    Menu().m_PanelManager.Show(PanelTyle::support);
    EXPECT_FALSE(Menu().m_PanelManager.offer->activeSelf()) << "only once";
}

TEST_F(MainCodeMenuTest, TheBattleButtonsStoreTheModeAndAskForTheBattleScene) {
    struct Case {
        const char* name;
        // A pointer to member and not a button: each case opens a new menu, so the button can be
        // looked up only once that menu exists.
        engine::Button* MainCode_Menu::*button;
        TheEnumManager::GAME_MODE mode;
    };
    const Case cases[] = {{"campaign", &MainCode_Menu::buPlayMode_Campain, TheEnumManager::GAME_MODE::campain},
                          {"nightmare", &MainCode_Menu::buPlayMode_Nightmare, TheEnumManager::GAME_MODE::nightmare}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu();
        // The record first gets the opposite mode, so the expected one can only have been stored
        // by the tap. The campaign case, for example, starts from nightmare.
        Record().eGAME_MODE = c.mode == TheEnumManager::GAME_MODE::campain ? TheEnumManager::GAME_MODE::nightmare
                                                                           : TheEnumManager::GAME_MODE::campain;
        // Drops the sounds made while the menu opened, so the exact comparison below sees just
        // those of the tap.
        TakeSounds();
        Tap(Menu().*c.button);
        EXPECT_EQ(Record().eGAME_MODE, c.mode);
        EXPECT_TRUE(Ui().bLoadingScene);
        EXPECT_EQ(Ui().CURRENT_SCENE, TheUiManager::SCENE::Gameplay);
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_start_battle"});
        Frames(40);  // the stand-in battle scene loads; the next case starts a fresh menu
    }
}

TEST_F(MainCodeMenuTest, EnterStartsTheCampaignOnlyFromTheBattleTabWithNoWindowOpen) {
    struct Case {
        const char* name;
        PanelTyle tab;
        bool settingsOpen;
        bool starts;
    };
    const Case cases[] = {{"battle tab", PanelTyle::battle, false, true},
                          {"weapon tab", PanelTyle::weapon, false, false},
                          {"settings open over the battle tab", PanelTyle::battle, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu();
        // Nightmare is set beforehand, so finding campain later proves that Enter started a
        // battle, and still finding nightmare proves that it changed nothing.
        Record().eGAME_MODE = TheEnumManager::GAME_MODE::nightmare;
        Menu().m_PanelManager.Show(c.tab);
        // The popup is opened after the tab is chosen, so the third case differs from the first in
        // the open window alone.
        if (c.settingsOpen) Open(POP_UP::setting);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Return, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Return, false);
        Frames(1);
        EXPECT_EQ(Ui().bLoadingScene, c.starts);
        EXPECT_EQ(Record().eGAME_MODE == TheEnumManager::GAME_MODE::campain, c.starts);
        if (c.starts) Frames(40);  // the battle scene loads; the next case starts a fresh menu
    }
}

TEST_F(MainCodeMenuTest, TheSettingsAndFreeRewardsButtonsOpenTheirPopups) {
    OpenMenu();
    Tap(Menu().buSetting);
    EXPECT_TRUE(Ui().isShowing(POP_UP::setting));
    // The settings window is closed first, so that the second tap meets the plain menu again.
    Ui().HideAll();
    Tap(Menu().buVideoReward);
    EXPECT_TRUE(Ui().isShowing(POP_UP::video_reward));
}

TEST_F(MainCodeMenuTest, TheFreeCoinButtonShowsTheAmountAndItsVideoEndsInTheMessageBox) {
    OpenMenu();
    Menu().m_PanelManager.Show(PanelTyle::video_reward);
    Frames(1);
    EXPECT_EQ(Menu().txtFreeCoin->text(), "+100");
    // Cleared just before the tap, so the count of one means that this tap asked for a single
    // video.
    log.Clear();
    Tap(Menu().buFreeCoin);
    EXPECT_EQ(log.Count("视频，分组为B"), 1);
    // The video needs some frames to end, and the message box is expected only after that.
    Frames(40);
    EXPECT_TRUE(Ui().isShowing(POP_UP::note));
}

TEST_F(MainCodeMenuTest, TheStatsAddTheHatsPercentAndTheArmorWithTheShieldsBonus) {
    struct Case {
        const char* name;
        TheEnumManager::WEAPON weapon;
        TheEnumManager::SHIELD shield;
        TheEnumManager::HAT hat;
        TheEnumManager::ARMOR armor;
        const char *hp, *shieldLabel, *hatLabel, *damage;
    };
    using W = TheEnumManager::WEAPON;
    using S = TheEnumManager::SHIELD;
    using H = TheEnumManager::HAT;
    using A = TheEnumManager::ARMOR;
    // Base hp 200. hat_2: 2 headshots, +8 % (16 of 200); shield_2: 3 defense, +5 % armor;
    // armor_2: 80 hp, +8 % damage; the third weapon: 18 damage.
    const Case cases[] = {
        {"a new player", W::weapon_defaul, S::shield_1, H::none, A::none, "200", "2", "0", "10"},
        {"hat", W::weapon_defaul, S::shield_1, H::hat_2, A::none, "216", "2", "2", "10"},
        {"armor without shield", W::weapon_3, S::none, H::none, A::armor_2, "280", "0", "0", "19"},
        {"armor with shield", W::weapon_3, S::shield_2, H::none, A::armor_2, "284", "3", "0", "19"},
        {"everything", W::weapon_3, S::shield_2, H::hat_2, A::armor_2, "300", "3", "2", "19"},
    };
    OpenMenu();
    // In the last row, 200 base + 16 from the hat + 80 from the armor + 4, which is the shield's 5
    // % of those 80, gives 300. The hat's percent is taken from the base alone; on 284 it would
    // add 22. Without a shield the armor counts plainly, as 280. The damage of 18 with 8 % more is
    // 19.44 and shows as 19.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().WEAPON_IN_USE = c.weapon;
        Record().SHIELD_IN_USE = c.shield;
        Record().HAT_N_USE = c.hat;
        Record().CURRENT_ARMOR = c.armor;
        // Writing the record does not redraw the labels; this event makes the menu compute them
        // again. All rows share one menu, so each row sets all four items and inherits nothing.
        TheEventManager::OnUpdateInfo.Post();
        EXPECT_EQ(Menu().txtPlayer_Hp->text(), c.hp);
        EXPECT_EQ(Menu().txtPlayer_Shield->text(), c.shieldLabel);
        EXPECT_EQ(Menu().txtPlayer_Hat->text(), c.hatLabel);
        EXPECT_EQ(Menu().txtPlayer_Damage->text(), c.damage);
    }
}

TEST_F(MainCodeMenuTest, EscapeOnAnyOtherTabGoesBackToTheBattleTab) {
    OpenMenu();
    // The battle tab is left out because it is where Escape has to lead.
    for (const PanelTyle tab : {PanelTyle::weapon, PanelTyle::outfit, PanelTyle::support, PanelTyle::video_reward}) {
        SCOPED_TRACE(static_cast<int>(tab));
        Menu().m_PanelManager.Show(tab);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
        EXPECT_TRUE(
            Menu().m_PanelManager.LIST_PANEL[static_cast<std::size_t>(PanelTyle::battle)].objPanel->activeSelf());
    }
}

TEST_F(MainCodeMenuTest, EachTabShowsItsContentAndDecidesOnThePreviewAndTheStats) {
    struct Case {
        PanelTyle tab;
        bool preview;
        bool stats;
    };
    // Support comes twice, so the preview and the stats are seen going from shown to hidden as
    // well as coming back.
    const Case cases[] = {{PanelTyle::support, false, false},
                          {PanelTyle::weapon, true, true},
                          {PanelTyle::support, false, false},
                          {PanelTyle::outfit, true, true},
                          {PanelTyle::battle, true, true}};
    OpenMenu();
    CharacterInMenu& preview = *Menu().m_MainCharacter;
    // Copied before the first tap, as the place to which the preview must return after it was
    // moved away.
    const engine::Vector3 home = preview.vOriginalPos;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        // LIST_PANEL is indexed by the enum value, so its order must match PanelTyle. The loop
        // below checks each panel by its own ePanelTyle and demands that the chosen one alone is
        // active.
        Tap(Menu().m_PanelManager.LIST_PANEL[static_cast<std::size_t>(c.tab)].buButton);
        for (const auto& panel : Menu().m_PanelManager.LIST_PANEL) {
            EXPECT_EQ(panel.objPanel->activeSelf(), panel.ePanelTyle == c.tab);
        }
        const engine::Vector3 at = preview.transform().position();
        // A hidden preview is moved far out of view, to 1000 on each axis. It has to come back to
        // exactly its home position, with no offset building up over the tab changes.
        EXPECT_EQ(at, (c.preview ? home : engine::Vector3{1000.0f, 1000.0f, 1000.0f}));
        EXPECT_EQ(StatsShown(), c.stats);
    }
}

TEST_F(MainCodeMenuTest, EveryBackButtonReturnsToTheBattleTab) {
    OpenMenu();
    // With an empty list the loop would not run and the test would pass without having checked a
    // button.
    ASSERT_FALSE(Menu().backToBattle.empty());
    for (engine::Button* back : Menu().backToBattle) {
        // Goes through the other tabs and ends on video_reward, so the battle tab is closed before
        // each back button is used.
        Menu().m_PanelManager.Show(PanelTyle::support);
        Menu().m_PanelManager.Show(PanelTyle::weapon);
        Menu().m_PanelManager.Show(PanelTyle::outfit);
        Menu().m_PanelManager.Show(PanelTyle::video_reward);
        // The click event is invoked directly, so a button can be tried even when the tab that
        // holds it is not the open one.
        back->onClick.Invoke();
        EXPECT_TRUE(
            Menu().m_PanelManager.LIST_PANEL[static_cast<std::size_t>(PanelTyle::battle)].objPanel->activeSelf());
    }
}

TEST_F(MainCodeMenuTest, TheAffordHintShowsEachItemOnceAndNeverOverTheWeaponTab) {
    OpenMenu();  // the bridge's start runs firstInGame: with 200 coins hat_1 (195) and armor_1 (180) are hinted
    EXPECT_TRUE(Menu().canBuyItemTip->activeSelf());
    EXPECT_EQ(Pref(PreferenceKeys::hat(1)), 1);
    EXPECT_EQ(Pref(PreferenceKeys::armor(1)), 1);
    EXPECT_EQ(Pref(PreferenceKeys::hat(2)), 0);
    // The same 200 coins again: both affordable items are already marked with 1, so the check
    // finds nothing new and switches the hint off.
    Menu().testCoin();
    EXPECT_FALSE(Menu().canBuyItemTip->activeSelf()) << "each item once";
    Record().iCoin = 0;
    Menu().firstInGame();
    EXPECT_FALSE(Menu().canBuyItemTip->activeSelf()) << "nothing affordable";
    Record().iCoin = 400;
    // With the weapon tab open the hint is put off and not used up: hat(2) keeps its 0, so the
    // item can still be announced once the player is on another tab.
    Menu().m_PanelManager.Show(PanelTyle::weapon);
    Menu().testCoin();
    EXPECT_FALSE(Menu().canBuyItemTip->activeSelf()) << "the weapon tab is open";
    EXPECT_EQ(Pref(PreferenceKeys::hat(2)), 0);
    Menu().m_PanelManager.Show(PanelTyle::battle);
    Menu().testCoin();
    EXPECT_TRUE(Menu().canBuyItemTip->activeSelf());
    EXPECT_EQ(Pref(PreferenceKeys::hat(1)), 1);
}

TEST_F(MainCodeMenuTest, TheLevelLabelsFollowTheStoredLanguage) {
    struct Case {
        int language;
        const char *level, *best;
    };
    // 1 is English and 0 Chinese. For 2 there are no words, so the labels keep just the space and
    // the number.
    const Case cases[] = {{1, "LEVEL 4", "BEST 1234"}, {0, "关卡 4", "最高分 1234"}, {2, " 4", " 1234"}};
    OpenMenu();
    // The labels show one less than the stored level: 5 is displayed as 4.
    Record().iCampaint_CurrentLevel = 5;
    Record().iCampaint_HighScore = 1234;
    Record().iNightmare_CurrentLevel = 5;
    Record().iNightmare_HighScore = 1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Preferences::SetInt(PreferenceKeys::language, c.language);
        Menu().initLanguage();
        EXPECT_EQ(Menu().txtCampaint_CurrentLevel->text(), c.level);
        EXPECT_EQ(Menu().txtCampaint_HighScore->text(), c.best);
        EXPECT_EQ(Menu().txtNightmare_CurrentLevel->text(), c.level);
        EXPECT_EQ(Menu().txtNightmare_HighScore->text(), c.best);
    }
}

TEST_F(MainCodeMenuTest, ThePreviewThrowsAfterThreeSecondsAndThenEverySix) {
    OpenMenu();
    // The reference is taken once and used for the whole run, which works as long as the preview
    // is not rebuilt in between.
    auto& animator = *Menu().m_MainCharacter->gameObject().GetComponent<CharacterRigInstance>()->animator();
    int throws = 0;
    bool wasThrowing = false;
    // 960 frames are sixteen seconds, which end well after the throw at 15 s and well before the
    // one due at 21 s.
    for (int frame = 0; frame < 60 * 16; ++frame) {
        Frames(1);
        const bool throwing = animator.IsInState("throw");
        // One throw lasts for many frames, so only the change from not throwing to throwing is
        // counted.
        if (throwing && !wasThrowing) ++throws;
        wasThrowing = throwing;
    }
    EXPECT_EQ(throws, 3) << "at 3, 9 and 15 s";
}

}  // namespace
}  // namespace game
