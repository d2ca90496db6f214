/*
 * Turns pointer events into a pressed state, a tint and onClick. The handlers record whether the
 * pointer is down and inside, and ApplyTint derives the colour from that and from IsInteractable,
 * so disabled outranks pressed.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

Graphic* Button::targetGraphic() const {
    // Looked up late: builders often add the button before its image.
    if (!targetChosen_ && !targetGraphic_) targetGraphic_ = gameObject().GetComponent<Graphic>();
    return targetGraphic_.get();
}

void Button::OnEnable() { ApplyTint(); }

// Drops a press in progress so it does not show when the button is enabled again. The normal
// colour is set directly because ApplyTint would see an inactive button and pick the disabled one.
void Button::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* graphic = targetGraphic()) graphic->stateTint(normalColor);
}

// Canvas groups and `interactable` may change from anywhere; the tint catches up once per frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic();
    if (!graphic) return;
    if (!IsInteractable()) {
        graphic->stateTint(disabledColor);
    } else if (isPressed()) {
        graphic->stateTint(pressedColor);
    } else {
        graphic->stateTint(normalColor);
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    pointerInside_ = true;
    ApplyTint();
}

// Clears the press even when the button became non-interactable meanwhile, so it cannot stick.
void Button::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyTint();
}

void Button::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}

// pointerDown_ stays set, so returning with the button still held shows it pressed again.
void Button::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
