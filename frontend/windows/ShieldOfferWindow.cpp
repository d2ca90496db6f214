/*
 * Builds the window that offers a shield in return for watching a video. Unlike a window driven by
 * its own component, it attaches the click handlers directly: each plays a sound and then calls
 * the popup manager, hideAd for the close button and watchAd for the watch button. The art and
 * texts are bound once and no pointers to them are kept.
 */
#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/WindowKit.hpp"
#include "frontend/windows/PopupWindows.hpp"

namespace game {

namespace {
using Colors = WindowKit::Colors;
using SOUND = TheSoundManager::SOUND;
constexpr engine::Vector2 kBoard{1040.0f, 740.0f};
constexpr engine::Vector2 kWatch{500.0f, 132.0f};
}  // namespace

engine::GameObject& PopupWindows::BuildShieldOffer(engine::GameObject& canvas) {
    const WindowKit::Window window = WindowKit::MakeWindow(canvas, "ShieldOffer", kBoard);
    engine::GameObject& board = *window.board;
    WindowKit::BindKey(WindowKit::AddRibbon(window), "superShieldTitle");

    // The offer's two buttons are the popup manager's own operations.
    engine::Button& close = WindowKit::AddCloseButton(window, "buClose");
    // The handler captures nothing and looks the manager up at the moment of the press, so it does
    // not depend on the manager existing while the window is built. Without an instance only the
    // sound plays.
    close.onClick.AddListener([] {
        TheSoundManager::PlaySound(SOUND::ui_click_back);
        if (TheUiManager::Instance) TheUiManager::Instance->hideAd();
    });

    auto& glow = WindowKit::Element(board, "glow", {0.0f, 142.0f}, {300.0f, 300.0f}).AddComponent<engine::Image>();
    // The circle's 150 is half of the 300 box, so it fills it. The shield added next has the same
    // centre and is 250 across, which leaves a rim of glow round it.
    glow.sprite(WindowKit::CircleSprite(150.0f, {1.0f, 0.86f, 0.42f, 1.0f}));
    glow.raycastTarget(false);
    WindowKit::AddIcon(board, "support_shield", {0.0f, 142.0f}, 250.0f);

    WindowKit::LabelStyle body;
    body.size = 48.0f;
    body.bold = true;
    WindowKit::BindKey(WindowKit::Label(board, "content", {0.0f, -78.0f}, {860.0f, 150.0f}, body),
                       "superShieldContent");

    engine::Button& watch = WindowKit::MakeButton(board, "buWatch", {0.0f, -246.0f}, kWatch, Colors::confirm);
    WindowKit::BindKey(WindowKit::AddButtonLabel(watch, 50.0f, {46.0f, 0.0f}, 0.7f), "watchvideo");
    WindowKit::AddIcon(watch.gameObject(), "icon_play", {-kWatch.x * 0.5f + 80.0f, 4.0f}, 74.0f);
    watch.onClick.AddListener([] {
        TheSoundManager::PlaySound(SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->watchAd();
    });
    return *window.panel;
}

}  // namespace game
