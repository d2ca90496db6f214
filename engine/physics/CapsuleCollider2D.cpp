/*
 * Builds a capsule from a core box and two end circles, or from a single circle when there is no
 * core left. Both setters ask for a rebuild through ShapeChanged().
 */
#include "engine/physics/CapsuleCollider2D.hpp"

#include <cmath>

#include "engine/physics/ColliderShapes.hpp"

namespace engine {

void CapsuleCollider2D::size(Vector2 localSize) {
    size_ = localSize;
    ShapeChanged();
}

void CapsuleCollider2D::direction(CapsuleDirection2D value) {
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(Vector2 scale, ColliderShapes& out) const {
    const Vector2 center = ScaledOffset(scale);
    const float width = std::fabs(size_.x * scale.x);
    const float height = std::fabs(size_.y * scale.y);
    // Box2D has no capsule: a box between two circles is the same outline.
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float across = vertical ? width : height;
    const float along = vertical ? height : width;
    const float radius = 0.5f * across;
    // The ends take one radius each off the length: a vertical 0.5 by 1 has radius 0.25 and
    // halfCore 0.25, so its circles reach 0.5 from the centre.
    const float halfCore = 0.5f * along - radius;
    if (halfCore <= 0.0f) {
        out.AddCircle(center, radius);
        return;
    }
    const Vector2 axis = vertical ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
    out.AddBox(center, vertical ? Vector2{radius, halfCore} : Vector2{halfCore, radius});
    out.AddCircle(center + axis * halfCore, radius);
    out.AddCircle(center - axis * halfCore, radius);
}

}  // namespace engine
