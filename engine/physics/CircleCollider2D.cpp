/*
 * Describes a circle as one piece and asks for a rebuild when the radius changes.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShapes.hpp"

namespace engine {

void CircleCollider2D::radius(float localRadius) {
    radius_ = localRadius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(Vector2 scale, ColliderShapes& out) const {
    // Radius 0.5 under scale (-3, 2) becomes 1.5.
    out.AddCircle(ScaledOffset(scale), std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine
