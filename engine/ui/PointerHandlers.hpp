#pragma once
// Pointer callbacks that the event system sends to UI behaviours. A behaviour takes part by deriving from the
// interfaces it needs; the event system looks for them on the object under the pointer and, when that object
// has none, on its nearest ancestor that has one (so a press on a button's label reaches the button).
//
// Behaviour::OnPointerDown() (no argument) is the world press on a collider and is a different hook; a class
// that implements IPointerDownHandler hides it by name, so such a class that also wants the world press adds
// `using Behaviour::OnPointerDown;`.

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

struct PointerEventData {
    /// Screen pixels, origin bottom left, y up.
    Vector2 position;
    /// Movement since the previous frame's pointer position, screen pixels.
    Vector2 delta;
    Vector2 pressPosition;
    /// The object the raycast hit at the press (may be a child of the receiver); nullptr for none.
    GameObject* pressedObject = nullptr;
    /// The object under the pointer now; nullptr when the pointer is over no UI element.
    GameObject* currentObject = nullptr;
    bool dragging = false;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    /// The pointer came over this object or one of its children.
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    /// The pointer left this object and all its children (pressed or not).
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    /// The press that this object took has ended, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    /// Released over the same handler that took the press, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    /// The held pointer moved past the drag threshold.
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    /// Every frame the pointer moves while a drag is on (also the frame it begins).
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
