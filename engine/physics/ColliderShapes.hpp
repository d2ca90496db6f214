#pragma once
// The convex pieces a collider is made of, in the collider's own frame (world units, scale already applied).
// Box2D only simulates convex polygons of at most 8 corners and circles, so every collider describes itself as
// a list of those; the world turns each piece into one fixture.

#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class ColliderShapes {
  public:
    static constexpr int kMaxPolygonPoints = 8;

    struct Piece {
        bool circle = false;
        std::array<Vector2, kMaxPolygonPoints> points{};  // polygon corners, counter-clockwise
        int pointCount = 0;
        Vector2 center;  // circle
        float radius = 0.0f;
    };

    /// A box of the given half extents around `center`, turned by `angle` radians. Extents are clamped to the
    /// smallest size the simulation accepts.
    void AddBox(Vector2 center, Vector2 halfExtents, float angle = 0.0f);
    void AddCircle(Vector2 center, float radius);
    /// Any simple outline (convex or not, either winding): one piece when it is convex with at most 8 corners,
    /// triangles otherwise. False when the outline is degenerate or crosses itself (what could be used is kept).
    bool AddOutline(std::span<const Vector2> outline);

    const std::vector<Piece>& pieces() const { return pieces_; }
    bool empty() const { return pieces_.empty(); }
    void clear() { pieces_.clear(); }

  private:
    /// Adds a convex polygon after welding near points; false when too little is left of it.
    bool AddConvex(std::span<const Vector2> corners);

    std::vector<Piece> pieces_;
};

}  // namespace engine
