/*
 * One class serves several popups: ePopup tells the popup manager which record to hide, and a call
 * with any button but buClose is ignored.
 */
#include "frontend/PlaceholderWindow.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/ui/Button.hpp"

namespace game {

void PlaceholderWindow::Awake() {
    if (buClose) buClose->onClick.AddListener([this] { SetButton(buClose); });
}

void PlaceholderWindow::SetButton(engine::Button* _bu) {
    if (!_bu || _bu != buClose) return;
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_back);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(ePopup);
}

}  // namespace game
