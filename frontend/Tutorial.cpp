/*
 * Closes the tutorial popup: a click on the close button plays a sound and asks the popup manager,
 * when one is registered, to hide the panel.
 */
#include "frontend/Tutorial.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "frontend/TheUiManager.hpp"

namespace game {

void Tutorial::Awake() {
    if (buClose) buClose->onClick.AddListener([this] { SetButton(buClose); });
}

void Tutorial::SetButton(engine::Button* _bu) {
    if (!_bu || _bu != buClose) return;
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::tutorial);
}

}  // namespace game
