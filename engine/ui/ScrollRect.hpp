#pragma once
// A scroll view: dragging moves its content inside the viewport, along the enabled axes, clamped so the content
// never leaves a gap at either end. After a drag the content glides on and slows down (in real time, so lists
// scroll while the game is paused). Put a RectMask on the viewport to clip the content to it.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    /// The element that moves; usually a child of the viewport, wider than it.
    RectTransform* content() const { return content_.get(); }
    void content(RectTransform* value) { content_ = value; }
    /// The visible window; this object's own rectangle unless set.
    RectTransform* viewport() const;
    void viewport(RectTransform* value) { viewport_ = value; }

    bool horizontal() const { return horizontal_; }
    void horizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void vertical(bool value) { vertical_ = value; }
    /// Keep moving after the drag ends, slowing down by decelerationRate per second.
    bool inertia() const { return inertia_; }
    void inertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    void decelerationRate(float value) { decelerationRate_ = Clamp01(value); }
    /// Canvas units per second of the content's glide.
    Vector2 velocity() const { return velocity_; }
    void velocity(Vector2 value) { velocity_ = value; }
    bool dragging() const { return dragging_; }

    /// 0 with the content's left edge at the viewport's left edge, 1 with its right edge at the right edge.
    float horizontalNormalizedPosition() const;
    void horizontalNormalizedPosition(float value);
    /// Moves the content back inside the limits now (it is also done every frame).
    void Clamp();
    void StopMovement() { velocity_ = {}; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

  private:
    struct Extent {
        Vector2 contentMin, contentMax, viewMin, viewMax;  // in the viewport's space
    };
    bool ComputeExtent(Extent& extent) const;
    // How far the content must move (viewport space) to sit inside the limits along the enabled axes.
    Vector2 ClampOffset() const;
    void MoveContentInViewport(Vector2 viewportDelta);
    bool PointerInContentParent(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = false;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 dragStartPointer_{};
    Vector2 dragStartContent_{};
    Vector2 previousContent_{};
};

}  // namespace engine
