#pragma once
// The render module: in the Render stage it draws every enabled Camera in depth order (each one its visible
// renderers, sorted), then the overlay callbacks (the UI canvas) on top of everything.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

class Camera;
class Drawable;

class Renderer : public RuntimeModule {
  public:
    using OverlayId = std::uint64_t;
    using OverlayFn = std::function<void(RenderBackend& backend)>;

    explicit Renderer(Runtime& runtime);
    ~Renderer() override;

    /// The backend of the open Display, or the null backend when none is open. Valid for the current frame.
    static RenderBackend& backend();

    /// The area cameras and the canvas fill: the centred 16:9 rectangle of the output when letterboxing is on
    /// (the default), otherwise the whole output. Pixels, origin bottom-left.
    static RectPixels contentRect();
    static bool letterbox();
    static void letterbox(bool on);

    /// Draws after all cameras, lower order first (equal orders in the order they were added). The callback may
    /// draw anything through the backend; it must not add or remove overlays.
    OverlayId AddOverlay(int order, OverlayFn draw);
    void RemoveOverlay(OverlayId id);

    // Registration, done by the components themselves in OnEnable/OnDisable.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Drawable& drawable);
    void Unregister(Drawable& drawable);

    /// Enabled cameras, in draw order (depth ascending, then creation order).
    std::vector<Camera*> cameras() const;
    std::size_t drawableCount() const { return drawables_.size(); }
    /// Drawables drawn by the last camera pass (after culling), summed over cameras; for tests and stats.
    int lastDrawnCount() const { return lastDrawn_; }

    int order() const override { return 100; }
    void Render() override;

  private:
    struct Overlay {
        OverlayId id;
        int order;
        OverlayFn draw;
    };
    void DrawCamera(RenderBackend& backend, Camera& camera);

    Runtime& runtime_;
    std::vector<Camera*> cameras_;
    std::vector<Drawable*> drawables_;
    std::vector<Overlay> overlays_;
    OverlayId nextOverlay_ = 1;
    int lastDrawn_ = 0;
};

}  // namespace engine
