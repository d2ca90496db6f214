// The equipment rows as the player uses them in the real menu: buying with enough and too few coins, equipping,
// taking off, the hinted weapon before and after its hint, and the labels in both languages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/WeaponData.hpp"
#include "frontend/Note.hpp"
#include "frontend/shop/CharacterInMenu.hpp"
#include "frontend/shop/ShopTrackArmor.hpp"
#include "frontend/shop/ShopTrackHat.hpp"
#include "frontend/shop/ShopTrackShield.hpp"
#include "frontend/shop/ShopTrackWeapon.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "tests/frontend/MenuFixture.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;
using HAT = TheEnumManager::HAT;
using ARMOR = TheEnumManager::ARMOR;
using SHIELD = TheEnumManager::SHIELD;
using WEAPON = TheEnumManager::WEAPON;

// The values are positions in LIST_ITEMS_PANEL, so they have to follow the order in which the menu
// keeps its lists.
enum List : std::size_t { kWeapons = 0, kShields = 1, kHats = 2, kArmors = 3 };

// Opens the real menu and adds short ways to reach a row, read what it shows and press it.
class ShopTrackTest : public frontendtest::MenuFixture {
  protected:
    ShopTrackTest() { OpenMenu(); }

    ShopTrack& Track(std::size_t list, int item) { return *Row(list, item).GetComponent<ShopTrack>(); }
    static std::string Label(const ShopTrack& track) { return track.txtPrice->text(); }
    // Null counts as not shown, because some rows lack a part: the weapon rows have no remove
    // button.
    static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
    static bool Shown(const engine::Button* button) { return button && button->gameObject().activeSelf(); }
    // An empty slot and a slot without a sprite both give an empty string, so a test can compare
    // the name without checking for null.
    static std::string SpriteOf(const engine::Ref<engine::SpriteRenderer>& slot) {
        return slot && slot->sprite() ? slot->sprite()->name() : "";
    }
    /// Opens the equipment tab on that list, so its rows are enabled and listen.
    void ShowList(std::size_t list) {
        Menu().m_PanelManager.Show(PanelManager::PanelTyle::weapon);
        // SetButton is the handler of the list tabs. at() throws on a bad list number instead of
        // reading past the end.
        Menu().m_ItemPanelManager.SetButton(Menu().m_ItemPanelManager.LIST_ITEMS_PANEL.at(list).buCallPanel);
        Frames(1);
    }
    void Choose(ShopTrack& track) {
        // Calls the row's handler directly, so the row need not be scrolled into view. The frame
        // afterwards lets the menu catch up before anything is read.
        track.SetButton(track.buChoose);
        Frames(1);
    }
};

TEST_F(ShopTrackTest, ANewPlayerOwnsAndWearsTheFirstWeaponAndShieldAndSeesPricesElsewhere) {
    struct Case {
        const char* name;
        std::size_t list;
        int item;
        const char* label;  // nullptr: the item's price
        bool rays;
    };
    const Case cases[] = {
        {"first weapon", kWeapons, 0, "EQUIPED", true}, {"third weapon", kWeapons, 2, nullptr, false},
        {"first shield", kShields, 0, "EQUIPED", true}, {"second shield", kShields, 1, nullptr, false},
        {"first hat", kHats, 0, nullptr, false},        {"first armor", kArmors, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopTrack& track = Track(c.list, c.item);
        if (c.label) {
            EXPECT_EQ(Label(track), c.label);
        } else {
            // Needed next to the digit check, which an empty label would pass, since it has no
            // character that is not a digit.
            EXPECT_FALSE(Label(track).empty());
            EXPECT_EQ(Label(track).find_first_not_of("0123456789"), std::string::npos) << Label(track);
        }
        EXPECT_EQ(Shown(track.objRay), c.rays);
        // Weapon rows are left out because their remove button is null; that is checked once after
        // the loop.
        if (c.list != kWeapons) {
            EXPECT_EQ(Shown(track.buRemove), c.rays);
        }
    }
    EXPECT_EQ(Track(kWeapons, 0).buRemove, nullptr) << "a weapon cannot be taken off";
}

TEST_F(ShopTrackTest, OnePressBuysWhatTheCoinsAffordAndTooFewCoinsOnlyShowTheMessage) {
    struct Case {
        const char* name;
        std::size_t list;
        int item;
        int coins;
        bool bought;
    };
    // Prices from the catalogue: hat_1 195, hat_2 390, armor_1 180, armor_2 360, shield_2 675, the third
    // weapon 324.
    const Case cases[] = {
        {"hat with 200", kHats, 0, 200, true},
        {"dearer hat with 389", kHats, 1, 389, false},
        {"armor with exactly 180", kArmors, 0, 180, true},
        {"dearer armor with 100", kArmors, 1, 100, false},
        {"shield with 674", kShields, 1, 674, false},
        {"weapon with 324", kWeapons, 2, 324, true},
    };
    // The cases share one menu and what was bought stays bought, so each uses an item that no
    // other case touches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui().HideAll();
        // The row has to be on the open list, as only enabled rows hear the update that changes
        // their label.
        ShowList(c.list);
        Record().iCoin = c.coins;
        ShopTrack& track = Track(c.list, c.item);
        // Read before the press, because a purchase replaces the price with EQUIP. On a row
        // already owned, stoi would throw.
        const int price = std::stoi(Label(track));
        TakeSounds();
        log.Clear();
        Choose(track);
        if (c.bought) {
            // For hat_1, 200 - 195 leaves 5; for armor_1, 180 - 180 leaves 0.
            EXPECT_EQ(Record().iCoin, c.coins - price);
            EXPECT_EQ(Label(track), "EQUIP") << "bought, not worn";
            EXPECT_FALSE(Shown(track.objRay));
            EXPECT_FALSE(Ui().isShowing(POP_UP::note));
            // The order counts: first the click, then the coins. A refused press has no click
            // sound, only that of the message.
            EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ui_click_next", "sfx_coin"}));
        } else {
            EXPECT_EQ(Record().iCoin, c.coins);
            EXPECT_EQ(Label(track), std::to_string(price));
            EXPECT_TRUE(Ui().isShowing(POP_UP::note));
            EXPECT_EQ(Note::NOTE_CONTENT, "not_enough_coin");
            EXPECT_TRUE(log.Contains("Not ennough coin"));
            EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_show_popup"});
        }
    }
}

TEST_F(ShopTrackTest, ASecondPressWearsTheHatAndThePreviewShowsIt) {
    ShowList(kHats);
    Record().iCoin = 200;
    ShopTrack& hat = Track(kHats, 0);
    Choose(hat);
    // The first press only buys: 200 - 195 = 5 coins are left and nothing is worn yet.
    EXPECT_EQ(Record().HAT_N_USE, HAT::none);
    EXPECT_EQ(Record().iCoin, 5);
    TakeSounds();
    // The hat is owned now, so the same button equips it. Only the equip sound is played, and no
    // coins are needed.
    Choose(hat);
    EXPECT_EQ(Record().HAT_N_USE, HAT::hat_1);
    EXPECT_EQ(Label(hat), "EQUIPED");
    EXPECT_TRUE(Shown(hat.objRay));
    EXPECT_TRUE(Shown(hat.buRemove));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_use_hat"});
    EXPECT_EQ(SpriteOf(Menu().m_MainCharacter->_hat), "hat_1");
    // hat_1 gives 1 headshot, so the stat in the menu must change with the record and the preview.
    EXPECT_EQ(Menu().txtPlayer_Hat->text(), "1") << "the stats follow";
}

TEST_F(ShopTrackTest, EquippingAnotherShieldReplacesTheFirstInTheRecordAndOnBothRows) {
    ShowList(kShields);
    // Exactly the price, so the second press has no coins left and must work as equipping.
    Record().iCoin = 675;
    ShopTrack& second = Track(kShields, 1);
    Choose(second);
    Choose(second);
    EXPECT_EQ(Record().SHIELD_IN_USE, SHIELD::shield_2);
    EXPECT_EQ(Label(second), "EQUIPED");
    // Nobody pressed this row. It loses its rays and its label only because it listens on the open
    // list.
    EXPECT_EQ(Label(Track(kShields, 0)), "EQUIP") << "the old row refreshes through OnUpdateInfo";
    EXPECT_FALSE(Shown(Track(kShields, 0).objRay));
    EXPECT_EQ(SpriteOf(Menu().m_MainCharacter->_shield), "shield_2");
}

TEST_F(ShopTrackTest, RemovingTheArmorTakesItOffTheRecordAndThePreview) {
    ShowList(kArmors);
    Record().iCoin = 180;
    ShopTrack& armor = Track(kArmors, 0);
    Choose(armor);
    Choose(armor);
    // Confirms that the armor is really worn; otherwise the checks after the removal would pass
    // without proving anything.
    ASSERT_EQ(Record().CURRENT_ARMOR, ARMOR::armor_1);
    EXPECT_FALSE(SpriteOf(Menu().m_MainCharacter->_armor).empty());
    // One armor fills two slots of the preview, the armor and the cloak, so taking it off has to
    // empty both.
    EXPECT_FALSE(SpriteOf(Menu().m_MainCharacter->_cloak).empty());
    TakeSounds();
    armor.SetButton(armor.buRemove);
    Frames(1);
    EXPECT_EQ(Record().CURRENT_ARMOR, ARMOR::none);
    EXPECT_EQ(SpriteOf(Menu().m_MainCharacter->_armor), "");
    EXPECT_EQ(SpriteOf(Menu().m_MainCharacter->_cloak), "");
    // EQUIP and not a price: the armor is taken off but still owned.
    EXPECT_EQ(Label(armor), "EQUIP");
    EXPECT_FALSE(Shown(armor.buRemove));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_back"});
}

TEST_F(ShopTrackTest, TheHintedWeaponAnswersNotLevelBeforeItsHintAndIsGivenAfterIt) {
    struct Case {
        const char* name;
        int tutorials;
        bool granted;
    };
    for (const Case& c : {Case{"before the hint", 0, false}, Case{"hint pending", 1, true}}) {
        SCOPED_TRACE(c.name);
        // Makes each case a new player. The menu is opened again afterwards so that it is built
        // from the emptied preferences.
        engine::Preferences::DeleteAll();
        OpenMenu();
        // Set after the menu was built, so the row cannot rely on a value taken while it was being
        // created.
        engine::Preferences::SetInt(PreferenceKeys::Tutorials, c.tutorials);
        ShowList(kWeapons);
        // More than enough for a purchase, so a refusal cannot come from the coins.
        Record().iCoin = 10000;
        auto& row = *Row(kWeapons, 1).GetComponent<ShopTrackWeapon>();
        ASSERT_EQ(row.WEAPON_DATA->name, "Weapon_2");
        // The label is the same in both cases; only the press tells whether the hint is pending.
        EXPECT_EQ(Label(row), "lvl 5");
        EXPECT_EQ(row.imaTrack->sprite(), row.spriTrackBlue2);
        Choose(row);
        EXPECT_EQ(Record().iCoin, 10000) << "never bought with coins";
        if (c.granted) {
            EXPECT_EQ(Record().WEAPON_IN_USE, WEAPON::weapon_2);
            EXPECT_EQ(Label(row), "EQUIPED");
            EXPECT_EQ(Pref(std::string(PreferenceKeys::Tutorials)), 0);
            // Read with a default of -1, so the 0 must really have been stored and is not just a
            // missing key.
            EXPECT_EQ(Pref(std::string(PreferenceKeys::showOffer), -1), 0);
            EXPECT_FALSE(Ui().isShowing(POP_UP::note));
        } else {
            EXPECT_EQ(Record().WEAPON_IN_USE, WEAPON::weapon_defaul);
            EXPECT_TRUE(Ui().isShowing(POP_UP::note));
            EXPECT_EQ(Note::NOTE_CONTENT, "notLevel");
            EXPECT_EQ(Label(row), "lvl 5");
        }
        Ui().HideAll();
    }
}

TEST_F(ShopTrackTest, TakingTheHintedWeaponEndsTheHintAndFreesTheList) {
    // Set before the menu opens, as the hints must already be showing when it appears.
    engine::Preferences::SetInt(PreferenceKeys::Tutorials, 1);
    OpenMenu();
    engine::GameObject& hints = *engine::GameObject::Find("Tutorials");
    EXPECT_TRUE(hints.transform().GetChild(0)->gameObject().activeSelf()) << "points at the weapon tab";
    // Leaves another list open on purpose: the tap on the tab must bring the weapons back, or the
    // second hint would point at a row that is hidden.
    ShowList(kArmors);  // the armor list was the last one open
    Menu().m_PanelManager.Show(PanelManager::PanelTyle::battle);
    Tap(Menu().m_PanelManager.LIST_PANEL[0].buButton);
    EXPECT_TRUE(Menu().m_ItemPanelManager.LIST_ITEMS_PANEL[kWeapons].objPanel->activeSelf());
    auto& scroll = *engine::GameObject::Find("Panel_weapon")->GetComponent<engine::ScrollRect>();
    EXPECT_FALSE(hints.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(hints.transform().GetChild(1)->gameObject().activeSelf()) << "points at the weapon";
    // Scrolling is locked while the hint points at the weapon, so the row cannot be dragged away
    // from under it.
    EXPECT_FALSE(scroll.horizontal());
    Tap(Row(kWeapons, 1).GetComponent<ShopTrack>()->buChoose);
    EXPECT_FALSE(hints.transform().GetChild(1)->gameObject().activeSelf());
    // Taking the weapon has to undo the lock, or the player could no longer reach the rest of the
    // list.
    EXPECT_TRUE(scroll.horizontal());
    EXPECT_EQ(Record().WEAPON_IN_USE, WEAPON::weapon_2);
}

TEST_F(ShopTrackTest, LabelsAndNamesFollowTheStoredLanguage) {
    struct Case {
        const char* name;
        int language;
        const char* equipped;
        const char* owned;
        bool chineseName;
    };
    const Case cases[] = {
        {"english", 1, "EQUIPED", "EQUIP", false},
        {"chinese", 0, "已装备", "装备", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::SetInt(PreferenceKeys::language, c.language);
        // The menu is built again so that every row reads the language just stored.
        Rebuild();
        Record().iCoin = 675;
        ShopTrack& second = Track(kShields, 1);
        // Buys only in the first round. The shield stays owned, and one more press in the second
        // round would equip it and turn the label into the equipped text.
        if (!Record().IsItemActived(SHIELD::shield_2)) Choose(second);
        EXPECT_EQ(Label(Track(kShields, 0)), c.equipped);
        EXPECT_EQ(Label(second), c.owned);
        // The cast relies on the row coming from the shield list, whose rows are ShopTrackShield.
        const auto& data = *static_cast<ShopTrackShield&>(second).SHIELD_DATA;
        EXPECT_EQ(second.txtName->text(), c.chineseName ? data.strName2 : data.strName);
    }
    // Any other value leaves whatever the labels showed.
    engine::Preferences::SetInt(PreferenceKeys::language, 2);
    ShopTrack& first = Track(kShields, 0);
    first.HandleUpdateInfo();
    // The first shield was left with the Chinese text by the last case. With the value 2 the
    // refresh finds no text to set and leaves it alone.
    EXPECT_EQ(Label(first), "已装备");
}

// Checks the form of the texts as well as the numbers: the armor's value has a plus, the other
// values have none, and bonuses are percentages.
TEST_F(ShopTrackTest, TheRowsTextsSayTheItemsStatsAndBonuses) {
    struct Case {
        const char* name;
        std::size_t list;
        int item;
        const char* value;
        const char* bonus;
    };
    // hat_1: 1 headshot, +5 %; shield_1: 2 defense, +2 %; armor_1: 40 hp, +5 % damage; the first weapon 10.
    const Case cases[] = {{"hat", kHats, 0, "1", "+5%"},
                          {"shield", kShields, 0, "2", "+2%"},
                          {"armor", kArmors, 0, "+40", "+5%"},
                          {"weapon", kWeapons, 0, "10", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopTrack& track = Track(c.list, c.item);
        EXPECT_EQ(track.txtValue->text(), c.value);
        if (c.bonus) {
            EXPECT_EQ(track.txtBonus->text(), c.bonus);
        } else {
            // Weapon rows have no bonus text at all, so code working on all rows must check for
            // null first.
            EXPECT_EQ(track.txtBonus, nullptr);
        }
        // The lock is invisible on all four rows, also on the hat and armor a new player does not
        // own.
        EXPECT_EQ(track.imaLock->color().a, 0.0f);
    }
}

TEST_F(ShopTrackTest, TheRaysTurnATenthOfADegreeAFrameWhileTheirListIsShown) {
    // The first shield is worn from the start, so its row has rays to turn.
    ShopTrack& equipped = Track(kShields, 0);
    const float hidden = equipped.vEuler.z;
    Frames(5);
    EXPECT_EQ(equipped.vEuler.z, hidden) << "a hidden list does not turn";
    ShowList(kShields);
    const float before = equipped.vEuler.z;
    Frames(10);
    // Ten frames of 0.1 degrees, with z going down: the expected difference is -1.0.
    EXPECT_NEAR(equipped.vEuler.z - before, -1.0f, 1e-3f);
    const float shown = equipped.objRay->transform().eulerAngles().z * 3.14159265f / 180.0f;
    const float wanted = equipped.vEuler.z * 3.14159265f / 180.0f;
    // The transform may give the same direction as another number, such as 359 for -1, so sine and
    // cosine are compared instead of degrees. Cosine alone could not tell -1 from 1.
    EXPECT_NEAR(std::cos(shown), std::cos(wanted), 1e-4f);
    EXPECT_NEAR(std::sin(shown), std::sin(wanted), 1e-4f);
}

}  // namespace
}  // namespace game
