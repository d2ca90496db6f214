// The battle's offer of the invincible shield: the popup manager's watchAd and hideAd behind the offer's buttons.

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/buttonExtension.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using frontendtest::EventCounter;
using frontendtest::FakeBattle;
using POP_UP = TheUiManager::POP_UP;

// Starts with the offer open and the shield button disabled, so a grant can be told from a refusal
// by three signs: the button, the stored count and the battle's isWatchAD flag.
class ShieldOffer : public frontendtest::FrontendFixture {
  protected:
    ShieldOffer() {
        BuildManagers();
        // The battle's raise-shield button, off until a charge is there.
        shieldAll = &engine::GameObject::Create("shieldAll").AddComponent<buttonExtension>();
        shieldAll->updateDisableState(true);
        Open(POP_UP::ad);
        TakeSounds();
    }
    // Looks below the panel's Board child, so "buWatch" becomes the path "Board/buWatch".
    engine::GameObject& Button(const char* name) { return Find(POP_UP::ad, std::string("Board/") + name); }
    buttonExtension* shieldAll = nullptr;
};

TEST_F(ShieldOffer, AWatchedVideoStoresTwoChargesArmsThisBattleAndCloses) {
    FakeBattle battle;
    // One charge is stored beforehand to tell setting from adding: adding two would give 3, while
    // the reward leaves 2.
    engine::Preferences::SetInt("shieldAllNumber", 1);
    EventCounter hidden(TheEventManager::OnHidePopup);
    Tap(Button("buWatch"));
    EXPECT_EQ(engine::Preferences::GetInt("shieldAllNumber"), 2) << "set to two, not raised by two";
    EXPECT_TRUE(battle.isWatchAD);
    EXPECT_FALSE(Ui().isShowing(POP_UP::ad));
    EXPECT_EQ(hidden.posts, 1);
    EXPECT_FALSE(shieldAll->isDisable);
    EXPECT_TRUE(log.Contains("视频，分组为D"));
    EXPECT_FALSE(log.Contains("poup 1")) << "no message box follows this reward";
    // Forty frames are about 0.67 s, which gives a delayed note window time to appear if one had
    // been requested.
    Frames(40);
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_next"});
}

TEST_F(ShieldOffer, ClosingGrantsNothing) {
    FakeBattle battle;
    EventCounter hidden(TheEventManager::OnHidePopup);
    Tap(Button("buClose"));
    EXPECT_FALSE(Ui().isShowing(POP_UP::ad));
    EXPECT_EQ(hidden.posts, 1);
    EXPECT_FALSE(battle.isWatchAD);
    EXPECT_TRUE(shieldAll->isDisable);
    EXPECT_EQ(engine::Preferences::GetInt("shieldAllNumber"), 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_back"});
}

TEST_F(ShieldOffer, TheRewardStillStoresTheChargesOutsideABattle) {
    // Called directly with no FakeBattle alive, so the charges have to be stored without a battle
    // to arm.
    Ui().watchAd();
    EXPECT_EQ(engine::Preferences::GetInt("shieldAllNumber"), 0 + 2);
    EXPECT_FALSE(Ui().isShowing(POP_UP::ad));
}

TEST_F(ShieldOffer, TheOfferSurvivesTheOverlaysHideAll) {
    Ui().ShowPopup(POP_UP::loading);
    // Gives the overlay a few frames to do its work before the offer is checked; HideAll spares
    // the ad window.
    Frames(3);
    EXPECT_TRUE(Ui().isShowing(POP_UP::ad));
}

}  // namespace
}  // namespace game
