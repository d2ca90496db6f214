/*
 * Builds the rating window: a bowed row of five stars over a question and two answer buttons. The
 * stars are decoration, and no pointer to them is kept. The Rate component receives the text and
 * both buttons, whose words are not set in this builder; only the ribbon title is bound here.
 */
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/Rate.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {
using Colors = WindowKit::Colors;
constexpr engine::Vector2 kBoard{1080.0f, 660.0f};
constexpr engine::Vector2 kAnswer{420.0f, 128.0f};
}  // namespace

engine::GameObject& PopupWindows::BuildRate(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Rate", kBoard);
    engine::GameObject& board = *window.board;
    WindowKit::BindBilingual(WindowKit::AddRibbon(window), "rate us", "评价我们");

    for (int i = 0; i < 5; ++i) {
        // Index 2 is the centre, so x runs -224, -112, 0, 112, 224. The lift of 0, 8, 18, 8, 0
        // bends the row into an arch, with the middle star also drawn larger.
        const float x = (static_cast<float>(i) - 2.0f) * 112.0f;
        const float lift = i == 2 ? 18.0f : (i == 1 || i == 3 ? 8.0f : 0.0f);
        WindowKit::AddIcon(board, "icon_star", {x, 150.0f + lift}, i == 2 ? 108.0f : 92.0f);
    }
    auto& rate = window.panel->AddComponent<Rate>();
    WindowKit::LabelStyle body;
    body.size = 50.0f;
    body.bold = true;
    rate.txtContent = &WindowKit::Label(board, "txtContent", {0.0f, -16.0f}, {920.0f, 150.0f}, body);
    rate.buNot = &WindowKit::MakeButton(board, "buNot", {-236.0f, -212.0f}, kAnswer, Colors::decline);
    WindowKit::AddButtonLabel(*rate.buNot, 46.0f);
    rate.buYes = &WindowKit::MakeButton(board, "buYes", {236.0f, -212.0f}, kAnswer, Colors::confirm);
    WindowKit::AddButtonLabel(*rate.buYes, 46.0f);
    return *window.panel;
}

}  // namespace game
