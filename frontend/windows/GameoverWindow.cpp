/*
 * Builds the game-over window and fills in its Gameover component. A first group offers the revive
 * for a video, and below it two half-width buttons lead to the menu or a replay. Their captions
 * are bound by key, and the component gets pointers to the three buttons and to the group itself;
 * no click handler is attached here.
 */
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/results/Gameover.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
constexpr engine::Vector2 kBoard{1060.0f, 780.0f};
constexpr engine::Vector2 kWide{560.0f, 124.0f};
constexpr engine::Vector2 kHalf{400.0f, 124.0f};

engine::Button& LabelledButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size, engine::Color face, const char* key, const char* icon) {
    // The icon is measured from the button's left edge, so it follows the width: x is -280 + 74 =
    // -206 on a kWide button and -200 + 74 = -126 on a kHalf one.
    engine::Button& button = WindowKit::MakeButton(parent, name, position, size, face);
    WindowKit::BindKey(WindowKit::AddButtonLabel(button, 52.0f, {40.0f, 0.0f}, 0.66f), key);
    WindowKit::AddIcon(button.gameObject(), icon, {-size.x * 0.5f + 74.0f, 4.0f}, 70.0f);
    return button;
}

}  // namespace

engine::GameObject& PopupWindows::BuildGameover(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Gameover", kBoard, "result");
    engine::GameObject& board = *window.board;
    WindowKit::BindKey(WindowKit::AddRibbon(window), "gameover");
    auto& gameover = window.panel->AddComponent<Gameover>();

    WindowKit::AddIcon(board, "icon_skull", {0.0f, 210.0f}, 150.0f, Colors::inkSoft);
    // The question and the video button are children of this one object, which Gameover receives
    // as objRevive, so the offer can be handled as a unit. Anything else that belongs to the offer
    // should be parented here, not to the board.
    engine::GameObject& revive = WindowKit::Element(board, "objRevive", {0.0f, 20.0f}, {900.0f, 300.0f});
    WindowKit::LabelStyle ask;
    ask.size = 46.0f;
    ask.bold = true;
    WindowKit::BindKey(WindowKit::Label(revive, "content", {0.0f, 70.0f}, {880.0f, 110.0f}, ask), "explain3");
    gameover.buWatched =
        &LabelledButton(revive, "buWatched", {0.0f, -60.0f}, kWide, Colors::confirm, "revive", "icon_heart");
    gameover.objRevive = &revive;

    gameover.buMenu = &LabelledButton(board, "buMenu", {-230.0f, -270.0f}, kHalf, Colors::info, "menu", "icon_back");
    gameover.buReplay =
        &LabelledButton(board, "buReplay", {230.0f, -270.0f}, kHalf, Colors::warm, "replay", "icon_battle");
    return *window.panel;
}

}  // namespace game
