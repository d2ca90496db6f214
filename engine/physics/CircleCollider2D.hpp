#pragma once
// A circle around the offset. Under a non-uniform scale it stays a circle, with the larger of the two scales.

#include "engine/physics/Collider2D.hpp"

namespace engine {

class CircleCollider2D final : public Collider2D {
  public:
    float radius() const { return radius_; }
    void radius(float localRadius);

  protected:
    void BuildShapes(Vector2 scale, ColliderShapes& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
