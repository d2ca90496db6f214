// The game as a player goes through it, by pointer presses on the real buttons: the menu's campaign card, a
// battle won, the victory window's next level, a pause, back to the menu.

#include <gtest/gtest.h>

#include "battle/character/Character.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TheLevel.hpp"
#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/ProjectileLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/menu/MainCode_Menu.hpp"
#include "frontend/menu/MenuScene.hpp"
#include "frontend/results/Gameover.hpp"
#include "frontend/results/Pause.hpp"
#include "frontend/results/Victory.hpp"
#include "frontend/shop/ShopTrack.hpp"
#include "tests/battle/scene/SceneFixture.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;
using GAME_STATUS = GameManager::GAME_STATUS;

// Plays whole sessions through taps on real buttons, from the menu into battles, through the
// result and pause windows and back to the menu. Press turns a button into a Tap at its centre;
// scene loads and some windows take several frames, so the tests wait on a condition with
// StepUntil before the next press. WinTheBattle and LoseTheBattle cut the fighting short, by
// posting headshots or by lowering the player's hit points. Both tests keep one reference to the
// player record from the first menu onwards, so they depend on TheDataManager outliving each scene
// change.
class GameLoop : public testing::SceneFixture {
  protected:
    // The base fixture registers only "Gameplay"; the menu has to be registered by name too before
    // a test can load it.
    GameLoop() { engine::SceneManager::Register("Menu", BuildMenuScene); }
    // Goes through the input system rather than calling the button, so the button must be on
    // screen at its centre when pressed. A failed assertion here ends only this helper; the
    // calling test runs on.
    void Press(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        Tap(rect->screenRect().center());
    }
    // The enum value is the index into LIST_POP_UP, so the list must keep the order of POP_UP.
    // Callers dereference the result at once, so T has to be a component of that popup's own
    // object.
    template <class T>
    T* Window(POP_UP popup) {
        return TheUiManager::Instance->LIST_POP_UP[static_cast<std::size_t>(popup)].objPopup->GetComponent<T>();
    }
    // The controller is tested first because it is null in the menu. The loading flag keeps a
    // battle that is being left or entered from counting as playing.
    bool Playing() {
        return MainCode_Gameplay::Instance && !TheUiManager::Instance->bLoadingScene &&
               MainCode_Gameplay::Instance->GAME_MANAGER.CURRENT_GAME_STATUS == GAME_STATUS::playing;
    }
    // Strikes every enemy that is out on the head until the battle is won.
    bool WinTheBattle() {
        TheLevel& level = *TheLevel::Instance;
        // The weapon never flies: it stays inactive and only serves as the argument of the hit
        // event, with the player as its owner.
        engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
        object->SetActive(false);
        Arrow& weapon = *object->GetComponent<Arrow>();
        weapon.Init(*Character::Instance);
        return StepUntil(
            [&] {
                // Runs after each frame, because enemies come out over time. Those still waiting
                // are inactive and those already struck report isDie, so neither is hit.
                for (const auto& enemy : level.LIST_ENEMY) {
                    if (enemy && enemy->gameObject().activeInHierarchy() && !enemy->isDie()) {
                        TheEventManager::PostEnemy_OnWeaponHitHeadshot(*enemy, weapon);
                    }
                }
                // Waits for the window and not just the victory status, since the window opens
                // some time after the status changes.
                return TheUiManager::Instance->isShowing(POP_UP::victory);
            },
            90.0f);
    }
    // Leaves the player with few hit points and waits for the soldiers to strike him down.
    bool LoseTheBattle() {
        if (!Character::Instance) return false;
        Character::Instance->ORIGINAL_HP(20);
        return StepUntil([&] { return TheUiManager::Instance->isShowing(POP_UP::gameover); }, 90.0f);
    }
};

TEST_F(GameLoop, NightmareInChineseLossReviveReplayAndMenu) {
    engine::Preferences::SetInt("shieldAllNumber", 5);
    // Language 0 is Chinese. It is stored before the menu loads, and the level label checked below
    // has to come out in that language.
    engine::Preferences::SetInt("language", 0);
    ASSERT_TRUE(runtime_->LoadSceneImmediately("Menu"));
    ThePlayerData& record = TheDataManager::Instance->THE_DATA_PLAYER;
    // Only the nightmare progress is set; the CURRENT_LEVEL() checks below read 13 while the mode
    // is nightmare.
    record.iNightmare_CurrentLevel = 13;
    runtime_->StepFrames(10);
    Press(MainCode_Menu::Instance->buPlayMode_Nightmare);
    ASSERT_TRUE(StepUntil([&] { return Playing(); }, 5.0f));
    ASSERT_EQ(record.eGAME_MODE, TheEnumManager::GAME_MODE::nightmare);
    EXPECT_EQ(MainCode_Gameplay::Instance->txtLevel->text(), "关卡 13");

    ASSERT_TRUE(LoseTheBattle());
    // This reference is used again after the replay has loaded a new battle, so the window must
    // survive the scene change.
    Gameover& gameover = *Window<Gameover>(POP_UP::gameover);
    runtime_->StepFrames(20);
    Press(gameover.buWatched);
    ASSERT_TRUE(StepUntil([&] { return TheUiManager::Instance->isShowing(POP_UP::note); }, 2.0f));
    runtime_->StepFrames(20);
    // Closing the note revives the player within the two frames of the tap: the battle is checked
    // as playing, at normal speed, with no further wait.
    Press(Note::Instance->buDone);
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::gameover));
    EXPECT_EQ(runtime_->timeScale(), 1.0f);

    // Lost again: this time a replay of the same level.
    MainCode_Gameplay* revived = MainCode_Gameplay::Instance;
    ASSERT_TRUE(LoseTheBattle());
    runtime_->StepFrames(20);
    Press(gameover.buReplay);
    // The replay builds a new controller, so a changed pointer tells the new battle from the lost
    // one. The old pointer is only compared, not dereferenced.
    ASSERT_TRUE(StepUntil([&] { return MainCode_Gameplay::Instance != revived && Playing(); }, 5.0f));
    EXPECT_EQ(record.CURRENT_LEVEL(), 13);

    ASSERT_TRUE(LoseTheBattle());
    runtime_->StepFrames(20);
    Press(gameover.buMenu);
    ASSERT_TRUE(StepUntil([&] { return MainCode_Menu::Instance && !TheUiManager::Instance->bLoadingScene; }, 5.0f));
    EXPECT_FALSE(TheUiManager::Instance->isShowing());
    EXPECT_EQ(record.CURRENT_LEVEL(), 13);
}

TEST_F(GameLoop, MenuToBattleToVictoryToTheNextBattleToPauseToMenuToBuyAndWearAHat) {
    engine::Preferences::SetInt("shieldAllNumber", 5);
    ASSERT_TRUE(runtime_->LoadSceneImmediately("Menu"));
    ThePlayerData& record = TheDataManager::Instance->THE_DATA_PLAYER;
    // A level of soldiers only, past the tutorial.
    record.CURRENT_LEVEL(13);
    const int coins = record.iCoin;
    runtime_->StepFrames(10);
    ASSERT_NE(MainCode_Menu::Instance, nullptr);

    Press(MainCode_Menu::Instance->buPlayMode_Campain);
    ASSERT_TRUE(StepUntil([&] { return Playing(); }, 5.0f));
    EXPECT_EQ(record.eGAME_MODE, TheEnumManager::GAME_MODE::campain);
    MainCode_Gameplay* first = MainCode_Gameplay::Instance;

    ASSERT_TRUE(WinTheBattle());
    Victory& victory = *Window<Victory>(POP_UP::victory);
    // The win itself moves the record on from 13 to 14, before any button is pressed; the next
    // battle then loads the level already stored, which is why it is still 14 below.
    EXPECT_EQ(record.CURRENT_LEVEL(), 14);
    EXPECT_GT(record.iCoin, coins);
    // Game time stands still; the count-up runs on the real clock.
    EXPECT_EQ(runtime_->timeScale(), 0.0f);
    // The victory buttons are pressed only once this flag is set, when the count-up is over.
    ASSERT_TRUE(StepUntil([&] { return victory.bCanClickButton; }, 10.0f));

    Press(victory.buContinue);
    ASSERT_TRUE(StepUntil([&] { return MainCode_Gameplay::Instance != first && Playing(); }, 5.0f));
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::victory));
    EXPECT_EQ(runtime_->timeScale(), 1.0f);
    EXPECT_EQ(record.CURRENT_LEVEL(), 14);
    EXPECT_TRUE(log_.Contains("LEVEL: 14"));

    Press(MainCode_Gameplay::Instance->buPause);
    ASSERT_TRUE(TheUiManager::Instance->isShowing(POP_UP::pause));
    // The board pops open before the player can press on it.
    runtime_->StepFrames(20);
    EXPECT_EQ(runtime_->timeScale(), 0.0f);
    Pause& pause = *Window<Pause>(POP_UP::pause);
    Press(pause.buBack);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::pause));
    EXPECT_EQ(runtime_->timeScale(), 1.0f);

    Press(MainCode_Gameplay::Instance->buPause);
    runtime_->StepFrames(20);
    Press(pause.buMenu);
    ASSERT_TRUE(StepUntil([&] { return MainCode_Menu::Instance && !TheUiManager::Instance->bLoadingScene; }, 5.0f));
    // Leaving the battle clears the controller's instance, which Playing() relies on.
    EXPECT_EQ(MainCode_Gameplay::Instance, nullptr);
    EXPECT_FALSE(TheUiManager::Instance->isShowing());
    EXPECT_EQ(record.CURRENT_LEVEL(), 14);

    // The won coins buy the first hat in the equipment tab; a second press wears it.
    runtime_->StepFrames(10);
    MainCode_Menu& menu = *MainCode_Menu::Instance;
    Press(menu.m_PanelManager.LIST_PANEL[0].buButton);
    constexpr std::size_t kHats = 2;
    Press(menu.m_ItemPanelManager.LIST_ITEMS_PANEL.at(kHats).buCallPanel);
    runtime_->StepFrames(10);
    // Children count from 0, so index 1 is the second child of the list; it is the one that sells
    // hat_1.
    ShopTrack& hat = *menu.m_ItemPanelManager.LIST_ITEMS_PANEL.at(kHats)
                          .mTranParent->GetChild(1)
                          ->gameObject()
                          .GetComponent<ShopTrack>();
    const int before = record.iCoin;
    Press(hat.buChoose);
    EXPECT_LT(record.iCoin, before);
    // Buying does not equip: the first press takes the coins and leaves the hat at none.
    EXPECT_EQ(record.HAT_N_USE, TheEnumManager::HAT::none);
    Press(hat.buChoose);
    EXPECT_EQ(record.HAT_N_USE, TheEnumManager::HAT::hat_1);
}

}  // namespace
}  // namespace game
