/*
 * Copies the player's coin count into a label and opens the shop on a press. The count is read on
 * enabling and again at each OnUpdateInfo, so code that changes the coins has to raise that event
 * for the label to follow.
 */
#include "frontend/shop/GemBoard.hpp"

#include <string>

#include "audio/TheSoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

void GemBoard::Start() {
    if (buThis) buThis->onClick.AddListener([this] { CallShop(); });
}

void GemBoard::OnEnable() {
    // The coins may have changed while the board was disabled and not listening.
    HandleUpdateInfo();
    TheEventManager::OnUpdateInfo.Subscribe({this, &GemBoard::HandleUpdateInfo});
}

void GemBoard::OnDisable() { TheEventManager::OnUpdateInfo.Unsubscribe({this, &GemBoard::HandleUpdateInfo}); }

void GemBoard::HandleUpdateInfo() {
    if (!TheDataManager::Instance || !txtValue) return;
    txtValue->text(std::to_string(TheDataManager::Instance->THE_DATA_PLAYER.iCoin));
}

void GemBoard::CallShop() {
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::shop);
}

}  // namespace game
