/*
 * Works out where a UI element lies from its anchors, pivot and size delta, and maps its space to
 * the canvas, the window and the world. Sizes are computed on demand by climbing the parents,
 * while the position lives in the Transform beside a record of the anchor point it was last placed
 * against. A parent's resize therefore reaches a child only when FollowParent compares that record
 * with the present anchor point. The mapping methods run this catch-up along the chain first, so
 * even const queries can move Transforms.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.hpp"

namespace engine {

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

// Only the direct parent counts: a plain object in between cuts the element off from rectangles
// further up. A miss is not kept, so a rectangle added to the parent later is still found.
RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // Read at every level of every size() call. Components are never removed, so a found rectangle stays valid
    // while the parent is the same object (ids are never reused, unlike addresses).
    const std::uint64_t parentId = parent->gameObject().id();
    if (cachedParentRect_ && cachedParentId_ == parentId) return cachedParentRect_;
    cachedParentRect_ = parent->gameObject().GetComponent<RectTransform>();
    cachedParentId_ = parentId;
    return cachedParentRect_;
}

// Recursive up to the first parent without a rectangle, where sizeDelta alone is the size. With a
// parent 400 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 400 * 0.5 + 20 = 220.
Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2{};
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// Adds the missing difference to sizeDelta, so the anchors' share need not be known: from 220 to
// 300 a sizeDelta of 20 becomes 100.
void RectTransform::size(Vector2 value) {
    const Vector2 current = size();
    sizeDelta(sizeDelta_ + (value - current));
}

CanvasRect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Stretched anchors leave a span, and the pivot fraction picks the point in it. In a parent 400
// wide with a centred pivot, anchors 0 and 1 with pivot 0.25 give x = -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const CanvasRect parentRectLocal = parent->rect();
    const Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parentRectLocal.x + parentRectLocal.width * anchor.x,
            parentRectLocal.y + parentRectLocal.height * anchor.y};
}

void RectTransform::Remember(Vector2 reference) const {
    lastReference_ = reference;
    lastParent_ = transform().parent();
    remembered_ = true;
}

bool RectTransform::RememberedUnderCurrentParent() const { return remembered_ && lastParent_ == transform().parent(); }

// Adds the anchor point's movement instead of setting a position, so direct moves of the Transform
// survive. For an element anchored to the right edge of a centred parent growing from 400 to 600,
// the reference goes from 200 to 300 and the element shifts by 100.
void RectTransform::FollowParent() const {
    const Vector2 reference = AnchorReference();
    if (!RememberedUnderCurrentParent()) {
        // New element or new parent: the Transform's values stand as they are.
        Remember(reference);
        return;
    }
    if (reference == lastReference_) return;
    Transform& t = transform();
    const Vector2 shift = reference - lastReference_;
    t.localPosition(t.localPosition() + Vector3{shift.x, shift.y, 0.0f});
    lastReference_ = reference;
}

Vector2 RectTransform::anchoredPosition() const {
    // The position still belongs to the recorded reference until FollowParent has run. At x = 190
    // placed against 200 the offset is -10; measuring against a new reference of 300 would wrongly
    // give -110.
    const Vector2 reference = RememberedUnderCurrentParent() ? lastReference_ : AnchorReference();
    return transform().localPosition().xy() - reference;
}

void RectTransform::anchoredPosition(Vector2 value) {
    const Vector2 reference = AnchorReference();
    Transform& t = transform();
    t.localPosition({reference.x + value.x, reference.y + value.y, t.localPosition().z});
    // The position was set against the present anchor point, so recording it keeps the next
    // FollowParent from adding an earlier parent resize on top.
    Remember(reference);
}

void RectTransform::PlaceInParent(Vector2 point) {
    Transform& t = transform();
    t.localPosition({point.x, point.y, t.localPosition().z});
    // The point ignores the anchors, but the reference is still recorded so that only later parent
    // changes shift the element.
    Remember(AnchorReference());
}

void RectTransform::anchorMin(Vector2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::anchorMax(Vector2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Must be read before the anchors change, because without a record the offset is computed from
    // them.
    const Vector2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    anchoredPosition(kept);
}

void RectTransform::pivot(Vector2 value) {
    if (value == pivot_) return;
    const Vector2 kept = anchoredPosition();
    pivot_ = value;
    anchoredPosition(kept);
}

void RectTransform::sizeDelta(Vector2 value) {
    // Our own anchor point does not depend on our size, only our children's do; they follow lazily.
    sizeDelta_ = value;
}

// Scales each axis, then rotates it, and drops z, so a tilt about x or y only shortens the drawn
// shape.
Affine2D RectTransform::LocalAffine(const Transform& transform) {
    const Quaternion q = transform.localRotation();
    const Vector3 s = transform.localScale();
    const Vector3 xAxis = q * Vector3{s.x, 0.0f, 0.0f};
    const Vector3 yAxis = q * Vector3{0.0f, s.y, 0.0f};
    const Vector3 p = transform.localPosition();
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, p.x, p.y};
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // Keeps overwriting on the way up, so with nested canvases the topmost one wins.
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

Affine2D RectTransform::localToCanvas() const {
    const Canvas* root = canvas();
    const Transform* stop = root ? &root->transform() : nullptr;
    std::vector<const Transform*> chain;
    // The root canvas is left out, so its own chain is empty and gives the identity. Without a
    // canvas the chain runs to the top of the hierarchy.
    for (const Transform* t = &transform(); t && t != stop; t = t->parent()) chain.push_back(t);
    Affine2D m = Affine2D::Identity();
    const RectTransform* rect = this;
    std::vector<const RectTransform*> rects;  // the RectTransform of each chain link, or null
    for (const Transform* t : chain) {
        // parentRect() of the previous link usually supplies this link's rectangle and saves a
        // component lookup; after a link without one, the lookup is needed again.
        rects.push_back(rect && &rect->transform() == t ? rect : t->gameObject().GetComponent<RectTransform>());
        rect = rects.back() ? rects.back()->parentRect() : nullptr;
    }
    // Goes from the outermost link inwards, as the product needs. Each link must follow its parent
    // before its position is read into the matrix.
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (rects[i]) rects[i]->FollowParent();
        m = m * LocalAffine(*chain[i]);
    }
    return m;
}

Affine2D RectTransform::localToScreen() const {
    const Canvas* root = canvas();
    const Affine2D toCanvas = localToCanvas();
    return root ? root->canvasToScreen() * toCanvas : toCanvas;
}

std::array<Vector2, 4> RectTransform::GetCanvasCorners() const {
    const CanvasRect r = rect();
    const Affine2D m = localToCanvas();
    return {m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()), m.Apply({r.x + r.width, r.y})};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const CanvasRect r = rect();
    const Transform& t = transform();
    localToCanvas();  // brings the chain's positions up to date with their parents' sizes
    const auto world = [&](Vector2 p) { return t.TransformPoint(Vector3{p.x, p.y, 0.0f}).xy(); };
    return {world(r.min()), world({r.x, r.y + r.height}), world(r.max()), world({r.x + r.width, r.y})};
}

// Takes the extremes of all four corners, since rotation or negative scale can make any of them
// the lowest. A 100 x 100 square turned by 45 degrees at scale 1 gives bounds about 141 wide.
RectPixels RectTransform::screenRect() const {
    const CanvasRect r = rect();
    const Affine2D m = localToScreen();
    const std::array<Vector2, 4> corners{m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()),
                                         m.Apply({r.x + r.width, r.y})};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    if (!canvas()) return false;
    const Affine2D m = localToScreen();
    // An element scaled to zero on an axis has no inverse map; `local` is then left as it was.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(screenPoint);
    return true;
}

// Tests in the element's own space, so a rotated element is hit by its true shape and not by its
// screen bounds. Points on the edge count as inside.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
