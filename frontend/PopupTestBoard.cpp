/*
 * Turns each board button into a call on the popup manager. Start fits the scene camera and gives
 * every bound entry a listener that carries its own popup value. These clicks meet in Open, which
 * loads the menu for the loading button, shows the panel for the others and then fills the message
 * box with the next id. The shield button stands apart and only writes the last gesture to its
 * status text.
 */
#include "frontend/PopupTestBoard.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/Note.hpp"
#include "frontend/buttonExtension.hpp"

namespace game {

using POP_UP = TheUiManager::POP_UP;

const std::vector<const char*>& PopupTestBoard::MessageIds() {
    static const std::vector<const char*> ids{"not_enough_coin", "not_enough_level_to_unlock",
                                              "notLevel",        "free_gem",
                                              "gift_1",          "gift_2",
                                              "gift_3",          "gift_4",
                                              "continue_game",   "x2_giftcoin"};
    return ids;
}

void PopupTestBoard::Start() {
    if (TheUiManager::Instance) {
        if (engine::GameObject* cameraObject = engine::GameObject::Find("Main Camera")) {
            if (auto* camera = cameraObject->GetComponent<engine::Camera>()) {
                TheUiManager::Instance->SetCameraForPopupCanvas(*camera);
            }
        }
    }
    for (const Entry& entry : LIST_BUTTON) {
        if (!entry.button) continue;
        // Copied out so that the listener keeps the value itself; a reference to `entry` would end
        // with this pass of the loop.
        const POP_UP popup = entry.ePopup;
        entry.button->onClick.AddListener([this, popup] { Open(popup); });
    }
    if (shieldAll && txtShieldAll) {
        engine::Text* status = txtShieldAll;
        shieldAll->onClick.AddListener([status] { status->text("click"); });
        shieldAll->onDoubleClick.AddListener([status] { status->text("double click"); });
        shieldAll->onPress.AddListener([status] { status->text("long press"); });
    }
}

void PopupTestBoard::Open(POP_UP popup) {
    TheUiManager* ui = TheUiManager::Instance;
    if (!ui) return;
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
    if (popup == POP_UP::loading) {
        ui->LoadScene(TheUiManager::SCENE::Menu);
        return;
    }
    ui->ShowPopup(popup);
    if (popup == POP_UP::note && Note::Instance) {
        // The position moves on only when a message was set. With ten ids it runs from 0 to 9,
        // then (9 + 1) % 10 starts again at 0.
        Note::Instance->SetNote(MessageIds()[nextMessage_]);
        nextMessage_ = (nextMessage_ + 1) % MessageIds().size();
    }
}

}  // namespace game
