#pragma once
// The runtime's canvases and the walk over their trees that drawing and pointer raycasts share.

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class CanvasRegistry : public RuntimeModule {
  public:
    /// One object of a canvas tree as the walk found it, in draw order. Pointers are valid for the current stage
    /// of the frame only.
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // may be null for a plain object inside a canvas
        Affine2D localToScreen;
        float alpha = 1.0f;          // product of the canvas groups above
        bool interactable = true;    // every canvas group above allows interaction
        bool blocksRaycasts = true;  // every canvas group above lets raycasts hit
        bool clipped = false;        // a RectMask above limits drawing and hits to `clip`
        RectPixels clip;
    };

    explicit CanvasRegistry(Runtime& runtime) : runtime_(runtime) {}

    /// Canvas components call these from OnEnable / OnDisable.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    /// Root canvases (no canvas above them), in draw order.
    std::vector<Canvas*> rootCanvases() const;

    /// Brings positions and layout groups up to date and lists every active object of every root canvas in
    /// draw order. The result stays valid until the next call.
    const std::vector<Node>& Walk();

    /// The topmost object whose enabled raycast-target graphic contains the screen point, or nullptr. Uses the
    /// nodes of the last Walk().
    GameObject* RaycastLastWalk(Vector2 screenPoint) const;
    /// Walk() then the raycast.
    GameObject* Raycast(Vector2 screenPoint);

    /// Draws every root canvas (the Renderer's overlay calls this); on a backend that draws no pixels only walks.
    void Draw(RenderBackend& backend);

    /// Walks made since the registry was created (for tests and stats).
    std::uint64_t walkCount() const { return walks_; }

  private:
    struct Entry {
        Canvas* canvas;
        std::uint64_t sequence;
    };
    void Visit(GameObject& object, const Node& parent, bool isRoot);

    Runtime& runtime_;
    std::vector<Entry> canvases_;
    std::vector<Node> nodes_;
    std::uint64_t nextSequence_ = 1;
    bool overlayAdded_ = false;
    std::uint64_t walks_ = 0;
};

}  // namespace engine
