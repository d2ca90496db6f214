#pragma once
// Base of everything a camera draws in the world (sprites, world text, trails, particles). A drawable takes
// part while its object is active and it is enabled: it registers with the Renderer in OnEnable and leaves in
// OnDisable, so derived classes that override those hooks must call the base.

#include "engine/core/Behaviour.hpp"
#include "engine/render/Affine2D.hpp"

namespace engine {

struct DrawContext;

class Drawable : public Behaviour {
  public:
    /// Lower orders are drawn first (further back). Within one order the object with the larger world z is
    /// drawn first, then creation order decides.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int value) { sortingOrder_ = value; }

    /// World-space bounds for culling; false when there is nothing to draw.
    virtual bool WorldBounds(Vector2& min, Vector2& max) const = 0;
    virtual void Draw(DrawContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The object's transform flattened to the xy plane (an orthographic view along z), including rotations
    /// about x and y and every scale up the parent chain.
    Affine2D LocalToWorld2D() const;

  private:
    int sortingOrder_ = 0;
};

}  // namespace engine
