/*
 * Builds the popup that offers four gifts for watching videos, and returns its panel. Each gift is
 * one large card that is itself a button, carrying a number, the icons of its contents and a strip
 * that looks like a button. The cards and the close button are handed to a `VideoReward` component
 * on the panel, and no press handler is attached here.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/VideoReward.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using engine::Vector2;

constexpr Vector2 kBoard{1560.0f, 800.0f};
constexpr Vector2 kCard{330.0f, 480.0f};
// One card's width plus a gap of 36.
constexpr float kCardStep = 366.0f;
constexpr engine::Color kCardFace{1.0f, 0.87f, 0.52f, 1.0f};
constexpr float kIcon = 112.0f;

// What each gift holds, in the order the message box grants it.
const std::array<std::vector<const char*>, 4> kGiftIcons{{
    {"support_supper_arrow", "support_freeze"},
    {"support_supper_arrow", "support_freeze", "support_more_hp"},
    {"support_supper_arrow", "support_freeze", "support_more_hp", "support_shield"},
    {"support_supper_arrow", "support_freeze", "support_more_hp", "support_shield"},
}};

// Two icons side by side, three as two over one, four as a square.
Vector2 IconPlace(std::size_t index, std::size_t count) {
    // Half the distance between neighbouring icons: 112 * 0.56 = 62.72, so two icons stand 125.44
    // apart with about 13 units between their edges.
    const float half = kIcon * 0.56f;
    if (count == 2) return {index == 0 ? -half : half, 40.0f};
    // Indexes 0 and 1 form the upper row at 102.72, later ones the lower row at -22.72. The third
    // of three is centred there, while the third and fourth of four go left and right.
    const float row = index < 2 ? 40.0f + half : 40.0f - half;
    if (count == 3 && index == 2) return {0.0f, row};
    return {index % 2 == 0 ? -half : half, row};
}

// `gift` counts from 1 to 4 and is not checked, though it picks the icon list below. Subtracting
// 2.5 centres the row on the board: the cards land at -549, -183, 183 and 549.
engine::Button& GiftCard(engine::GameObject& board, int gift) {
    const float x = (static_cast<float>(gift) - 2.5f) * kCardStep;
    engine::Button& card =
        WindowKit::MakeButton(board, "buWacthAds" + std::to_string(gift), {x, -6.0f}, kCard, kCardFace);
    engine::GameObject& object = card.gameObject();
    // Replaces the sprite the button was made with. The result of the lookup is used unchecked, so
    // this relies on the button's image being on the same object as the button.
    object.GetComponent<engine::Image>()->sprite(WindowKit::FaceSprite(kCard, 36.0f, kCardFace, false));

    auto& badge = WindowKit::Element(object, "badge", {0.0f, kCard.y * 0.5f - 66.0f}, {88.0f, 88.0f})
                      .AddComponent<engine::Image>();
    badge.sprite(WindowKit::CircleSprite(44.0f, Colors::ribbon));
    // The badge lies over the card, so it has to let presses through to it.
    badge.raycastTarget(false);
    WindowKit::LabelStyle number;
    number.size = 50.0f;
    number.color = engine::Color::white();
    number.bold = true;
    number.outline = true;
    number.outlineColor = Colors::ribbonInk;
    WindowKit::Label(badge.gameObject(), "number", {0.0f, 2.0f}, {80.0f, 80.0f}, number, std::to_string(gift));

    // The list is indexed from 0, so gift 1 reads entry 0. Its length also chooses the layout,
    // which is made for two to four icons.
    const auto& icons = kGiftIcons[static_cast<std::size_t>(gift - 1)];
    for (std::size_t i = 0; i < icons.size(); ++i) {
        WindowKit::AddIcon(object, icons[i], IconPlace(i, icons.size()), kIcon);
    }

    // The card itself is the button; the strip only shows what a press does.
    auto& strip = WindowKit::Element(object, "watch", {0.0f, -kCard.y * 0.5f + 82.0f}, {260.0f, 100.0f})
                      .AddComponent<engine::Image>();
    strip.sprite(WindowKit::FaceSprite({260.0f, 100.0f}, 30.0f, Colors::confirm));
    // Without this the strip would take the press meant for the card beneath it.
    strip.raycastTarget(false);
    WindowKit::AddIcon(strip.gameObject(), "icon_play", {-78.0f, 4.0f}, 58.0f);
    WindowKit::LabelStyle get;
    get.size = 44.0f;
    get.color = engine::Color::white();
    get.bold = true;
    get.outline = true;
    WindowKit::BindKey(WindowKit::Label(strip.gameObject(), "label", {28.0f, 4.0f}, {150.0f, 76.0f}, get), "watch");
    return card;
}

}  // namespace

engine::GameObject& PopupWindows::BuildVideoReward(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "VideoReward", kBoard);
    engine::GameObject& board = *window.board;
    WindowKit::BindKey(WindowKit::AddRibbon(window), "videoreward");

    auto& rewards = window.panel->AddComponent<VideoReward>();
    rewards.buClose = &WindowKit::AddCloseButton(window, "buClose");
    rewards.buWacthAds1 = &GiftCard(board, 1);
    rewards.buWacthAds2 = &GiftCard(board, 2);
    rewards.buWacthAds3 = &GiftCard(board, 3);
    rewards.buWacthAds4 = &GiftCard(board, 4);
    WindowKit::LabelStyle hint;
    hint.size = 38.0f;
    hint.color = WindowKit::Colors::inkSoft;
    // Both wordings are written here instead of being looked up by key like the ribbon's text, so
    // a change to one calls for the same change to the other.
    WindowKit::BindBilingual(WindowKit::Label(board, "hint", {0.0f, -316.0f}, {1300.0f, 60.0f}, hint),
                             "Watch a video to open each gift, one after another.", "观看视频，依次领取每一份礼物。");
    return *window.panel;
}

}  // namespace game
