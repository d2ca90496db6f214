/*
 * Runs a two-phase fade, one alpha step per Update, with bFadeIn choosing the phase and the popup
 * manager called at the end of each.
 */
#include "frontend/Loading.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "frontend/TheUiManager.hpp"

namespace game {

namespace {
constexpr float kFadeInFactor = 3.5f;
}

void Loading::Awake() {
    imaLoading = GetComponent<engine::Image>();
    if (imaLoading) _color = imaLoading->color();
}

void Loading::OnEnable() { bFadeIn = true; }

void Loading::Update() {
    if (bFadeIn) {
        // With the default fSpeed and alpha 0, one step gives 7; fading out then runs 5, 3, 1, -1
        // and hides the overlay on the fourth frame. The excess above 1 is what keeps the screen
        // covered meanwhile.
        _color.a += fSpeed * kFadeInFactor;
        if (_color.a >= 1.0f) {
            bFadeIn = false;
            if (TheUiManager::Instance) TheUiManager::Instance->HideAll();
        }
    } else {
        _color.a -= fSpeed;
        if (_color.a <= 0.0f && TheUiManager::Instance)
            TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::loading);
    }
    if (imaLoading) imaLoading->color(_color);
}

}  // namespace game
