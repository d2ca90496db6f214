/*
 * Draws one frame from lists of registered cameras and drawables, which it does not own. Render
 * asks the backend to begin a frame, runs the cameras in depth order, then runs the overlay
 * callbacks and ends the frame. For each camera it clips to the camera's pixel rectangle, culls
 * the drawables by layer and by world bounds, sorts the rest and lets each draw itself through one
 * DrawContext. The lists hold raw pointers, so a component must unregister before it is destroyed.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/system/Input.hpp"

namespace engine {
namespace {

// Shared by the whole process rather than held per Renderer, so the static accessors can use it.
// contentRect reads it on each call, so a change shows in the next rectangle asked for.
bool g_letterbox = true;

// The sort keys are read once per camera, so comparisons do not go back through the drawable and
// its object.
struct SortEntry {
    Drawable* drawable;
    int order;
    float z;
    std::uint64_t id;
};

// The world rectangle seen through the drawn (possibly shaken) map.
void ViewBounds(const Affine2D& worldToPixels, const RectPixels& r, Vector2& min, Vector2& max) {
    // All four corners are mapped because a turned view puts the extremes at any of them. The
    // result is the upright box around the view, so culling against it may keep too much but not
    // too little: a 10 by 10 view turned 45 degrees gives a box about 14.1 wide.
    const Affine2D toWorld = worldToPixels.Inverse();
    const Vector2 corners[4] = {toWorld.Apply({r.x, r.y}), toWorld.Apply({r.xMax(), r.y}),
                                toWorld.Apply({r.xMax(), r.yMax()}), toWorld.Apply({r.x, r.yMax()})};
    min = max = corners[0];
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
}

// Compares addresses, so registering the same component twice still draws it once.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Removing an item that is not in the list does nothing; the others keep their order.
template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

Renderer::Renderer(Runtime& runtime) : runtime_(runtime) { SpriteLibrary::RegisterResources(); }

Renderer::~Renderer() = default;

RenderBackend& Renderer::backend() { return Display::backend(); }

RectPixels Renderer::contentRect() {
    if (g_letterbox) return Letterbox16x9(Screen::width(), Screen::height());
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Renderer::letterbox() { return g_letterbox; }
void Renderer::letterbox(bool on) { g_letterbox = on; }

// Sorting on insertion lets Render walk the list as it stands. Orders 5, 0, 5 added as ids 1, 2, 3
// end up as 2, 1, 3. Ids start at 1, so 0 is free to mean "no overlay".
Renderer::OverlayId Renderer::AddOverlay(int order, OverlayFn draw) {
    const OverlayId id = nextOverlay_++;
    overlays_.push_back({id, order, std::move(draw)});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlay(OverlayId id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                    overlays_.end());
}

void Renderer::Register(Camera& camera) { AddOnce(cameras_, camera); }
void Renderer::Unregister(Camera& camera) { RemoveItem(cameras_, camera); }
void Renderer::Register(Drawable& drawable) { AddOnce(drawables_, drawable); }
void Renderer::Unregister(Drawable& drawable) { RemoveItem(drawables_, drawable); }

// Sorts a copy on each call, so a changed camera depth takes effect without registering again.
std::vector<Camera*> Renderer::cameras() const {
    std::vector<Camera*> sorted = cameras_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->gameObject().id() < b->gameObject().id();
    });
    return sorted;
}

void Renderer::Render() {
    RenderBackend& out = backend();
    // A refused frame draws nothing, skips EndFrame and leaves the last drawn count as it was.
    if (!out.BeginFrame()) return;
    lastDrawn_ = 0;
    // A backend without pixels skips the cameras, but the overlay callbacks still run.
    if (out.drawsPixels()) {
        for (Camera* camera : cameras()) DrawCamera(out, *camera);
    }
    // Copy: an overlay may be removed by code its callback runs (a canvas destroyed mid-draw is not drawn again).
    const std::vector<Overlay> overlays = overlays_;
    for (const Overlay& overlay : overlays) overlay.draw(out);
    out.EndFrame();
}

void Renderer::DrawCamera(RenderBackend& out, Camera& camera) {
    const RectPixels rect = camera.pixelRect();
    // Returning before the push keeps clip pushes and pops in pairs.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    out.PushClipRect(rect);
    // Clearing comes before the mask test, so a camera that sees no layers still paints its
    // background.
    if (camera.clearFlags() == CameraClearFlags::SolidColor) out.Clear(rect, camera.backgroundColor());
    if (camera.cullingMask() != 0) {
        thread_local std::vector<Vertex> vertices;
        thread_local std::vector<int> indices;
        DrawContext context{out, camera, camera.DrawWorldToPixels(), camera.pixelsPerUnit(), {}, {}, vertices, indices};
        ViewBounds(context.worldToPixels, rect, context.viewMin, context.viewMax);

        std::vector<SortEntry> visible;
        visible.reserve(drawables_.size());
        for (Drawable* drawable : drawables_) {
            const GameObject& object = drawable->gameObject();
            // Layer n is bit n of the mask: layer 3 needs the bit of value 8.
            if (!(camera.cullingMask() & (1u << object.layer()))) continue;
            Vector2 min, max;
            if (!drawable->WorldBounds(min, max)) continue;
            // The comparisons are strict, so a box that just touches the view's edge is kept.
            if (max.x < context.viewMin.x || min.x > context.viewMax.x || max.y < context.viewMin.y ||
                min.y > context.viewMax.y) {
                continue;
            }
            visible.push_back({drawable, drawable->sortingOrder(), object.transform().position().z, object.id()});
        }
        // Sorting order outranks depth, and the object id settles ties between objects, so
        // overlapping ones do not swap places from frame to frame.
        std::sort(visible.begin(), visible.end(), [](const SortEntry& a, const SortEntry& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;  // further from the camera first
            return a.id < b.id;
        });
        for (const SortEntry& entry : visible) entry.drawable->Draw(context);
        // A drawable seen by two cameras counts twice.
        lastDrawn_ += static_cast<int>(visible.size());
    }
    out.PopClipRect();
}

}  // namespace engine
