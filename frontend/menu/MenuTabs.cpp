/*
 * Builds the contents of the five tabs and the offer window under the menu canvas. Each builder
 * creates its widgets hidden, stores the pointers the controller needs in its fields, and returns
 * the root object that is shown or hidden as a whole. Four tabs share the same board with a back
 * button; the battle tab is two bare cards. Only the offer's buttons get their listeners here; the
 * other buttons are handed over as pointers or given to their shop row.
 */
#include "frontend/menu/MenuTabs.hpp"

#include <array>
#include <string>

#include "audio/TheSoundManager.hpp"
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/menu/MainCode_Menu.hpp"
#include "frontend/shop/ShopRows.hpp"
#include "frontend/shop/ShopTrackSupport.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using KIND = TheEnumManager::KIND_OF_ITEM;
using engine::Color;
using engine::Vector2;

constexpr Vector2 kListSize{1150.0f, 476.0f};
constexpr Color kCampaignFace{0.30f, 0.62f, 0.88f, 1.0f};
constexpr Color kNightmareFace{0.45f, 0.28f, 0.62f, 1.0f};
constexpr Color kCardFace{1.0f, 0.90f, 0.66f, 1.0f};

WindowKit::LabelStyle Style(float size, Color color, bool outline, Color outlineColor = Colors::buttonInk) {
    WindowKit::LabelStyle style;
    style.size = size;
    style.color = color;
    style.bold = true;
    style.outline = outline;
    style.outlineColor = outlineColor;
    return style;
}

// A tab's board in the content area, hidden until its tab is chosen, with a title ribbon.
WindowKit::Window Board(engine::GameObject& canvas, const std::string& name, const char* titleKey) {
    WindowKit::Window window;
    window.size = {MenuTabs::kAreaWidth, MenuTabs::kAreaHeight};
    window.panel = &WindowKit::Element(canvas, name, {MenuTabs::kAreaX, MenuTabs::kAreaY}, window.size);
    // Panel and board are the same object here, unlike in a popup from WindowKit::MakeWindow.
    // Setting both lets the WindowKit helpers and the builders below treat the two kinds of window
    // alike.
    window.board = window.panel;
    window.panel->AddComponent<engine::Image>().sprite(WindowKit::BoardSprite(window.size));
    // A null key means no ribbon. BuildEquipment uses this, since its row of list buttons takes
    // the top of the board.
    if (titleKey) WindowKit::BindKey(WindowKit::AddRibbon(window, 560.0f), titleKey);
    window.panel->SetActive(false);
    return window;
}

// Top-left corner of a board: back to the battle tab.
void BackButton(const WindowKit::Window& window, MainCode_Menu& menu) {
    // Positions count from the board's centre, so minus half the width plus 40 is 40 units in from
    // the left edge, and half the height minus 36 is 36 below the top.
    const Vector2 corner{-window.size.x * 0.5f + 40.0f, window.size.y * 0.5f - 36.0f};
    // Collects one button from each of the four tabs that call this: equipment, outfit, support
    // and video reward.
    menu.backToBattle.push_back(
        &WindowKit::MakeRoundButton(*window.board, "buBackToBattle", corner, 52.0f, Colors::info, "icon_back", 0.52f));
}

// Returns the play button and hands back the two labels through the reference parameters, so the
// caller can bind them straight to the menu's fields. The level and best-score labels are left
// without text here.
engine::Button& ModeCard(engine::GameObject& parent, const char* name, float x, Color face, const char* titleKey,
                         const char* icon, engine::Text*& level, engine::Text*& best) {
    const Vector2 size{540.0f, 600.0f};
    engine::GameObject& card = WindowKit::Element(parent, name, {x, -40.0f}, size);
    card.AddComponent<engine::Image>().sprite(WindowKit::FaceSprite(size, 40.0f, face, false));
    WindowKit::BindKey(
        WindowKit::Label(card, "title", {0.0f, 228.0f}, {480.0f, 92.0f}, Style(58.0f, Color::white(), true)), titleKey);
    // The corner radius of 110 is half the height of 220, so the light patch behind the icon has
    // fully round ends.
    WindowKit::Box(card, "well", {0.0f, 70.0f}, {300.0f, 220.0f}, {1.0f, 1.0f, 1.0f, 0.22f}, 110.0f);
    WindowKit::AddIcon(card, icon, {0.0f, 70.0f}, 190.0f);
    level = &WindowKit::Label(card, "level", {0.0f, -84.0f}, {480.0f, 80.0f}, Style(52.0f, Color::white(), true));
    best = &WindowKit::Label(card, "best", {0.0f, -156.0f}, {480.0f, 60.0f},
                             Style(38.0f, {1.0f, 0.92f, 0.55f, 1.0f}, true));
    engine::Button& play = WindowKit::MakeButton(card, "buPlay", {0.0f, -240.0f}, {320.0f, 104.0f}, Colors::confirm);
    WindowKit::AddIcon(play.gameObject(), "icon_play", {-100.0f, 4.0f}, 56.0f);
    // Both wordings are given in place, whereas BindKey looks a text up by its key.
    WindowKit::BindBilingual(WindowKit::AddButtonLabel(play, 52.0f, {30.0f, 0.0f}, 0.6f), "PLAY", "开始");
    return play;
}

}  // namespace

// The cards are 540 wide and centred at -300 and 300, which leaves 60 units between them. The tab
// has no board and no back button, being the place the back buttons lead to.
engine::GameObject& MenuTabs::BuildBattle(engine::GameObject& canvas, MainCode_Menu& menu) {
    engine::GameObject& tab = WindowKit::Element(canvas, "TabBattle", {kAreaX, kAreaY}, {kAreaWidth, kAreaHeight});
    tab.SetActive(false);
    menu.buPlayMode_Campain = &ModeCard(tab, "Campaign", -300.0f, kCampaignFace, "campaign", "icon_flag",
                                        menu.txtCampaint_CurrentLevel, menu.txtCampaint_HighScore);
    menu.buPlayMode_Nightmare = &ModeCard(tab, "Nightmare", 300.0f, kNightmareFace, "nightmare", "icon_skull",
                                          menu.txtNightmare_CurrentLevel, menu.txtNightmare_HighScore);
    return tab;
}

engine::GameObject& MenuTabs::BuildEquipment(engine::GameObject& canvas, MainCode_Menu& menu) {
    WindowKit::Window window = Board(canvas, "TabWeapon", nullptr);
    BackButton(window, menu);
    struct Sub {
        const char* key;
        const char* icon;
        const char* panel;
        const char* scroll;
        KIND kind;
        // A pointer to member, so the loop can put each button into its own field of
        // ItemPanelManager.
        engine::Button* ItemPanelManager::*button;
    };
    const std::array<Sub, 4> subs{{
        {"shop_weapons", "icon_sword", "List_weapon", "Panel_weapon", KIND::weapon,
         &ItemPanelManager::buCallPanel_Weapon},
        {"shop_shields", "icon_shield", "List_shield", "Panel_Shield", KIND::shield,
         &ItemPanelManager::buCallPanel_Shield},
        {"shop_hats", "icon_helmet", "List_hat", "Panel_hat", KIND::hat, &ItemPanelManager::buCallPanel_Hat},
        {"shop_armor", "icon_armor", "List_armor", "Panel_armor", KIND::outfit, &ItemPanelManager::buCallPanel_Outfit},
    }};
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const Sub& sub = subs[i];
        // Gives -330, -60, 210 and 480. A step of 270 for buttons 250 wide leaves gaps of 20, and
        // the row's middle lies 75 right of the board's centre, leaving the left corner to the
        // back button.
        const float x = -330.0f + 270.0f * static_cast<float>(i);
        engine::Button& button = WindowKit::MakeButton(*window.board, std::string("buCall_") + sub.panel, {x, 300.0f},
                                                       {250.0f, 92.0f}, Colors::wood);
        WindowKit::AddIcon(button.gameObject(), sub.icon, {-88.0f, 4.0f}, 56.0f);
        WindowKit::BindKey(WindowKit::AddButtonLabel(button, 31.0f, {28.0f, 0.0f}, 0.68f), sub.key);
        menu.m_ItemPanelManager.*sub.button = &button;
        // All four lists occupy the same place on the board, so they are meant to be shown one at
        // a time. The offset of -50 is repeated in BuildTutorialHints.
        ItemPanel list = ShopRows::BuildList(*window.board, sub.panel, sub.scroll, sub.kind, {0.0f, -50.0f}, kListSize);
        // Has to be set before push_back, because the vector stores a copy of the list; a later
        // change to the local variable would not reach it.
        list.buCallPanel = &button;
        menu.m_ItemPanelManager.LIST_ITEMS_PANEL.push_back(list);
    }
    return *window.panel;
}

engine::GameObject& MenuTabs::BuildOutfit(engine::GameObject& canvas, MainCode_Menu& menu) {
    WindowKit::Window window = Board(canvas, "TabOutfit", "shop_armor");
    BackButton(window, menu);
    // The same kind of item as "List_armor" in the equipment tab, but a separate list. It is kept
    // in a field of its own and not in LIST_ITEMS_PANEL, as this tab has no sub-lists to switch
    // between.
    menu.m_OutfitPanel =
        ShopRows::BuildList(*window.board, "List_outfit", "Panel_outfit", KIND::outfit, {0.0f, -40.0f}, kListSize);
    return *window.panel;
}

engine::GameObject& MenuTabs::BuildSupport(engine::GameObject& canvas, MainCode_Menu& menu) {
    WindowKit::Window window = Board(canvas, "TabSupport", "shop_prop");
    BackButton(window, menu);
    const Vector2 size{268.0f, 560.0f};
    for (int i = 0; i < 4; ++i) {
        // Gives -432, -144, 144 and 432: four cards 268 wide with gaps of 20, centred on the
        // board.
        const float x = -432.0f + 288.0f * static_cast<float>(i);
        // Object names and text keys count from 1, the enum from 0: the first card has support
        // value 0 and the keys "prop1" and "content1".
        const std::string n = std::to_string(i + 1);
        engine::GameObject& card = WindowKit::Element(*window.board, "Support" + n, {x, -50.0f}, size);
        card.AddComponent<engine::Image>().sprite(WindowKit::FaceSprite(size, 32.0f, kCardFace, false));
        auto& row = card.AddComponent<ShopTrackSupport>();
        // The cast needs the first four SUPPORT values to be 0 to 3, in the same order as the
        // numbered texts. Reordering the enum would put a wrong name and description on a card.
        row.eSupport = static_cast<TheEnumManager::SUPPORT>(i);
        row.txtName =
            &WindowKit::Label(card, "Name", {0.0f, 232.0f}, {240.0f, 56.0f}, Style(38.0f, Colors::ink, false));
        WindowKit::BindKey(*row.txtName, "prop" + n);
        WindowKit::Box(card, "well", {0.0f, 110.0f}, {190.0f, 170.0f}, {1.0f, 1.0f, 1.0f, 0.45f}, 60.0f);
        // Created without a sprite; the image is handed to the row through imaIcon.
        row.imaIcon = &WindowKit::Element(card, "Icon", {0.0f, 110.0f}, {150.0f, 150.0f}).AddComponent<engine::Image>();
        row.imaIcon->raycastTarget(false);
        // The count badge hangs over the lower right corner of the well, which lies at x = 95, y =
        // 25.
        engine::Image& badge = WindowKit::Box(card, "count", {80.0f, 30.0f}, {112.0f, 56.0f}, Colors::ribbon, 28.0f);
        row.txtValue = &WindowKit::Label(badge.gameObject(), "Value", {0.0f, 1.0f}, {104.0f, 50.0f},
                                         Style(34.0f, Color::white(), true, Colors::ribbonInk));
        WindowKit::LabelStyle body = Style(28.0f, Colors::inkSoft, false);
        body.bold = false;
        row.txtContent = &WindowKit::Label(card, "Content", {0.0f, -70.0f}, {240.0f, 150.0f}, body);
        // The description is a paragraph in a box 240 wide, so it has to wrap, unlike the one-line
        // labels around it.
        row.txtContent->wrap(true);
        WindowKit::BindKey(*row.txtContent, "content" + n);
        row.buBuy = &WindowKit::MakeButton(card, "buBuy", {0.0f, -214.0f}, {220.0f, 84.0f}, Colors::warm);
        WindowKit::AddIcon(row.buBuy->gameObject(), "icon_coin", {-66.0f, 4.0f}, 48.0f);
        row.txtPrive = &WindowKit::AddButtonLabel(*row.buBuy, 40.0f, {24.0f, 0.0f}, 0.6f);
    }
    return *window.panel;
}

engine::GameObject& MenuTabs::BuildVideoReward(engine::GameObject& canvas, MainCode_Menu& menu) {
    WindowKit::Window window = Board(canvas, "TabVideoReward", "freecoin");
    BackButton(window, menu);
    engine::GameObject& board = *window.board;
    WindowKit::Box(board, "glow", {0.0f, 80.0f}, {420.0f, 300.0f}, {1.0f, 0.86f, 0.40f, 0.35f}, 150.0f);
    WindowKit::AddIcon(board, "icon_coin", {-70.0f, 60.0f}, 170.0f);
    WindowKit::AddIcon(board, "icon_coin", {60.0f, 110.0f}, 150.0f);
    WindowKit::AddIcon(board, "icon_coin", {40.0f, 10.0f}, 130.0f);
    engine::Button& watch =
        WindowKit::MakeButton(board, "buFreeCoin", {0.0f, -200.0f}, {440.0f, 120.0f}, Colors::confirm);
    WindowKit::AddIcon(watch.gameObject(), "icon_play", {-150.0f, 4.0f}, 64.0f);
    // No text is set here, since the number shown depends on the controller's iFreeCoin.
    menu.txtFreeCoin = &WindowKit::AddButtonLabel(watch, 64.0f, {36.0f, 0.0f}, 0.62f);
    menu.buFreeCoin = &watch;
    WindowKit::LabelStyle hint = Style(40.0f, Colors::inkSoft, false);
    WindowKit::BindBilingual(WindowKit::Label(board, "hint", {0.0f, -80.0f}, {1000.0f, 60.0f}, hint),
                             "Watch a short video for free coins.", "观看一段短视频，领取免费金币。");
    return *window.panel;
}

// Differs from the tabs in being a popup from MakeWindow, with a separate panel and board. The
// canvas owns it; the returned reference and m_PanelManager.offer refer to the same panel.
engine::GameObject& MenuTabs::BuildOffer(engine::GameObject& canvas, MainCode_Menu& menu) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Offer", {1120.0f, 660.0f});
    // The offer pops with its own animator; the board's popup one would fight it.
    window.board->GetComponent<engine::Animator>()->enabled(false);
    // This animator sits on the panel, not on the board, so it moves the window as a whole.
    window.panel->AddComponent<engine::Animator>(engine::AnimationLibrary::Controller("offer"));
    WindowKit::BindKey(WindowKit::AddRibbon(window, 560.0f), "offerTitle");
    // Paired by index with the name keys "offerItem1" to "offerItem3", so a picture and its text
    // must be changed together.
    const char* icons[] = {"shield_2", "hat_1", "armor_1_icon"};
    for (int i = 0; i < 3; ++i) {
        // Gives -340, 0 and 340. Cards 300 wide leave gaps of 40, and the row spans 980 of the
        // window's 1120 units.
        const float x = -340.0f + 340.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        engine::GameObject& card = WindowKit::Element(*window.board, "item" + n, {x, 50.0f}, {300.0f, 320.0f});
        card.AddComponent<engine::Image>().sprite(WindowKit::FaceSprite({300.0f, 320.0f}, 30.0f, kCardFace, false));
        card.GetComponent<engine::Image>()->raycastTarget(false);
        WindowKit::Picture(card, "icon", icons[i], {0.0f, 40.0f}, {180.0f, 180.0f});
        WindowKit::BindKey(
            WindowKit::Label(card, "name", {0.0f, -110.0f}, {280.0f, 60.0f}, Style(32.0f, Colors::ink, false)),
            "offerItem" + n);
    }
    engine::Button& buy =
        WindowKit::MakeButton(*window.board, "buBuyOffer", {0.0f, -220.0f}, {380.0f, 110.0f}, Colors::confirm);
    WindowKit::AddIcon(buy.gameObject(), "icon_play", {-120.0f, 4.0f}, 60.0f);
    WindowKit::BindKey(WindowKit::AddButtonLabel(buy, 54.0f, {30.0f, 0.0f}, 0.6f), "offerBuy");
    buy.onClick.AddListener([&menu] {
        TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
        menu.buyOffer();
    });
    engine::Button& close = WindowKit::AddCloseButton(window, "buCloseOffer");
    close.onClick.AddListener([&menu] {
        TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_back);
        // False tells the controller that the window was closed without buying.
        menu.closeOffer(false);
    });
    // Hidden only after everything inside is built; the controller reaches the inactive window
    // through the pointer stored next.
    window.panel->SetActive(false);
    menu.m_PanelManager.offer = window.panel;
    return *window.panel;
}

}  // namespace game
