#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/PlaceholderWindow.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {

using Colors = WindowKit::Colors;
using POP_UP = TheUiManager::POP_UP;

constexpr engine::Vector2 kBoard{940.0f, 560.0f};
constexpr engine::Vector2 kOk{320.0f, 120.0f};

// The members are plain pointers to string literals, which live for the whole program, so the
// struct can be returned and copied freely.
struct Placeholder {
    const char* panel;
    const char* key;  // localised title, or empty for the bilingual one
    const char* en;
    const char* cn;
};

Placeholder PlaceholderOf(POP_UP popup) {
    switch (popup) {
        case POP_UP::pause:
            return {"Pause", "pause", "", ""};
        case POP_UP::victory:
            return {"Victory", "victory", "", ""};
        case POP_UP::gameover:
            return {"Gameover", "gameover", "", ""};
        case POP_UP::check_in:
            return {"CheckIn", "", "check in", "签到"};
        // A popup value without its own case ends up with the reward entry below, panel name
        // included.
        default:
            break;
    }
    return {"Reward", "", "reward", "奖励"};
}

}  // namespace

engine::GameObject& PopupWindows::BuildPlaceholder(engine::GameObject& canvas, POP_UP popup) {
    const Placeholder what = PlaceholderOf(popup);
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, what.panel, kBoard);
    engine::GameObject& board = *window.board;
    engine::Text& title = WindowKit::AddRibbon(window, 560.0f);
    // This reads the first character of the key, so an entry must hold a real string here and not
    // a null pointer.
    if (*what.key) {
        WindowKit::BindKey(title, what.key);
    } else {
        WindowKit::BindBilingual(title, what.en, what.cn);
    }
    WindowKit::LabelStyle body;
    body.size = 46.0f;
    body.color = Colors::inkSoft;
    WindowKit::BindBilingual(WindowKit::Label(board, "content", {0.0f, 40.0f}, {780.0f, 180.0f}, body),
                             "This window is on its way.", "这个窗口即将推出。");

    auto& placeholder = window.panel->AddComponent<PlaceholderWindow>();
    placeholder.ePopup = popup;
    placeholder.buClose = &WindowKit::MakeButton(board, "buClose", {0.0f, -170.0f}, kOk, Colors::confirm);
    WindowKit::BindKey(WindowKit::AddButtonLabel(*placeholder.buClose, 52.0f, {28.0f, 0.0f}, 0.6f), "ok");
    // Measured from the left edge: -160 + 66 = -94.
    WindowKit::AddIcon(placeholder.buClose->gameObject(), "icon_check", {-kOk.x * 0.5f + 66.0f, 4.0f}, 66.0f);
    return *window.panel;
}

}  // namespace game
