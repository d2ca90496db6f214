/*
 * Runs a button's rest after each use: Press starts the countdown, Update lowers it, and
 * ShowRemaining paints whatever remainingSeconds_ says. Bind and Awake may come in either order,
 * since both end by painting and each reference is checked before use.
 */
#include "tests/sandbox/CooldownButton.hpp"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/system/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace spearstand::sandbox {

void CooldownButton::Bind(engine::Image& overlay, engine::Text& countdown, engine::Text& label) {
    overlay_ = &overlay;
    countdown_ = &countdown;
    label_ = &label;
    overlay.fillMethod(engine::Image::FillMethod::Radial360);
    overlay.fillOrigin(engine::Image::FillOrigin::Top);
    overlay.fillClockwise(true);
    // The overlay only shows the state; presses must still reach the button below it.
    overlay.raycastTarget(false);
    ShowRemaining();
}

void CooldownButton::Awake() {
    button_ = GetComponent<engine::Button>();
    if (button_) button_->onClick.AddListener([this] { Press(); });
    ShowRemaining();
}

void CooldownButton::Press() {
    // Press is public, so it can be called without a click and cannot rely on the button being
    // disabled.
    if (coolingDown()) return;
    if (auto* voice = GetComponent<engine::AudioSource>()) {
        voice->PlayOneShot(engine::Resources::Load<engine::AudioClip>("Sounds/ui_click_next"));
    }
    if (action) action();
    remainingSeconds_ = kCooldownSeconds;
    if (button_) button_->interactable(false);
    ShowRemaining();
}

void CooldownButton::Update() {
    if (!coolingDown()) return;
    remainingSeconds_ = std::max(0.0f, remainingSeconds_ - engine::Time::deltaTime());
    // Tested again after the subtraction, so this holds only in the frame that ends the cooldown.
    if (!coolingDown() && button_) button_->interactable(true);
    ShowRemaining();
}

void CooldownButton::ShowRemaining() {
    const bool cooling = coolingDown();
    if (overlay_) {
        // With 1.5 s left, 1.5 / 3 fills half the circle and the countdown reads 1.5.
        overlay_->fillAmount(remainingSeconds_ / kCooldownSeconds);
        // Switched only when the state changes, not in each frame of the cooldown.
        if (overlay_->gameObject().activeSelf() != cooling) overlay_->gameObject().SetActive(cooling);
    }
    if (countdown_) {
        char label[16];
        std::snprintf(label, sizeof label, "%.1f", remainingSeconds_);
        countdown_->text(cooling ? label : "");
    }
    if (label_ && label_->enabled() == cooling) label_->enabled(!cooling);
}

}  // namespace spearstand::sandbox
