/*
 * Builds the pause window with a large resume button above a row of four icon tiles. Captions are
 * bound by key, and the Pause component receives a pointer to each of the five buttons, with no
 * click handler attached here. There is no separate close button: buBack is the wide resume button
 * itself.
 */
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/results/Pause.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
constexpr engine::Vector2 kBoard{1040.0f, 700.0f};
constexpr engine::Vector2 kResume{600.0f, 140.0f};

engine::Button& Tile(engine::GameObject& board, const std::string& name, float x, const char* icon, engine::Color face,
                     const char* key) {
    // MakeIconTile hands the caption back through this pointer. It starts as null so that the test
    // below can skip the binding when no caption was given.
    engine::Text* caption = nullptr;
    engine::Button& button = WindowKit::MakeIconTile(board, name, {x, -110.0f}, icon, face, &caption);
    if (caption) WindowKit::BindKey(*caption, key);
    return button;
}

}  // namespace

engine::GameObject& PopupWindows::BuildPause(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "Pause", kBoard);
    engine::GameObject& board = *window.board;
    WindowKit::BindKey(WindowKit::AddRibbon(window), "pause");
    auto& pause = window.panel->AddComponent<Pause>();

    pause.buBack = &WindowKit::MakeButton(board, "buBack", {0.0f, 140.0f}, kResume, Colors::confirm);
    WindowKit::BindKey(WindowKit::AddButtonLabel(*pause.buBack, 60.0f, {44.0f, 0.0f}, 0.66f), "continue");
    WindowKit::AddIcon(pause.buBack->gameObject(), "icon_play", {-kResume.x * 0.5f + 84.0f, 4.0f}, 80.0f);

    // The four tiles stand 230 apart and are centred on the board: -345, -115, 115 and 345. A
    // fifth tile would need all of these positions worked out again.
    pause.buMenu = &Tile(board, "buMenu", -345.0f, "icon_back", Colors::info, "menu");
    pause.buReplay = &Tile(board, "buReplay", -115.0f, "icon_battle", Colors::warm, "replay");
    pause.buSetting = &Tile(board, "buSetting", 115.0f, "icon_gear", Colors::info, "setting");
    pause.buTutorial = &Tile(board, "buTutorial", 345.0f, "icon_touch", Colors::confirm, "tutorial");
    return *window.panel;
}

}  // namespace game
