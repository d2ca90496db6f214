/*
 * Connects the about window's buttons to one handler and fills its logo and text once from the
 * data manager's GAME_INFO. A click goes to SetButton, which tells the buttons apart by pointer,
 * plays a sound and asks the popup manager to close the window or open a link. Widgets left null
 * in the scene are skipped.
 */
#include "frontend/AboutUs.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

void AboutUs::Awake() {
    for (engine::Button* button : {buBack, buLikeUs, buMoregame}) {
        // The pointer is captured by value, since the loop variable is gone by the time a click
        // arrives.
        if (button) button->onClick.AddListener([this, button] { SetButton(button); });
    }
}

void AboutUs::Start() {
    if (!TheDataManager::Instance) return;
    const InfoGame& info = TheDataManager::Instance->GAME_INFO;
    if (imaLogo) imaLogo->sprite(engine::Sprite::Find(info.sprLogoPNG));
    if (txtContent) txtContent->text("Add: " + info.strAddress + "\n Email: " + info.strEmailContact);
}

void AboutUs::SetButton(engine::Button* _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    if (!_bu || !ui) return;
    // May be null: closing the window needs no game information, only the two links do.
    const InfoGame* info = TheDataManager::Instance ? &TheDataManager::Instance->GAME_INFO : nullptr;
    if (_bu == buBack) {
        TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_back);
        ui->HidePopup(TheUiManager::POP_UP::about_us);
    } else if (_bu == buLikeUs) {
        TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
        if (info) ui->LoadLink(info->strLinkLike);
    } else if (_bu == buMoregame) {
        TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
        if (info) ui->LoadLink(info->strLinkMoreGame);
    }
}

}  // namespace game
