/*
 * Runs the pause window: showing it stops the music source, and its buttons resume, change scene
 * or open another popup on top.
 */
#include "frontend/results/Pause.hpp"

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "frontend/TheUiManager.hpp"

namespace game {

namespace {
using SOUND = TheSoundManager::SOUND;
using POP_UP = TheUiManager::POP_UP;
}  // namespace

void Pause::Awake() {
    for (engine::Button* button : {buBack, buMenu, buSetting, buReplay, buTutorial}) {
        // The button pointer is captured by value, so each listener keeps its own button after the
        // loop has moved on.
        if (button) button->onClick.AddListener([this, button] { SetButton(button); });
    }
}

void Pause::OnEnable() {
    if (!TheUiManager::IsRegisteredPanel(POP_UP::pause, gameObject())) return;
    // Stops the source directly, not through the manager, so the manager's own playing state stays
    // untouched.
    if (MusicManager* music = MusicManager::Instance; music && music->m_audioSource) music->m_audioSource->Stop();
}

void Pause::SetButton(engine::Button* _bu) {
    if (!_bu) return;
    TheUiManager* ui = TheUiManager::Instance;
    // Resuming is handled before the check for a UI manager, so the music restarts even without
    // one.
    if (_bu == buBack) {
        TheSoundManager::PlaySound(SOUND::ui_click_back);
        if (MusicManager* music = MusicManager::Instance) music->Play();
        if (ui) ui->HidePopup(POP_UP::pause);
        return;
    }
    TheSoundManager::PlaySound(SOUND::ui_click_next);
    if (!ui) return;
    if (_bu == buMenu) {
        ui->LoadScene(TheUiManager::SCENE::Menu);
    } else if (_bu == buReplay) {
        ui->LoadScene(TheUiManager::SCENE::Gameplay);
    } else if (_bu == buSetting) {
        ui->ShowPopup(POP_UP::setting);
    } else if (_bu == buTutorial) {
        ui->ShowPopup(POP_UP::tutorial);
    }
}

}  // namespace game
