/*
 * Turns a stored outline into collision shapes: new points trigger ShapeChanged, and BuildShapes
 * passes the scaled and offset outline to ColliderShapes, logging when AddOutline returns false.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/ColliderShapes.hpp"

namespace engine {

void PolygonCollider2D::points(std::vector<Vector2> outline) {
    points_ = std::move(outline);
    warned_ = false;
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(Vector2 scale, ColliderShapes& out) const {
    std::vector<Vector2> scaled;
    scaled.reserve(points_.size());
    for (Vector2 p : points_) scaled.push_back(ScaledOffset(scale) + Vector2{p.x * scale.x, p.y * scale.y});
    // warned_ limits the message to one per outline, however often the shapes are built; setting
    // new points rearms it.
    if (!out.AddOutline(scaled) && !warned_) {
        warned_ = true;
        Log("PolygonCollider2D: the outline of '" + gameObject().name() +
            "' is degenerate or crosses itself; only its usable part collides");
    }
}

}  // namespace engine
