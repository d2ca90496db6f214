/*
 * Builds the victory popup's object tree and returns its panel, hidden parts included. The window
 * kit makes the panel, board and ribbon, and a `Victory` component on the panel is then given
 * pointers to the labels, buttons and effect objects that it has to drive. The rays and the coin
 * flight hang from the panel, while everything else sits on the board, so the two groups use
 * different centres. No press handler is attached and no score is filled in here.
 */
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/results/CoinFlight.hpp"
#include "frontend/results/Victory.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
constexpr engine::Vector2 kBoard{1120.0f, 860.0f};
// The wide button has a row to itself. Two half buttons centred at -230 and 230 span -430 to -30
// and 30 to 430, which leaves a gap of 60 between them inside the 1120-wide board.
constexpr engine::Vector2 kWide{600.0f, 124.0f};
constexpr engine::Vector2 kHalf{400.0f, 124.0f};
constexpr engine::Color kGold{0.98f, 0.76f, 0.20f, 1.0f};

// Something that pops open each time it is shown, on the clock that runs while the battle is stopped.
void AddPop(engine::GameObject& object) {
    auto& animator = object.AddComponent<engine::Animator>(engine::AnimationLibrary::Controller("popup"));
    animator.updateMode(engine::AnimationUpdateMode::UnscaledTime);
}

// The icon is placed from the button's left edge, so one helper serves both widths: its centre is
// at -226 on a 600-wide button and at -126 on a 400-wide one. The label is moved 40 to the right
// to make room for it. `key` names the text to bind, not the words themselves.
engine::Button& LabelledButton(engine::GameObject& board, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size, engine::Color face, const char* key, const char* icon) {
    engine::Button& button = WindowKit::MakeButton(board, name, position, size, face);
    WindowKit::BindKey(WindowKit::AddButtonLabel(button, 52.0f, {40.0f, 0.0f}, 0.66f), key);
    WindowKit::AddIcon(button.gameObject(), icon, {-size.x * 0.5f + 74.0f, 4.0f}, 70.0f);
    return button;
}

// Must run after the window is made, because the sibling index set below counts on the backdrop
// and the board already being children of the panel.
engine::GameObject& BuildRays(engine::GameObject& panel) {
    engine::GameObject& rays = WindowKit::Element(panel, "objRay", {0.0f, 150.0f}, {1500.0f, 1500.0f});
    auto& glow = rays.AddComponent<engine::Image>();
    // The radius is half of the 1500-unit element, so the circle fills it exactly. A change to one
    // size needs the other changed too.
    glow.sprite(WindowKit::CircleSprite(750.0f, {1.0f, 0.86f, 0.42f, 0.22f}));
    glow.raycastTarget(false);
    // Behind the board, above the backdrop.
    rays.transform().SetSiblingIndex(1);
    AddPop(rays);
    return rays;
}

engine::GameObject& BuildBadge(engine::GameObject& board) {
    engine::GameObject& badge = WindowKit::Element(board, "objHighscoreIcon", {390.0f, 150.0f}, {220.0f, 120.0f});
    auto& face = badge.AddComponent<engine::Image>();
    face.sprite(WindowKit::FaceSprite({220.0f, 120.0f}, 40.0f, Colors::ribbon));
    // The badge is only decoration, so it must not catch presses.
    face.raycastTarget(false);
    WindowKit::LabelStyle style;
    style.size = 32.0f;
    style.color = engine::Color::white();
    style.bold = true;
    style.outline = true;
    WindowKit::BindKey(WindowKit::Label(badge, "label", {0.0f, 2.0f}, {196.0f, 100.0f}, style), "high");
    AddPop(badge);
    return badge;
}

// The coins that fly from the gift to the coin board's corner; above the board, hidden until they fly.
CoinFlight& BuildCoinFlight(engine::GameObject& panel, engine::Vector2 gift) {
    // The coins are made once, up front, and `CoinFlight` keeps plain pointers to their
    // transforms. They stay valid only as long as the coin objects under this layer do.
    constexpr int kCoins = 8;
    constexpr float kCoinSize = 84.0f;
    engine::GameObject& layer = WindowKit::Fill(panel, "coinFlight");
    auto& flight = layer.AddComponent<CoinFlight>();
    // Both ends of the flight are positions in the layer, as are the coins' own, so the layer has
    // to share the panel's centre.
    flight.from = gift;
    flight.to = {850.0f, 480.0f};
    for (int i = 0; i < kCoins; ++i) {
        engine::GameObject& coin = WindowKit::Element(layer, "coin" + std::to_string(i), gift, {kCoinSize, kCoinSize});
        // The icon is a child at the holder's middle, so moving the holder's transform carries the
        // picture with it.
        WindowKit::AddIcon(coin, "icon_coin", {0.0f, 0.0f}, kCoinSize);
        coin.SetActive(false);
        flight.coins.push_back(coin.GetComponent<engine::RectTransform>());
    }
    return flight;
}

}  // namespace

engine::GameObject& PopupWindows::BuildVictory(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Victory", kBoard, "result");
    engine::GameObject& board = *window.board;
    WindowKit::BindKey(WindowKit::AddRibbon(window), "victory");
    auto& victory = window.panel->AddComponent<Victory>();
    victory.objRay = &BuildRays(*window.panel);

    WindowKit::LabelStyle level;
    level.size = 64.0f;
    level.bold = true;
    victory.txtLevel = &WindowKit::Label(board, "txtLevel", {0.0f, 290.0f}, {700.0f, 100.0f}, level);
    WindowKit::LabelStyle score;
    score.size = 48.0f;
    score.bold = true;
    victory.txtScore = &WindowKit::Label(board, "txtScore", {-80.0f, 196.0f}, {560.0f, 74.0f}, score);
    WindowKit::LabelStyle best;
    best.size = 42.0f;
    best.color = Colors::inkSoft;
    victory.txtBest = &WindowKit::Label(board, "txtBest", {-80.0f, 126.0f}, {560.0f, 64.0f}, best);
    victory.objHighscoreIcon = &BuildBadge(board);

    WindowKit::Box(board, "coinStrip", {0.0f, 6.0f}, {620.0f, 130.0f}, Colors::parchmentDeep, 40.0f);
    // The coin is an empty holder with the icon inside, so the pop animates the holder and the
    // icon follows.
    engine::GameObject& coin = WindowKit::Element(board, "m_animatorPopup", {-190.0f, 6.0f}, {110.0f, 110.0f});
    WindowKit::AddIcon(coin, "icon_coin", {0.0f, 0.0f}, 110.0f);
    AddPop(coin);
    victory.m_animatorPopup = &coin;
    WindowKit::LabelStyle gift;
    gift.size = 76.0f;
    gift.color = kGold;
    gift.bold = true;
    gift.outline = true;
    gift.outlineColor = Colors::ink;
    // Left alignment keeps the amount starting beside the coin however many digits it has: the
    // coin ends at -135 and the text box begins at -110.
    gift.anchor = engine::TextAnchor::MiddleLeft;
    victory.txtCoinGift = &WindowKit::Label(board, "txtCoinGift", {70.0f, 6.0f}, {360.0f, 118.0f}, gift);

    victory.buWatchAds =
        &LabelledButton(board, "buWatchAds", {0.0f, -150.0f}, kWide, Colors::warm, "watchVideoGetX2Coins", "icon_play");
    victory.buMenu = &LabelledButton(board, "buMenu", {-230.0f, -318.0f}, kHalf, Colors::info, "menu", "icon_back");
    victory.buContinue =
        &LabelledButton(board, "buContinue", {230.0f, -318.0f}, kHalf, Colors::confirm, "continue", "icon_play");
    // The board sits 10 units below the panel's centre.
    victory.coinFlight = &BuildCoinFlight(*window.panel, {-190.0f, -4.0f});
    return *window.panel;
}

}  // namespace game
