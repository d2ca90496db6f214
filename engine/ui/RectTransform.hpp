#pragma once
// The rectangle of a UI element, kept next to its Transform.
//
// Canvas units: the root Canvas is 1920 x 1080 units, centred on its own origin, whatever the window size.
// Every UI element is laid out in its parent's rectangle:
// - anchorMin/anchorMax are fractions of the parent's rectangle; equal anchors pin the element to one point of
//   it, different ones stretch it with the parent;
// - size = parent size * (anchorMax - anchorMin) + sizeDelta;
// - pivot is the point of the element's own rectangle (fractions, (0.5, 0.5) = centre) that its Transform
//   position stands on; rotation and scale of the Transform turn and scale about it;
// - anchoredPosition is the pivot's offset from the anchor point, in canvas units.
// The Transform's local position is the truth: moving the Transform moves the element. Resizing a parent keeps
// its children's anchoredPosition (they follow their anchors); re-parenting keeps the Transform's values, as
// Transform::SetParent says, so set anchoredPosition after parenting.

#include <array>
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

class Canvas;

/// A rectangle in canvas units; (x, y) is its bottom-left corner.
struct CanvasRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const CanvasRect&) const = default;
};

class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 value);
    /// Both anchors at once (one point, or a stretch when they differ).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    /// Keeps anchoredPosition, so the rectangle moves around its new pivot.
    void pivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 value);

    /// The pivot's offset from the anchor point, canvas units.
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 value);

    /// Puts the pivot at `point` of the parent's space (layout groups place their children with it).
    void PlaceInParent(Vector2 point);

    /// Width and height in canvas units (the parent's share through the anchors plus sizeDelta).
    Vector2 size() const;
    /// Sets sizeDelta so that size() becomes `value` with the current anchors.
    void size(Vector2 value);
    /// The rectangle in the element's own space: the pivot is at the origin.
    CanvasRect rect() const;

    /// The map from this element's own space to the space of its root canvas (the canvas object's own space,
    /// centred, 1920 x 1080). Identity for the canvas itself and for an element outside any canvas.
    Affine2D localToCanvas() const;
    /// Own space to window pixels (through the canvas's letterbox); identity-like when outside a canvas.
    Affine2D localToScreen() const;
    /// Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetCanvasCorners() const;
    /// Corners in world space (through the Transforms, the canvas object's own Transform included).
    std::array<Vector2, 4> GetWorldCorners() const;
    /// The window-pixel bounds of the rectangle (exact when not rotated).
    RectPixels screenRect() const;
    /// The screen point in this element's own space; false when the element has no canvas or is degenerate.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// The root canvas this element is drawn on (nearest Canvas up the chain that has no Canvas above it), or
    /// nullptr.
    Canvas* canvas() const;
    /// The parent's RectTransform, nullptr at the top of a UI tree.
    RectTransform* parentRect() const;

    /// The local-space map of the Transform (position, rotation about z, scale) as a 2D affine.
    static Affine2D LocalAffine(const Transform& transform);

    /// Moves the Transform so that anchoredPosition is kept after the parent's rectangle changed size. The canvas
    /// calls it top down every frame; code that resizes a parent and reads a child's world position in the same
    /// frame may call it on the child.
    void FollowParent() const;

  private:
    // Where the pivot stands, in the parent's space, when anchoredPosition is zero.
    Vector2 AnchorReference() const;
    void Remember(Vector2 reference) const;
    bool RememberedUnderCurrentParent() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The anchor point the Transform's position was last placed against, and under which parent: the record
    // that lets a parent's resize move its children after the fact.
    mutable Vector2 lastReference_{};
    mutable const Transform* lastParent_ = nullptr;
    mutable bool remembered_ = false;
    mutable RectTransform* cachedParentRect_ = nullptr;
    mutable std::uint64_t cachedParentId_ = 0;
};

/// The RectTransform of `object`, added (100 x 100, centred) when it has none.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace engine
