/*
 * Describes a rectangle as one box piece and asks for a rebuild when its size changes.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <cmath>

#include "engine/physics/ColliderShapes.hpp"

namespace engine {

void BoxCollider2D::size(Vector2 localSize) {
    size_ = localSize;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(Vector2 scale, ColliderShapes& out) const {
    // Size 2 under scale -3 gives half extent 3.
    out.AddBox(ScaledOffset(scale), {0.5f * std::fabs(size_.x * scale.x), 0.5f * std::fabs(size_.y * scale.y)});
}

}  // namespace engine
