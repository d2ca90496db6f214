/*
 * Assembles the menu scene in code: camera and managers first, then a canvas whose controller is
 * added before the widgets it points to. The helpers take that controller by reference and write
 * pointers to the widgets they make into its fields and its PanelManager, so hierarchy and wiring
 * grow together. This happens inside one build scope, which keeps the controller from waking until
 * the wiring is complete. The tab bar is built after the tab contents because it stores their
 * pointers.
 */
#include "frontend/menu/MenuScene.hpp"

#include <array>
#include <string>

#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/menu/MainCode_Menu.hpp"
#include "frontend/menu/MenuStage.hpp"
#include "frontend/menu/MenuTabs.hpp"
#include "frontend/menu/TabSlider.hpp"
#include "frontend/shop/GemBoard.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using PanelTyle = PanelManager::PanelTyle;
using engine::Color;
using engine::Vector2;

constexpr Color kSky{0.50f, 0.76f, 0.95f, 1.0f};
// The canvas is drawn in its own units; its Transform is scaled so that a UI element's world position is in the
// camera's world units (80 canvas units each), and offsets given in world units look as they do in the world.
constexpr float kCanvasWorldScale = 1.0f / 80.0f;
constexpr float kTopBarY = 482.0f;
constexpr float kTabBarY = -470.0f;
// Distance between tab centres. With a tab width of 232 it leaves a gap of 16, and the outer tabs
// end 496 + 116 = 612 units from the middle, inside the bar's half width of 645.
constexpr float kTabStep = 248.0f;
constexpr Vector2 kTabSize{232.0f, 126.0f};
constexpr Color kTabFace{0.93f, 0.60f, 0.20f, 1.0f};
constexpr Color kChipFace{0.10f, 0.14f, 0.22f, 0.62f};

WindowKit::LabelStyle Style(float size, Color color, bool outline) {
    WindowKit::LabelStyle style;
    style.size = size;
    style.color = color;
    style.bold = true;
    style.outline = outline;
    return style;
}

void BuildCamera() {
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera.backgroundColor(kSky);
    camera.gameObject().transform().position({0.0f, 0.0f, -10.0f});
}

engine::Button& RoundButton(engine::GameObject& parent, const std::string& name, Vector2 at, Color face,
                            const char* icon) {
    return WindowKit::MakeRoundButton(parent, name, at, 54.0f, face, icon);
}

void BuildTopBar(engine::GameObject& canvas, MainCode_Menu& menu) {
    menu.buSetting = &RoundButton(canvas, "buSetting", {-880.0f, kTopBarY}, Colors::info, "icon_gear");
    menu.buVideoReward = &RoundButton(canvas, "buVideoReward", {-756.0f, kTopBarY}, Colors::warm, "icon_gift");

    // The offer's reopen button; its first child is the countdown.
    engine::GameObject& reopen = WindowKit::Element(canvas, "showOffer", {-620.0f, kTopBarY - 6.0f}, {128.0f, 128.0f});
    // Must stay the first child of showOffer, so it is created before the button: the countdown is
    // written to child 0. The starting text matches kOfferSeconds, 600 s.
    WindowKit::Label(reopen, "countdown", {0.0f, -72.0f}, {150.0f, 52.0f}, Style(34.0f, Color::white(), true), "10:00");
    engine::Button& reopenButton =
        WindowKit::MakeRoundButton(reopen, "buReopen", {0.0f, 6.0f}, 54.0f, Colors::ribbon, "icon_star", 0.66f);
    // The listener keeps a reference to the menu. The menu is a component of the canvas and this
    // button hangs below that canvas, so both belong to the same hierarchy.
    reopenButton.onClick.AddListener([&menu] {
        TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
        menu.clcikShowOffer();
    });
    reopen.SetActive(false);
    menu.m_PanelManager.showOffer = &reopen;

    const Vector2 boardSize{370.0f, 96.0f};
    engine::Button& coins = WindowKit::MakeButton(canvas, "GemBoard", {740.0f, kTopBarY}, boardSize, kChipFace);
    // Replaces the face MakeButton gave the button. The corner radius of 48 is half the board's
    // height of 96, which rounds the ends completely.
    coins.GetComponent<engine::Image>()->sprite(WindowKit::FaceSprite(boardSize, 48.0f, {0.20f, 0.24f, 0.34f, 1.0f}));
    WindowKit::AddIcon(coins.gameObject(), "icon_coin", {-142.0f, 2.0f}, 76.0f);
    engine::Text& value = WindowKit::AddButtonLabel(coins, 44.0f, {0.0f, 0.0f}, 0.6f);
    engine::GameObject& plus = WindowKit::Element(coins.gameObject(), "plus", {148.0f, 0.0f}, {62.0f, 62.0f});
    plus.AddComponent<engine::Image>().sprite(WindowKit::CircleSprite(31.0f, Colors::confirm));
    // The plus is only a picture: without a raycast target of its own it leaves clicks to the
    // GemBoard button beneath.
    plus.GetComponent<engine::Image>()->raycastTarget(false);
    WindowKit::Label(plus, "sign", {0.0f, 3.0f}, {60.0f, 62.0f}, Style(40.0f, Color::white(), true), "+");
    auto& board = coins.gameObject().AddComponent<GemBoard>();
    board.buThis = &coins;
    board.txtValue = &value;
}

// Four chips under the preview: hit points, shield, hat, damage; each label's parent is its chip.
void BuildStats(engine::GameObject& canvas, MainCode_Menu& menu) {
    struct Stat {
        const char* name;
        const char* icon;
        // A pointer to member, so the loop can store each label in its own field of the menu
        // without a branch per stat.
        engine::Text* MainCode_Menu::*label;
    };
    const std::array<Stat, 4> stats{{{"statHp", "icon_heart", &MainCode_Menu::txtPlayer_Hp},
                                     {"statShield", "icon_shield", &MainCode_Menu::txtPlayer_Shield},
                                     {"statHat", "icon_helmet", &MainCode_Menu::txtPlayer_Hat},
                                     {"statDamage", "icon_sword", &MainCode_Menu::txtPlayer_Damage}}};
    for (std::size_t i = 0; i < stats.size(); ++i) {
        // Two columns and two rows: i % 2 picks the column, i / 2 the row. Index 3 (damage) gives
        // x = -820 + 250 = -570 and y = -300 - 92 = -392.
        const Vector2 at{-820.0f + 250.0f * static_cast<float>(i % 2), -300.0f - 92.0f * static_cast<float>(i / 2)};
        engine::Image& chip = WindowKit::Box(canvas, stats[i].name, at, {232.0f, 78.0f}, kChipFace, 39.0f);
        WindowKit::AddIcon(chip.gameObject(), stats[i].icon, {-76.0f, 0.0f}, 54.0f);
        engine::Text& label = WindowKit::Label(chip.gameObject(), "value", {26.0f, 2.0f}, {140.0f, 64.0f},
                                               Style(44.0f, Color::white(), true));
        label.alignment(engine::TextAnchor::MiddleLeft);
        menu.*stats[i].label = &label;
    }
}

struct TabSpec {
    PanelTyle type;
    const char* name;
    const char* icon;
    const char* key;
};

// The order here is the order on screen from left to right, and BuildMenu's contents array must
// follow it index by index. Battle is at index 2, the middle of the bar. The tutorial hint and the
// can-buy mark assume that weapon is at index 0.
constexpr std::array<TabSpec, 5> kTabs{{{PanelTyle::weapon, "buTabWeapon", "icon_sword", "items"},
                                        {PanelTyle::outfit, "buTabOutfit", "icon_armor", "armor"},
                                        {PanelTyle::battle, "buTabBattle", "icon_battle", "battle"},
                                        {PanelTyle::support, "buTabSupport", "support_supper_arrow", "support"},
                                        {PanelTyle::video_reward, "buTabVideo", "icon_gift", "freecoin"}}};

void BuildTabBar(engine::GameObject& canvas, MainCode_Menu& menu, const std::array<engine::GameObject*, 5>& contents) {
    WindowKit::Box(canvas, "TabBar", {MenuTabs::kAreaX, kTabBarY - 6.0f}, {1290.0f, 150.0f}, kChipFace, 40.0f);
    // A glow behind the chosen tab that glides from tab to tab.
    engine::Image& marker = WindowKit::Box(canvas, "TabMarker", {MenuTabs::kAreaX, kTabBarY + 4.0f},
                                           kTabSize + Vector2{22.0f, 22.0f}, {1.0f, 0.95f, 0.62f, 1.0f}, 40.0f);
    auto& slider = marker.gameObject().AddComponent<TabSlider>();
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const TabSpec& spec = kTabs[i];
        // Centres the five tabs on kAreaX: index 0 lies 2 * 248 = 496 units to the left, index 2
        // exactly on it and index 4 lies 496 to the right.
        const Vector2 at{MenuTabs::kAreaX + kTabStep * (static_cast<float>(i) - 2.0f), kTabBarY};
        engine::Button& button = WindowKit::MakeButton(canvas, spec.name, at, kTabSize, kTabFace);
        engine::Image& icon = WindowKit::AddIcon(button.gameObject(), spec.icon, {0.0f, 20.0f}, 64.0f);
        WindowKit::BindKey(WindowKit::AddButtonLabel(button, 34.0f, {0.0f, -40.0f}, 0.9f), spec.key);
        // Looks up the child by the name "label", so the label has to be added first and keep that
        // name. It is resized to 232 * 0.9 = 208.8 by 54 so that it fits under the icon.
        button.gameObject().transform().Find("label")->gameObject().GetComponent<engine::RectTransform>()->sizeDelta(
            {kTabSize.x * 0.9f, 54.0f});
        PanelManager::UnitPanel panel;
        panel.ePanelTyle = spec.type;
        panel.buButton = &button;
        panel.objPanel = contents[i];
        menu.m_PanelManager.LIST_PANEL.push_back(panel);
        // Pushed in the same pass as LIST_PANEL, so an index means the same tab in both lists. The
        // slider gets the content object as well as the button and icon rectangles.
        slider.tabs.push_back(
            {button.GetComponent<engine::RectTransform>(), contents[i], icon.GetComponent<engine::RectTransform>()});
    }
}

// "Tutorials": child 0 points at the weapon tab, child 1 at the hinted weapon in the weapon list.
void BuildTutorialHints(engine::GameObject& canvas) {
    engine::GameObject& hints = WindowKit::Element(canvas, "Tutorials", {}, {10.0f, 10.0f});
    const Vector2 tab{MenuTabs::kAreaX - 2.0f * kTabStep, kTabBarY + 150.0f};
    // Repeats the layout of BuildEquipment: -575 is half the list width of 1150 and -50 the list's
    // vertical offset on the board. The sum is kAreaX - 154, kAreaY + 220. Changing kListSize or
    // that offset in MenuTabs means changing this place too.
    const Vector2 row{MenuTabs::kAreaX - 575.0f + 24.0f + 250.0f + 22.0f + 125.0f, MenuTabs::kAreaY - 50.0f + 270.0f};
    const std::array<Vector2, 2> places{tab, row};
    for (std::size_t i = 0; i < places.size(); ++i) {
        engine::GameObject& hint = WindowKit::Element(hints, "hint" + std::to_string(i), places[i], {320.0f, 120.0f});
        auto& bubble = hint.AddComponent<engine::Image>();
        bubble.sprite(WindowKit::FaceSprite({320.0f, 96.0f}, 40.0f, Colors::ribbon));
        bubble.raycastTarget(false);
        WindowKit::BindBilingual(
            WindowKit::Label(hint, "text", {0.0f, 4.0f}, {290.0f, 80.0f}, Style(40.0f, Color::white(), true)),
            "New weapon!", "新武器！");
        WindowKit::AddIcon(hint, "icon_touch", {120.0f, -70.0f}, 90.0f);
        // Both hints start hidden. Their order under "Tutorials" matters, since they are told
        // apart by child index.
        hint.SetActive(false);
    }
}

void BuildMenu(engine::GameObject& canvas, MainCode_Menu& menu) {
    // May be null when the player figure is not found; the rest of the menu is built all the same.
    menu.m_MainCharacter = MenuStage::Build();
    BuildTopBar(canvas, menu);
    BuildStats(canvas, menu);
    // Same order as kTabs, since BuildTabBar pairs the two by index. Braced initialisers are
    // evaluated left to right, so the contents are also created in this order.
    const std::array<engine::GameObject*, 5> contents{
        &MenuTabs::BuildEquipment(canvas, menu), &MenuTabs::BuildOutfit(canvas, menu),
        &MenuTabs::BuildBattle(canvas, menu), &MenuTabs::BuildSupport(canvas, menu),
        &MenuTabs::BuildVideoReward(canvas, menu)};
    BuildTabBar(canvas, menu, contents);

    // Sits on the upper right corner of the weapon tab: that tab's centre is 496 left of kAreaX,
    // its corner 116 right and 63 up from there, and the mark's centre 96 right and 54 up.
    engine::GameObject& tip = WindowKit::Element(
        canvas, "canBuyItemTip", {MenuTabs::kAreaX - 2.0f * kTabStep + 96.0f, kTabBarY + 54.0f}, {56.0f, 56.0f});
    tip.AddComponent<engine::Image>().sprite(WindowKit::CircleSprite(28.0f, Colors::decline));
    tip.GetComponent<engine::Image>()->raycastTarget(false);
    WindowKit::Label(tip, "mark", {0.0f, 2.0f}, {50.0f, 60.0f}, Style(36.0f, Color::white(), true), "!");
    tip.SetActive(false);
    menu.canBuyItemTip = &tip;

    BuildTutorialHints(canvas);
    WindowKit::LabelStyle test = Style(30.0f, {1.0f, 0.3f, 0.3f, 1.0f}, true);
    menu.objTextTest =
        &WindowKit::Label(canvas, "TextTest", {-800.0f, -510.0f}, {300.0f, 44.0f}, test, "TEST BUILD").gameObject();
    // The returned panel is not needed here, because BuildOffer itself stores it in
    // m_PanelManager.offer.
    MenuTabs::BuildOffer(canvas, menu);
}

}  // namespace

// The order matters: the managers are instantiated before the build scope opens, so they are not
// held back with the menu. The scope is a local object and ends with the function, after BuildMenu
// has returned.
void BuildMenuScene() {
    BuildCamera();
    engine::Instantiate(ManagersPrefab());
    // Every field of the menu is set before anything wakes.
    engine::Runtime::BuildScope scope(engine::Runtime::Current());
    engine::GameObject& canvas = engine::GameObject::Create("MenuCanvas");
    engine::AddCanvas(canvas);
    canvas.transform().localScale({kCanvasWorldScale, kCanvasWorldScale, 1.0f});
    // Added before its widgets exist, so its pointers are still null at this point. Only the open
    // build scope makes this order possible; otherwise Awake could run on an unwired menu.
    auto& menu = canvas.AddComponent<MainCode_Menu>();
    BuildMenu(canvas, menu);
}

}  // namespace game
