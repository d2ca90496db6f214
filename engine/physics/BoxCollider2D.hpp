#pragma once
// A rectangle centred on the offset.

#include "engine/physics/Collider2D.hpp"

namespace engine {

class BoxCollider2D final : public Collider2D {
  public:
    /// Width and height in the object's local units.
    Vector2 size() const { return size_; }
    void size(Vector2 localSize);

  protected:
    void BuildShapes(Vector2 scale, ColliderShapes& out) const override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
