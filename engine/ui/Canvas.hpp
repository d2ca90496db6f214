#pragma once
// A screen-space canvas: the root of a UI tree, drawn after the cameras on top of the world.
//
// The canvas is 1920 x 1080 canvas units, centred on the canvas object's own origin, and is fitted into the
// window like the cameras: scale = min(width / 1920, height / 1080) pixels per unit, centred, so a window that
// is not 16:9 shows bars. Canvases are drawn in ascending sortingOrder (equal orders in the order they were
// enabled); inside a canvas, parents before children and children in sibling order, later on top. A Canvas
// inside another canvas's tree is drawn as part of the outer one.

#include "engine/core/Behaviour.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
  public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int value) { sortingOrder_ = value; }

    /// Pixels per canvas unit in the current window.
    static float ScaleFactor(int screenWidth, int screenHeight);
    /// Canvas space (centred, 1920 x 1080) to window pixels (origin bottom left) for a window of this size.
    static Affine2D CanvasToScreen(int screenWidth, int screenHeight);
    /// The same for the current Screen size.
    Affine2D canvasToScreen() const;
    float scaleFactor() const;
    /// A window point in canvas space (the inverse of canvasToScreen).
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;

    /// Gives the canvas object its 1920 x 1080 RectTransform (Awake does it too; builders that lay out children
    /// before Awake runs call it first).
    RectTransform& EnsureRect();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortingOrder_ = 0;
};

/// Adds a Canvas with its rectangle to `object` (no need to wait for Awake before laying out children).
Canvas& AddCanvas(GameObject& object, int sortingOrder = 0);

}  // namespace engine
