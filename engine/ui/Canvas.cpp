/*
 * Maps a fixed-size canvas onto the 16:9 letterbox of the window and enters the canvas in the
 * registry while it is enabled. Both directions of the mapping come from CanvasToScreen, so
 * drawing and pointer positions agree as long as they use it.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/system/Input.hpp"
#include "engine/ui/CanvasRegistry.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
    return Letterbox16x9(screenWidth, screenHeight).width / kReferenceWidth;
}

// The scale applies first, then the shift. In a 1280 x 720 window the scale is 2/3 and the centre
// (640, 360), so canvas point (960, 540) lands on (1280, 720).
Affine2D Canvas::CanvasToScreen(int screenWidth, int screenHeight) {
    const RectPixels box = Letterbox16x9(screenWidth, screenHeight);
    const float scale = box.width / kReferenceWidth;
    // The canvas centre sits on the centre of the letterbox.
    return Affine2D::Translation(box.center()) * Affine2D::Scale({scale, scale});
}

Affine2D Canvas::canvasToScreen() const { return CanvasToScreen(Screen::width(), Screen::height()); }

float Canvas::scaleFactor() const { return ScaleFactor(Screen::width(), Screen::height()); }

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const { return canvasToScreen().Inverse().Apply(screenPoint); }

// May be called repeatedly; each call sets anchors, pivot and size back to these values, including
// the one from Awake.
RectTransform& Canvas::EnsureRect() {
    RectTransform& rect = EnsureRectTransform(gameObject());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.pivot({0.5f, 0.5f});
    rect.sizeDelta({kReferenceWidth, kReferenceHeight});
    return rect;
}

void Canvas::Awake() { EnsureRect(); }

void Canvas::OnEnable() {
    Runtime& runtime = gameObject().runtime();
    runtime.Module<CanvasRegistry>().Register(*this);
    runtime.Module<EventSystem>();  // a canvas is no use without pointer events
}

void Canvas::OnDisable() { gameObject().runtime().Module<CanvasRegistry>().Unregister(*this); }

Canvas& AddCanvas(GameObject& object, int sortingOrder) {
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder(sortingOrder);
    canvas.EnsureRect();
    return canvas;
}

}  // namespace engine
