// The shop's lists and tabs in the real menu: one row per catalogue item after the hidden template, the tab
// buttons' marks, rebuilding, and where each list starts.

#include <gtest/gtest.h>

#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "frontend/shop/SetPosition.hpp"
#include "frontend/shop/ShopTrackArmor.hpp"
#include "frontend/shop/ShopTrackHat.hpp"
#include "frontend/shop/ShopTrackShield.hpp"
#include "frontend/shop/ShopTrackWeapon.hpp"
#include "tests/frontend/MenuFixture.hpp"

namespace game {
namespace {

// Opens the real menu for each test; the expected rows come from the player's own catalogue, so
// new items need no change here.
class ItemPanelTest : public frontendtest::MenuFixture {
  protected:
    ItemPanelTest() { OpenMenu(); }
    const CharacterData& Player() {
        return *TheWeaponManager::Instance->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character);
    }
};

TEST_F(ItemPanelTest, EachListHoldsTheHiddenTemplateThenOneRowPerItemInCatalogueOrder) {
    const auto& lists = Menu().m_ItemPanelManager.LIST_ITEMS_PANEL;
    // Has to stop the test on failure, because the loop below indexes counts, which has four
    // entries in the order weapons, shields, hats, armors.
    ASSERT_EQ(lists.size(), 4u);
    const std::size_t counts[] = {Player()._LIST_CONFIG_WEAPON.size(), Player().LIST_CONFIG_SHIELD.size(),
                                  Player().LIST_CONFIG_HAT.size(), Player().LIST_CONFIG_ARMOR.size()};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(i);
        const ItemPanel& list = lists[i];
        // One child more than the catalogue has items: the template stays in the list as child 0
        // and must remain inactive, or the player would see an extra row.
        ASSERT_EQ(list.mTranParent->childCount(), static_cast<int>(counts[i]) + 1);
        EXPECT_EQ(&list.mTranParent->GetChild(0)->gameObject(), list.objSampleTrack);
        EXPECT_FALSE(list.objSampleTrack->activeSelf());
    }
    // Row counts items and leaves out the template, so Row(2, 0) is the first hat. Matching index
    // by index checks the order as well as the number.
    for (std::size_t k = 0; k < Player().LIST_CONFIG_HAT.size(); ++k) {
        EXPECT_EQ(Row(2, static_cast<int>(k)).GetComponent<ShopTrackHat>()->eHat, Player().LIST_CONFIG_HAT[k]);
    }
    for (std::size_t k = 0; k < Player()._LIST_CONFIG_WEAPON.size(); ++k) {
        EXPECT_EQ(Row(0, static_cast<int>(k)).GetComponent<ShopTrackWeapon>()->eWeapon,
                  Player()._LIST_CONFIG_WEAPON[k]);
    }
}

TEST_F(ItemPanelTest, RebuildingReplacesTheRowsInsteadOfAddingToThem) {
    const ItemPanel& hats = Menu().m_ItemPanelManager.LIST_ITEMS_PANEL[2];
    const int before = hats.mTranParent->childCount();
    // Kept only to compare addresses. The rebuild replaces this row, so the pointer must not be
    // followed afterwards.
    engine::GameObject* oldRow = &Row(2, 0);
    Rebuild();
    // The second rebuild starts from rows made by the first, so both the menu's original rows and
    // rebuilt ones must be cleared.
    Rebuild();
    EXPECT_EQ(hats.mTranParent->childCount(), before);
    EXPECT_NE(&Row(2, 0), oldRow);
    EXPECT_EQ(&hats.mTranParent->GetChild(0)->gameObject(), hats.objSampleTrack);
}

TEST_F(ItemPanelTest, TheChosenTabButtonSitsAQuarterUnitLowerAndTheOthersAreDimmed) {
    ItemPanelManager& shop = Menu().m_ItemPanelManager;
    for (std::size_t chosen = 0; chosen < shop.LIST_ITEMS_PANEL.size(); ++chosen) {
        SCOPED_TRACE(chosen);
        // Each tab is chosen in turn without a reset between, so the one chosen before must rise
        // and dim again.
        shop.SetButton(shop.LIST_ITEMS_PANEL[chosen].buCallPanel);
        for (std::size_t i = 0; i < shop.LIST_ITEMS_PANEL.size(); ++i) {
            const ItemPanel& list = shop.LIST_ITEMS_PANEL[i];
            const engine::Vector3 at = list.buCallPanel->transform().position();
            const engine::Color color = list.buCallPanel->GetComponent<engine::Image>()->color();
            EXPECT_EQ(list.objPanel->activeSelf(), i == chosen);
            // Measured from the stored resting place and not from the last position, so choosing a
            // tab repeatedly cannot move it further down.
            EXPECT_NEAR(at.y, list.vOriginalPosButton.y - (i == chosen ? 0.25f : 0.0f), 1e-4f);
            EXPECT_NEAR(at.x, list.vOriginalPosButton.x, 1e-4f);
            const float shade = i == chosen ? 1.0f : 0.9f;
            // The dimming covers the alpha too: the other tabs are 0.9 in all four channels.
            EXPECT_EQ(color, (engine::Color{shade, shade, shade, shade}));
        }
    }
}

TEST_F(ItemPanelTest, RebuildingKeepsTheTabButtonsWhereTheyStood) {
    ItemPanelManager& shop = Menu().m_ItemPanelManager;
    std::vector<float> heights;
    for (const ItemPanel& list : shop.LIST_ITEMS_PANEL) heights.push_back(list.buCallPanel->transform().position().y);
    // Init must not take the lowered place of the chosen tab for its resting place. If it did,
    // three rebuilds would sink that tab by 3 * 0.25 = 0.75 units.
    for (int rebuild = 0; rebuild < 3; ++rebuild) shop.Init();  // as after claimed offers
    for (std::size_t i = 0; i < shop.LIST_ITEMS_PANEL.size(); ++i) {
        EXPECT_NEAR(shop.LIST_ITEMS_PANEL[i].buCallPanel->transform().position().y, heights[i], 1e-4f) << i;
    }
}

TEST_F(ItemPanelTest, TabPressesPlayTheClickAndSwitchLists) {
    // The list buttons belong to the equipment panel, so it has to be open before one can be
    // tapped.
    Menu().m_PanelManager.Show(PanelManager::PanelTyle::weapon);
    Frames(1);
    ItemPanelManager& shop = Menu().m_ItemPanelManager;
    TakeSounds();
    Tap(shop.buCallPanel_Hat);
    EXPECT_TRUE(shop.LIST_ITEMS_PANEL[2].objPanel->activeSelf());
    EXPECT_FALSE(shop.LIST_ITEMS_PANEL[0].objPanel->activeSelf());
    // Compares the whole list, so a second click sound or a popup sound would fail as well.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_next"});
}

TEST_F(ItemPanelTest, TheWheelScrollsTheListUnderThePointerOnly) {
    Menu().m_PanelManager.Show(PanelManager::PanelTyle::weapon);
    Frames(2);
    engine::GameObject& view = *engine::GameObject::Find("Panel_weapon");
    auto& content = *Menu().m_ItemPanelManager.LIST_ITEMS_PANEL[0].mTranParent;
    const float start = content.localPosition().x;
    engine::Input::InjectMove({5.0f, 5.0f});  // the screen's corner, off the list
    engine::Input::InjectWheel(-3.0f);
    Frames(30);
    // Exact equality is meant: off the list, the wheel may not move the content at all.
    EXPECT_EQ(content.localPosition().x, start);
    engine::Input::InjectMove(view.GetComponent<engine::RectTransform>()->screenRect().center());
    engine::Input::InjectWheel(-3.0f);
    Frames(30);
    // The content's x falls as the list moves on to the right. The margin of 100 demands a real
    // scroll and not just a small drift.
    EXPECT_LT(content.localPosition().x, start - 100.0f) << "turned towards the user: further right";
    const float moved = content.localPosition().x;
    // Twice as far the other way. It is compared with the scrolled position, so it shows the
    // direction without asking for a return to the start.
    engine::Input::InjectWheel(6.0f);
    Frames(30);
    EXPECT_GT(content.localPosition().x, moved);
}

TEST(SetPosition, EachListStartsAtItsOwnOffset) {
    struct Case {
        const char* parent;
        float x;
    };
    // Panel_armor and the empty name both give 0, so a list without an offset of its own starts at
    // the left. The names are matched with their exact capitals.
    const Case cases[] = {{"Panel_weapon", 2605.0f}, {"Panel_Shield", 1207.0f}, {"Panel_hat", 1207.0f},
                          {"Panel_outfit", 741.0f},  {"Panel_armor", 0.0f},     {"", 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(SetPosition::StartX(c.parent), c.x) << c.parent;
}

}  // namespace
}  // namespace game
