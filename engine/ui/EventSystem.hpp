#pragma once
// Turns the pointer into UI events each frame, right after Input has read it.
//
// - The UI element under the pointer is the topmost raycast-target graphic (later canvases by sortingOrder
//   above earlier ones; inside a canvas, later in the hierarchy above earlier). Each event goes to the
//   behaviours of that object that implement its interface or, when it has none, of its nearest ancestor that
//   does.
// - Down goes to the element pressed; up goes to the same receiver when the press ends, wherever the pointer
//   is then; click follows the up only when the pointer is released over the element that took the press and
//   no drag took over in between. Enter and exit follow the element under the pointer (exit fires when the
//   pointer leaves an element, pressed or not).
// - A held pointer that moves past dragThresholdPixels begins a drag on the nearest drag handler (a scroll
//   view); a drag cancels the click of the element it started on (that element gets its up at once).
// - A press that no UI element takes goes to the world: the topmost camera under the pointer turns it into a
//   world point, and the behaviours of the topmost collider there (on a layer the camera draws) get
//   OnPointerDown(). A worldPressHandler, when set, is called instead.
// Handlers run on this stack, before physics and Update; they may create, destroy and re-order objects.

#include <functional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {

class EventSystem : public RuntimeModule {
  public:
    explicit EventSystem(Runtime& runtime) : runtime_(runtime) {}

    /// The event system of the current runtime (created on first use).
    static EventSystem& current();

    /// When set, called with the screen position of every press that lands on no raycast-target UI element,
    /// instead of the collider pick.
    std::function<void(Vector2 screenPosition)> worldPressHandler;
    float dragThresholdPixels = 10.0f;

    /// True when a raycast-target UI element is under the pointer in this frame (read it in Update to ignore
    /// presses meant for buttons).
    bool IsPointerOverUI() const { return pointerOverUI_; }
    /// True when the current press began on a UI element; stays true through the frame of its release.
    bool pressStartedOverUI() const { return pressStartedOverUI_; }
    /// The element under the pointer this frame, nullptr for none. It is looked up again when the pointer moves,
    /// presses or releases, or when the element goes away; UI that appears under a still pointer is entered at
    /// its next move.
    GameObject* hovered() const;
    /// The element the current press landed on, nullptr when the pointer is up or the press went to the world.
    GameObject* pressed() const { return pressedObject_.get(); }

    /// The topmost raycast-target element at a screen point right now.
    GameObject* RaycastAt(Vector2 screenPoint);

    int order() const override { return -50; }
    void PreUpdate() override;

  private:
    void UpdateHover(GameObject* hit, PointerEventData& data);
    void Press(GameObject* hit, PointerEventData& data);
    void Drag(PointerEventData& data);
    void Release(GameObject* hit, PointerEventData& data);
    void CancelPress();
    void PressWorld(Vector2 screenPosition);

    Runtime& runtime_;
    std::vector<Ref<GameObject>> hoverChain_;  // the element under the pointer, then its ancestors
    Ref<GameObject> pressedObject_;
    Ref<GameObject> upReceiver_;
    Ref<GameObject> clickReceiver_;
    Ref<GameObject> dragReceiver_;
    Vector2 pressPosition_{};
    Vector2 lastPosition_{};
    bool pointerOverUI_ = false;
    bool hoverKnown_ = false;  // a raycast has run since the system started
    bool pressStartedOverUI_ = false;
    bool pressActive_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
};

}  // namespace engine
