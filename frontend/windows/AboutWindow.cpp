/*
 * Builds the about window as a panel under the popup canvas and returns it with its AboutUs
 * component attached. WindowKit supplies the frame, ribbon and close button, and the logo, text
 * and two link buttons are then placed on the board. AboutUs is handed raw pointers to these
 * controls; the logo's sprite, the body words and the click handlers are not set here.
 */
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/AboutUs.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {
using Colors = WindowKit::Colors;
constexpr engine::Vector2 kBoard{1120.0f, 780.0f};
constexpr engine::Vector2 kLink{430.0f, 124.0f};

engine::Button& LinkButton(engine::GameObject& board, const char* name, float x, engine::Color face, const char* icon,
                           const std::string& en, const std::string& cn) {
    // With kLink 430 wide the icon sits at x = -215 + 72 = -143, and the label moves 40 to the
    // right to make room for it.
    engine::Button& button = WindowKit::MakeButton(board, name, {x, -262.0f}, kLink, face);
    WindowKit::BindBilingual(WindowKit::AddButtonLabel(button, 44.0f, {40.0f, 0.0f}, 0.64f), en, cn);
    WindowKit::AddIcon(button.gameObject(), icon, {-kLink.x * 0.5f + 72.0f, 4.0f}, 72.0f);
    return button;
}
}  // namespace

engine::GameObject& PopupWindows::BuildAboutUs(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "AboutUs", kBoard);
    engine::GameObject& board = *window.board;
    WindowKit::BindBilingual(WindowKit::AddRibbon(window), "about", "关于我们");

    auto& about = window.panel->AddComponent<AboutUs>();
    about.buBack = &WindowKit::AddCloseButton(window, "buBack");
    // The plate shares the logo's centre and is larger, so 40 of it shows at either side and 15
    // above and below.
    WindowKit::Box(board, "logoBack", {0.0f, 170.0f}, {860.0f, 250.0f}, Colors::parchmentDeep, 28.0f);
    about.imaLogo =
        &WindowKit::Element(board, "imaLogo", {0.0f, 170.0f}, {780.0f, 220.0f}).AddComponent<engine::Image>();
    about.imaLogo->preserveAspect(true);
    about.imaLogo->raycastTarget(false);
    WindowKit::LabelStyle body;
    body.size = 40.0f;
    body.color = Colors::ink;
    about.txtContent = &WindowKit::Label(board, "txtContent", {0.0f, -52.0f}, {940.0f, 160.0f}, body);
    about.buLikeUs = &LinkButton(board, "buLikeUs", -240.0f, Colors::decline, "icon_like", "like us", "点赞");
    about.buMoregame =
        &LinkButton(board, "buMoregame", 240.0f, Colors::warm, "icon_more_games", "more games", "更多游戏");
    return *window.panel;
}

}  // namespace game
