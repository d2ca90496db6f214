/*
 * Keeps the registered canvases and flattens their active trees into one node list shared by
 * drawing and pointer raycasts. Walk() sorts the root canvases and visits parents before children,
 * so nodes_ runs from back to front: Draw() reads it forwards, RaycastLastWalk() backwards. Each
 * node inherits transform, alpha, flags and clip from its parent's node. Every Walk() refills the
 * same vector, so references and raycasts see the latest walk only.
 */
#include "engine/ui/CanvasRegistry.hpp"

#include <algorithm>

#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

RectPixels BoundsOf(const Affine2D& m, const CanvasRect& r) {
    const Vector2 corners[4] = {m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()),
                                m.Apply({r.x + r.width, r.y})};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool HasCanvasAbove(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

void CanvasRegistry::Register(Canvas& canvas) {
    // The overlay is added once, with the first canvas, and stays even when every canvas has
    // unregistered.
    if (!overlayAdded_) {
        // The UI paints after every camera; order 0 leaves room for overlays below and above it.
        runtime_.Module<Renderer>().AddOverlay(0, [this](RenderBackend& backend) { Draw(backend); });
        overlayAdded_ = true;
    }
    for (const Entry& e : canvases_) {
        if (e.canvas == &canvas) return;
    }
    // Sequence numbers are not reused, so a canvas that unregisters and returns is drawn after its
    // equals in sortingOrder.
    canvases_.push_back({&canvas, nextSequence_++});
}

void CanvasRegistry::Unregister(Canvas& canvas) {
    canvases_.erase(
        std::remove_if(canvases_.begin(), canvases_.end(), [&](const Entry& e) { return e.canvas == &canvas; }),
        canvases_.end());
}

std::vector<Canvas*> CanvasRegistry::rootCanvases() const {
    std::vector<Entry> sorted;
    for (const Entry& e : canvases_) {
        // A nested canvas is reached through its root's tree; listing it here as well would visit
        // it twice.
        if (!HasCanvasAbove(*e.canvas)) sorted.push_back(e);
    }
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        // std::sort is not stable, so the sequence settles ties and keeps the draw order the same
        // from frame to frame.
        return a.sequence < b.sequence;
    });
    std::vector<Canvas*> out;
    out.reserve(sorted.size());
    for (const Entry& e : sorted) out.push_back(e.canvas);
    return out;
}

const std::vector<CanvasRegistry::Node>& CanvasRegistry::Walk() {
    ++walks_;
    nodes_.clear();
    for (Canvas* canvas : rootCanvases()) {
        Node root;
        root.localToScreen = canvas->canvasToScreen();
        Visit(canvas->gameObject(), root, true);
    }
    return nodes_;
}

void CanvasRegistry::Visit(GameObject& object, const Node& parent, bool isRoot) {
    if (!object.activeInHierarchy()) return;
    Node node = parent;
    node.object = &object;
    node.rect = object.GetComponent<RectTransform>();
    // The order matters: the object's own rectangle is updated first, then its layout group places
    // the children, and only afterwards are the children visited and their transforms read.
    if (node.rect && !isRoot) node.rect->FollowParent();
    if (auto* layout = object.GetComponent<HorizontalLayoutGroup>(); layout && layout->enabled()) layout->ApplyLayout();
    if (!isRoot) node.localToScreen = parent.localToScreen * RectTransform::LocalAffine(object.transform());
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Drops what was inherited before this group's own values apply: under a parent alpha of
        // 0.5, an ignoring group with 0.8 yields 0.8, not 0.4.
        if (group->ignoreParentGroups()) {
            node.alpha = 1.0f;
            node.interactable = true;
            node.blocksRaycasts = true;
        }
        node.alpha *= group->alpha();
        node.interactable = node.interactable && group->interactable();
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts();
    }
    nodes_.push_back(node);

    // The mask limits descendants only; the node already stored for the masked object keeps the
    // clip it inherited. Nested masks intersect, so a child can only narrow the area.
    Node forChildren = node;
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled() && node.rect) {
        const RectPixels bounds = BoundsOf(node.localToScreen, node.rect->rect());
        forChildren.clip = node.clipped ? RectPixels::Intersect(node.clip, bounds) : bounds;
        forChildren.clipped = true;
    }
    // Children may be re-ordered by handlers later in the frame, never during the walk itself.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) Visit(child->gameObject(), forChildren, false);
}

GameObject* CanvasRegistry::RaycastLastWalk(Vector2 screenPoint) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& node = *it;
        if (!node.blocksRaycasts) continue;
        if (node.clipped && !node.clip.Contains(screenPoint)) continue;
        // A transform flattened to no area, such as a zero scale on one axis, has no inverse to
        // bring the point into local space.
        const float det = node.localToScreen.Determinant();
        if (std::fabs(det) < 1e-12f) continue;
        const Vector2 local = node.localToScreen.Inverse().Apply(screenPoint);
        for (Graphic* graphic : node.object->GetComponents<Graphic>()) {
            if (graphic->raycastTarget() && graphic->isActiveAndEnabled() && graphic->HitTest(local))
                return node.object;
        }
    }
    return nullptr;
}

GameObject* CanvasRegistry::Raycast(Vector2 screenPoint) {
    Walk();
    return RaycastLastWalk(screenPoint);
}

void CanvasRegistry::Draw(RenderBackend& backend) {
    const std::vector<Node>& nodes = Walk();
    // Headless: the walk still brings layout up to date and leaves the nodes for hover, but no shape or text is
    // built only to be dropped.
    if (!backend.drawsPixels()) return;
    for (const Node& node : nodes) {
        const std::vector<Graphic*> graphics = node.object->GetComponents<Graphic>();
        if (graphics.empty()) continue;
        if (node.clipped) backend.PushClipRect(node.clip);
        for (Graphic* graphic : graphics) {
            if (graphic->isActiveAndEnabled()) graphic->Draw(backend, node.localToScreen, node.alpha);
        }
        if (node.clipped) backend.PopClipRect();
    }
}

}  // namespace engine
