#pragma once
// A clickable UI element: raises onClick when a press on it is released over it, and tints its target graphic
// to show whether it is idle, held or disabled.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

class Graphic;

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
  public:
    using Behaviour::OnPointerDown;

    /// Raised by a click while the button is interactable. Listeners run on the event system's stack, at the
    /// start of the frame.
    UiEvent onClick;

    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    /// Interactable, active and enabled, and no CanvasGroup above it forbids interaction.
    bool IsInteractable() const;
    /// Held down with the pointer still over it.
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    /// The graphic that shows the state; the first Graphic of the object unless set (null: no tint).
    Graphic* targetGraphic() const;
    void targetGraphic(Graphic* graphic) {
        targetGraphic_ = graphic;
        targetChosen_ = true;
    }

    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

  private:
    void ApplyTint();

    mutable Ref<Graphic> targetGraphic_;
    bool targetChosen_ = false;
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
