/*
 * Builds the coin shop: a coin counter at the top and a single row that offers free coins for a
 * video. BuildCoinBoard and BuildFreeCoinRow each put a component of their own on the part they
 * make, GemBoard and FreeCoinTrack, while the panel's Shop component only receives the close
 * button. The coin amount passed to the builder ends up in the row's offer.
 */
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/shop/FreeCoinTrack.hpp"
#include "frontend/shop/GemBoard.hpp"
#include "frontend/shop/Shop.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using engine::Color;
using engine::Vector2;

constexpr Vector2 kBoard{1040.0f, 640.0f};
constexpr Vector2 kRow{860.0f, 250.0f};
constexpr Color kRowFace{1.0f, 0.88f, 0.56f, 1.0f};

// Shortens the label set-up for this window; text made through it is bold whatever the other
// arguments are.
WindowKit::LabelStyle Style(float size, Color color, bool outline) {
    WindowKit::LabelStyle style;
    style.size = size;
    style.color = color;
    style.bold = true;
    style.outline = outline;
    return style;
}

void BuildCoinBoard(engine::GameObject& board) {
    // The corner radius of 42 is half the height of 84, which rounds the ends into a full pill.
    engine::Image& chip =
        WindowKit::Box(board, "coins", {0.0f, 170.0f}, {300.0f, 84.0f}, {0.20f, 0.24f, 0.34f, 0.9f}, 42.0f);
    WindowKit::AddIcon(chip.gameObject(), "icon_coin", {-110.0f, 0.0f}, 66.0f);
    auto& coins = chip.gameObject().AddComponent<GemBoard>();
    coins.txtValue = &WindowKit::Label(chip.gameObject(), "value", {30.0f, 2.0f}, {200.0f, 70.0f},
                                       Style(48.0f, Color::white(), true));
}

void BuildFreeCoinRow(engine::GameObject& board, int freeCoin) {
    engine::GameObject& row = WindowKit::Element(board, "FreeCoin", {0.0f, -90.0f}, kRow);
    auto& face = row.AddComponent<engine::Image>();
    // The face is drawn for exactly kRow, the size of the element it fills, so changing that
    // constant keeps the two in step.
    face.sprite(WindowKit::FaceSprite(kRow, 36.0f, kRowFace, false));
    face.raycastTarget(false);
    WindowKit::AddIcon(row, "icon_coin", {-330.0f, 16.0f}, 130.0f);
    WindowKit::AddIcon(row, "icon_coin", {-270.0f, -40.0f}, 96.0f);
    auto& free = row.AddComponent<FreeCoinTrack>();
    // The amount is stored twice, as text to show and as the number to add: for 20 coins these are
    // "+20" and 20. Both must come from the same value, or the row would promise a different sum
    // from the one in its offer.
    free.offer.strContent = "+" + std::to_string(freeCoin);
    free.offer.iCoinToAdd = freeCoin;
    free.txtContent = &WindowKit::Label(row, "content", {-60.0f, 36.0f}, {300.0f, 110.0f},
                                        Style(72.0f, {1.0f, 0.80f, 0.20f, 1.0f}, true));
    WindowKit::BindKey(
        WindowKit::Label(row, "caption", {-60.0f, -48.0f}, {300.0f, 60.0f}, Style(40.0f, Colors::ink, false)),
        "freecoin");
    // The bonus badge only when the offer has a bonus; an empty red pill would read as a fault.
    if (free.offer.iSellOff != 0) {
        // The badge overlaps the row's upper left corner: its left edge is at -400 - 60 = -460, 30
        // beyond the row's own edge at -430. txtSellOff is assigned only in this branch.
        engine::Image& badge =
            WindowKit::Box(row, "sellOff", {-400.0f, 100.0f}, {120.0f, 56.0f}, Colors::ribbon, 28.0f);
        free.txtSellOff = &WindowKit::Label(badge.gameObject(), "value", {0.0f, 1.0f}, {110.0f, 50.0f},
                                            Style(34.0f, Color::white(), true));
    }
    engine::Button& watch = WindowKit::MakeButton(row, "buWatch", {260.0f, 0.0f}, {290.0f, 110.0f}, Colors::confirm);
    WindowKit::AddIcon(watch.gameObject(), "icon_play", {-96.0f, 4.0f}, 58.0f);
    WindowKit::BindKey(WindowKit::AddButtonLabel(watch, 44.0f, {30.0f, 0.0f}, 0.6f), "watch");
    // The track receives the watch button as buBuy; no click handler is attached in this function.
    free.buBuy = &watch;
}

}  // namespace

engine::GameObject& PopupWindows::BuildShop(engine::GameObject& canvas, int freeCoin) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Shop", kBoard);
    WindowKit::BindKey(WindowKit::AddRibbon(window, 560.0f), "shop_coins");
    auto& shop = window.panel->AddComponent<Shop>();
    shop.buClose = &WindowKit::AddCloseButton(window, "buClose");
    BuildCoinBoard(*window.board);
    BuildFreeCoinRow(*window.board, freeCoin);
    return *window.panel;
}

}  // namespace game
