#pragma once
// A closed outline of local points, convex or not. Box2D simulates only small convex pieces, so an outline that
// is concave or has more than 8 corners is split; one that crosses itself is logged and kept as far as it goes.

#include <span>
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

class PolygonCollider2D final : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    /// The outline in the object's local units, in either winding; the last point joins the first.
    void points(std::vector<Vector2> outline);

  protected:
    void BuildShapes(Vector2 scale, ColliderShapes& out) const override;

  private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable bool warned_ = false;
};

}  // namespace engine
