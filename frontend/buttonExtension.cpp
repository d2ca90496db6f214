/*
 * Turns raw pointer events into single clicks, double clicks, long presses and releases, and
 * changes the target's look while it is pressed or disabled. The pointer handlers record what
 * happened in a few flags and a click count; updateClick reads these every frame, advances the
 * timers and raises the click and press events, while onClickOut comes straight from the release.
 * initButtonState has to run before any look is applied, because every restore writes back the
 * values it captured.
 */
#include "frontend/buttonExtension.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"

namespace game {

void buttonExtension::Awake() { initButtonState(); }

void buttonExtension::Update() { updateClick(); }

void buttonExtension::initButtonState() {
    if (engine::GameObject* target = targetButton.get()) {
        initialScale_ = target->transform().localScale();
        spriteRenderer_ = target->GetComponent<engine::SpriteRenderer>();
        image_ = target->GetComponent<engine::Image>();
        // A sprite renderer wins over an image. With neither, the initial colour stays white and
        // the initial sprite stays null.
        if (engine::SpriteRenderer* renderer = spriteRenderer_.get()) {
            initialColor_ = renderer->color();
            initialSprite_ = renderer->sprite();
        } else if (engine::Image* image = image_.get()) {
            initialColor_ = image->color();
            initialSprite_ = image->sprite();
        }
    }
    // Comes after the capture, since the enabled look is drawn from the captured values.
    updateDisableState(isDisable);
}

void buttonExtension::updateDisableState(bool value) {
    isDisable = value;
    if (!targetButton) return;
    switch (disableEffect) {
        case DisableEffect::sprite:
            SetSprite(isDisable ? disableSprite : initialSprite_);
            break;
        case DisableEffect::color:
            SetColor(isDisable ? disableColor : initialColor_);
            break;
        case DisableEffect::scale:
            // Scaled from the captured size, not the current one, so repeated calls do not
            // compound: 2.0 at 0.9 gives 1.8 every time.
            SetScale(isDisable ? initialScale_ * disableScale : initialScale_);
            break;
        case DisableEffect::none:
            break;
    }
}

void buttonExtension::OnPointerDown(const engine::PointerEventData&) {
    if (isDisable) return;
    pressTime_ = 0.0f;
    isClick_ = true;
    if (!targetButton) return;
    switch (clickEffect) {
        case ClickEffect::sprite:
            SetSprite(clickSprite);
            break;
        case ClickEffect::color:
            SetColor(clickColor);
            break;
        case ClickEffect::scale:
            SetScale(initialScale_ * clickScale);
            break;
        case ClickEffect::none:
            break;
    }
}

void buttonExtension::OnPointerUp(const engine::PointerEventData&) {
    if (isDisable) return;
    isClick_ = false;
    if (targetButton) {
        switch (clickEffect) {
            case ClickEffect::sprite:
                SetSprite(initialSprite_);
                break;
            case ClickEffect::color:
                SetColor(initialColor_);
                break;
            case ClickEffect::scale:
                SetScale(initialScale_);
                break;
            case ClickEffect::none:
                break;
        }
    }
    // Raised even without a target, as the look is optional and the events are not.
    onClickOut.Invoke();
}

void buttonExtension::OnPointerExit(const engine::PointerEventData&) {
    if (isDisable) return;
    isClick_ = false;
    isPress_ = false;
}

void buttonExtension::OnPointerClick(const engine::PointerEventData&) {
    if (isDisable) return;
    // OnPointerUp leaves isPress_ set so that this test can tell a long press from a click.
    if (isPress_) {
        isPress_ = false;  // the long press took this release
    } else {
        ++clickNumber_;
    }
}

void buttonExtension::updateClick() {
    if (isDisable) return;
    const float dt = engine::Time::deltaTime();
    if (isClick_) {
        if (responseOnceByPress && isPress_) return;
        pressTime_ += dt;
        if (pressTime_ > isPressTime) {
            isPress_ = true;
            onPress.Invoke();
        }
    }
    if (clickNumber_ >= 1) {
        // The wait runs from the first click and later clicks do not extend it. With 0.5 s, clicks
        // at 0.0 and 0.3 are reported together as one double click at about 0.5.
        clickTime_ += dt;
        if (clickTime_ >= isDoubleClickTime) {
            if (clickNumber_ > 1) {
                onDoubleClick.Invoke();
            } else {
                onClick.Invoke();
            }
            clickNumber_ = 0;
            clickTime_ = 0.0f;
        }
    }
}

void buttonExtension::SetColor(engine::Color color) {
    if (engine::SpriteRenderer* renderer = spriteRenderer_.get()) {
        renderer->color(color);
    } else if (engine::Image* image = image_.get()) {
        image->color(color);
    }
}

void buttonExtension::SetSprite(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (engine::SpriteRenderer* renderer = spriteRenderer_.get()) {
        renderer->sprite(sprite);
    } else if (engine::Image* image = image_.get()) {
        image->sprite(sprite);
    }
}

void buttonExtension::SetScale(engine::Vector3 scale) {
    if (engine::GameObject* target = targetButton.get()) target->transform().localScale(scale);
}

}  // namespace game
