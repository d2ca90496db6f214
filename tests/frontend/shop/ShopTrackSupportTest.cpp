// The support shop, the coin board and the coin shop popup in the real menu.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/shop/FreeCoinTrack.hpp"
#include "frontend/shop/GemBoard.hpp"
#include "frontend/shop/Shop.hpp"
#include "frontend/shop/ShopTrackSupport.hpp"
#include "tests/frontend/MenuFixture.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;
using SUPPORT = TheEnumManager::SUPPORT;

// Opens the support tab first, so that the cards are live and can be tapped.
class SupportShopTest : public frontendtest::MenuFixture {
  protected:
    SupportShopTest() {
        OpenMenu();
        Menu().m_PanelManager.Show(PanelManager::PanelTyle::support);
        Frames(1);
    }
    ShopTrackSupport& Card(SUPPORT support) {
        // The enum counts from 0 and the object names from 1, so value 0 is found as Support1. A
        // reordered enum would silently pick another card.
        const int index = static_cast<int>(support) + 1;
        return *engine::GameObject::Find("Support" + std::to_string(index))->GetComponent<ShopTrackSupport>();
    }
    int Held(SUPPORT support) {
        // Reads the stored number and not the card's label, so the two can be checked against each
        // other.
        return TheWeaponManager::Instance->GetSupport(support)->_supportData->GetCurrentValue();
    }
    engine::Text& Coins() { return *engine::GameObject::Find("GemBoard")->GetComponent<GemBoard>()->txtValue; }
};

TEST_F(SupportShopTest, OneUnitIsBoughtWhenTheCoinsReachThePriceAndEveryLabelFollows) {
    struct Case {
        const char* name;
        int coins;
        bool bought;
    };
    // The volley costs 150.
    for (const Case& c : {Case{"exactly the price", 150, true}, Case{"one short", 149, false}}) {
        SCOPED_TRACE(c.name);
        // Closes a message box an earlier case may have left open, which would spoil the check
        // that none is showing.
        Ui().HideAll();
        Record().iCoin = c.coins;
        // Writing iCoin directly tells nobody, so the event is posted to bring the labels in line
        // before the purchase.
        TheEventManager::OnUpdateInfo.Post();
        ShopTrackSupport& card = Card(SUPPORT::supper_arrow);
        const int held = Held(SUPPORT::supper_arrow);
        TakeSounds();
        Tap(card.buBuy);
        EXPECT_EQ(Held(SUPPORT::supper_arrow), held + (c.bought ? 1 : 0));
        // 150 - 150 leaves 0, so the exact price is enough. With 149 the press takes nothing, not
        // even a part.
        EXPECT_EQ(Record().iCoin, c.bought ? 0 : c.coins);
        // The number before the plus is what the player holds; the +1 is what a press would add,
        // so it stays after buying.
        EXPECT_EQ(card.txtValue->text(), std::to_string(Held(SUPPORT::supper_arrow)) + "+1");
        EXPECT_EQ(card.txtPrive->text(), "150");
        EXPECT_EQ(Coins().text(), std::to_string(Record().iCoin));
        EXPECT_EQ(Ui().isShowing(POP_UP::note), !c.bought);
        if (c.bought) {
            // A purchase plays only the coin sound, and a refusal only the popup's.
            EXPECT_EQ(TakeSounds(), std::vector<std::string>{"sfx_coin"});
        } else {
            EXPECT_EQ(Note::NOTE_CONTENT, "not_enough_coin");
            EXPECT_TRUE(log.Contains("not enough coin"));
            EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_show_popup"});
        }
    }
}

TEST_F(SupportShopTest, ARowWithNoUnitsReadsZeroPlusOne) {
    TheWeaponManager::Instance->GetSupport(SUPPORT::freeze)->_supportData->SetValue(0);
    // SetValue alone would leave the old text on the card; the post makes it read the new number.
    TheEventManager::OnUpdateInfo.Post();
    EXPECT_EQ(Card(SUPPORT::freeze).txtValue->text(), "0+1");
}

TEST_F(SupportShopTest, TheCoinBoardShowsTheCoinsTheMomentItIsEnabled) {
    engine::GameObject& board = *engine::GameObject::Find("GemBoard");
    board.SetActive(false);
    // With no event, the new number can reach the label only through the board's being enabled
    // again.
    Record().iCoin = 4321;  // nothing posted
    board.SetActive(true);
    EXPECT_EQ(Coins().text(), "4321");
}

TEST_F(SupportShopTest, TheCoinBoardOpensTheShopAndItsCloseButtonHidesIt) {
    TakeSounds();
    Tap(*engine::GameObject::Find("GemBoard"));
    ASSERT_TRUE(Ui().isShowing(POP_UP::shop));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_next"});
    // Gives the popup a third of a second to open before its close button is tapped.
    Frames(20);
    Tap(Panel(POP_UP::shop).GetComponent<Shop>()->buClose);
    EXPECT_FALSE(Ui().isShowing(POP_UP::shop));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_back"});
}

TEST_F(SupportShopTest, TwoFreeCoinPressesWithinASecondAskForOneVideoAndConfirmingGrantsTheCoins) {
    Open(POP_UP::shop);
    auto& row = *Find(POP_UP::shop, "Board/FreeCoin").GetComponent<FreeCoinTrack>();
    EXPECT_EQ(row.txtContent->text(), "+100");
    const int coins = Record().iCoin;
    log.Clear();
    Tap(row.buBuy);
    Tap(row.buBuy);
    EXPECT_EQ(log.Count("视频，分组为C"), 1);
    // 70 frames are about 1.17 s, enough for the box and also for the second in which the row
    // ignores presses, so the last tap needs no further wait.
    Frames(70);  // the result routine opens the message box after 0.5 s
    ASSERT_TRUE(Ui().isShowing(POP_UP::note));
    EXPECT_EQ(Note::NOTE_CONTENT, "free_gem");
    EXPECT_EQ(Record().iCoin, coins) << "granted on confirming, not by the video";
    // Presses the confirm button through the box's own handler. The same call must grant the 100
    // coins and close the box.
    Note::Instance->SetButton(Note::Instance->buDone);
    EXPECT_EQ(Record().iCoin, coins + 100);
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
    Tap(row.buBuy);
    EXPECT_EQ(log.Count("视频，分组为C"), 2) << "a second later the row takes presses again";
}

}  // namespace
}  // namespace game
