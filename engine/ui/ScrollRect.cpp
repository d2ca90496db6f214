/*
 * Scrolls a content rectangle behind a viewport, by dragging and by a glide afterwards. The start
 * of a drag records the pointer and the content position, and later drag events place the content
 * relative to that record. LateUpdate measures the speed while the drag lasts and spends it once
 * the drag has ended. The limits come from measuring the content in the viewport's space, whereas
 * the content is moved in its parent's space, so offsets are converted between the two.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

Affine2D ParentToCanvas(const RectTransform& rect) {
    const RectTransform* parent = rect.parentRect();
    return parent ? parent->localToCanvas() : Affine2D::Identity();
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* set = viewport_.get()) return set;
    return gameObject().GetComponent<RectTransform>();
}

// Canvas space is the common ground between content and viewport, so the content need not be a
// direct child. On false `extent` is not written.
bool ScrollRect::ComputeExtent(Extent& extent) const {
    RectTransform* content = content_.get();
    RectTransform* view = viewport();
    if (!content || !view) return false;
    if (auto* layout = content->gameObject().GetComponent<HorizontalLayoutGroup>(); layout && layout->enabled()) {
        layout->ApplyLayout();  // rows built this frame must count
    }
    const Affine2D canvasToView = view->localToCanvas().Inverse();
    const auto corners = content->GetCanvasCorners();
    Vector2 lo = canvasToView.Apply(corners[0]);
    Vector2 hi = lo;
    for (const Vector2& c : corners) {
        const Vector2 p = canvasToView.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const CanvasRect viewRect = view->rect();
    extent = {lo, hi, viewRect.min(), viewRect.max()};
    return true;
}

Vector2 ScrollRect::ClampOffset() const {
    Extent e;
    if (!ComputeExtent(e)) return {};
    const Vector2 pivot = content_->pivot();
    // With a view from -200 to 200, content from -150 to 650 leaves a gap on the left and gets
    // -50; content from -250 to 550 covers the view and gets 0.
    const auto axis = [](float lo, float hi, float viewLo, float viewHi, float pivotFraction) {
        // Content smaller than the view is held where its pivot puts it, as if it filled the view.
        const float excess = (viewHi - viewLo) - (hi - lo);
        // Content 100 wide in a view of 400 has an excess of 300: pivot 0 puts it all on the right
        // and holds the content at the left edge, pivot 0.5 puts 150 on each side and centres it.
        if (excess > 0.0f) {
            lo -= excess * pivotFraction;
            hi += excess * (1.0f - pivotFraction);
        }
        if (lo > viewLo) return viewLo - lo;
        if (hi < viewHi) return viewHi - hi;
        return 0.0f;
    };
    Vector2 offset;
    if (horizontal_) offset.x = axis(e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x, pivot.x);
    if (vertical_) offset.y = axis(e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y, pivot.y);
    return offset;
}

// Converts the delta as a vector, so scale and rotation count but offsets between origins do not.
// If the content's parent is drawn at twice the viewport's scale, a delta of 10 moves the local
// position by 5.
void ScrollRect::MoveContentInViewport(Vector2 viewportDelta) {
    RectTransform* content = content_.get();
    RectTransform* view = viewport();
    if (!content || !view) return;
    const Vector2 canvasDelta = view->localToCanvas().ApplyVector(viewportDelta);
    const Vector2 parentDelta = ParentToCanvas(*content).Inverse().ApplyVector(canvasDelta);
    Transform& t = content->transform();
    t.localPosition(t.localPosition() + Vector3{parentDelta.x, parentDelta.y, 0.0f});
}

void ScrollRect::Clamp() {
    const Vector2 offset = ClampOffset();
    if (offset.x == 0.0f && offset.y == 0.0f) return;
    MoveContentInViewport(offset);
    // Only the corrected axis stops; a glide along the other one goes on.
    if (offset.x != 0.0f) velocity_.x = 0.0f;
    if (offset.y != 0.0f) velocity_.y = 0.0f;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Extent e;
    if (!ComputeExtent(e)) return 0.0f;
    const float range = (e.contentMax.x - e.contentMin.x) - (e.viewMax.x - e.viewMin.x);
    if (range <= 0.0f) return 0.0f;
    // Content 1000 wide in a view of 400 has a range of 600; with its left edge 150 beyond the
    // view's, the result is 150 / 600 = 0.25. Content that fits has no range and reports 0.
    return (e.viewMin.x - e.contentMin.x) / range;
}

void ScrollRect::horizontalNormalizedPosition(float value) {
    Extent e;
    if (!ComputeExtent(e)) return;
    const float range = (e.contentMax.x - e.contentMin.x) - (e.viewMax.x - e.viewMin.x);
    if (range <= 0.0f) return;
    const float wantedMin = e.viewMin.x - Clamp01(value) * range;
    MoveContentInViewport({wantedMin - e.contentMin.x, 0.0f});
    // Otherwise a glide still under way would carry the content off the position just set.
    velocity_.x = 0.0f;
}

// Uses the parent's space because the content itself moves during the drag, which would shift its
// own coordinates under the pointer. Without a parent rectangle no drag can start.
bool ScrollRect::PointerInContentParent(Vector2 screen, Vector2& local) const {
    RectTransform* content = content_.get();
    if (!content) return false;
    if (RectTransform* parent = content->parentRect()) return parent->ScreenPointToLocal(screen, local);
    return false;
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content_) return;
    // From the press, not from where the drag threshold was passed, so the content stays under the finger.
    Vector2 pointer;
    if (!PointerInContentParent(eventData.pressPosition, pointer)) return;
    dragging_ = true;
    velocity_ = {};
    dragStartPointer_ = pointer;
    dragStartContent_ = content_->transform().localPosition().xy();
    // Gives the first velocity measurement in LateUpdate a valid starting point.
    previousContent_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_ || !content_) return;
    Vector2 pointer;
    if (!PointerInContentParent(eventData.position, pointer)) return;
    // Measured from the drag's start, not added up per event, so clamping leaves no drift. If the
    // limit allows 50 and the pointer has moved 80, the content stays at 50 until the pointer
    // comes back below 50.
    const Vector2 moved = pointer - dragStartPointer_;
    Transform& t = content_->transform();
    Vector3 p = t.localPosition();
    if (horizontal_) p.x = dragStartContent_.x + moved.x;
    if (vertical_) p.y = dragStartContent_.y + moved.y;
    t.localPosition(p);
    Clamp();
}

// The velocity is kept, and LateUpdate turns it into the glide.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    Transform& t = content->transform();
    if (!dragging_) {
        if (inertia_ && dt > 0.0f && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
            // The power makes the slowdown independent of the frame rate: at 0.135 a speed of 1000
            // falls to about 367 after half a second and 135 after a full one.
            velocity_ = velocity_ * std::pow(decelerationRate_, dt);
            // The decay alone only approaches zero, so speeds below 1 unit per second are cut off
            // to end the glide.
            if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
            if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
            Vector3 p = t.localPosition();
            if (horizontal_) p.x += velocity_.x * dt;
            if (vertical_) p.y += velocity_.y * dt;
            t.localPosition(p);
        } else if (!inertia_) {
            velocity_ = {};
        }
    }
    // Comes before the position is read, so pulling against a limit counts as no movement and
    // builds up no speed.
    Clamp();
    const Vector2 now = t.localPosition().xy();
    // Measured every frame, not per drag event, so holding the pointer still before the release
    // lets the speed die away.
    if (dragging_ && dt > 0.0f) {
        // Smoothed, so one jittery frame at the release does not fling the list.
        const Vector2 frameVelocity = (now - previousContent_) / dt;
        // At 60 frames per second each frame has a weight of about 0.17; from 0.1 seconds upwards
        // the newest frame counts in full.
        velocity_ = Vector2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10.0f));
    }
    previousContent_ = now;
}

}  // namespace engine
