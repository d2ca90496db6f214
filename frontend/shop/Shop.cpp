/*
 * Ties the close button to hiding the shop popup; the press goes through SetButton, which turns
 * away a null or different button before the sound plays.
 */
#include "frontend/shop/Shop.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "frontend/TheUiManager.hpp"

namespace game {

void Shop::Start() {
    if (buClose) buClose->onClick.AddListener([this] { SetButton(buClose); });
}

void Shop::SetButton(engine::Button* _bu) {
    if (!_bu || _bu != buClose) return;
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_back);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::shop);
}

}  // namespace game
