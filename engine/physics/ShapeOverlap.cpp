#include "engine/physics/ShapeOverlap.hpp"

#include <algorithm>
#include <limits>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {
namespace {

// Far beyond what Box2D's distance test could judge otherwise: it counts shapes closer than 10·b2_epsilon as
// touching, and its rounding at battlefield sizes is of the same order.
constexpr float kMargin = 1e-3f;

enum class Verdict { Apart, Overlap, Unsure };

// Within every edge plane but `onEdge`'s, on which the point was put.
bool OnPolygon(const b2PolygonShape& polygon, b2Vec2 point, int onEdge) {
    for (int i = 0; i < polygon.m_count; ++i) {
        if (i != onEdge && b2Dot(polygon.m_normals[i], point - polygon.m_vertices[i]) > 0.0f) return false;
    }
    return true;
}

// A convex core of `count` points (one for a circle) with its rounding `radius`, given in the polygon's frame.
// An edge plane of the polygon with the whole core well outside it parts them; a core point well inside every
// edge plane lies in both shapes. Distances are between the cores; each shape's rounding adds to its core.
Verdict AgainstPolygon(const b2PolygonShape& polygon, const b2Vec2* points, int count, float radius) {
    float inside[b2_maxPolygonVertices];  // for each point, how far it is outside the edge plane it is most outside
    int farthestEdge[b2_maxPolygonVertices] = {};
    std::fill(inside, inside + count, -std::numeric_limits<float>::infinity());
    const float apart = radius + polygon.m_radius + kMargin;
    for (int i = 0; i < polygon.m_count; ++i) {
        const b2Vec2 normal = polygon.m_normals[i];
        const b2Vec2 corner = polygon.m_vertices[i];
        float nearest = std::numeric_limits<float>::infinity();
        for (int j = 0; j < count; ++j) {
            const float out = b2Dot(normal, points[j] - corner);
            nearest = std::min(nearest, out);
            if (out > inside[j]) {
                inside[j] = out;
                farthestEdge[j] = i;
            }
        }
        if (nearest > apart) return Verdict::Apart;
    }
    // Rounded shapes also overlap when a core point comes nearer the polygon than their roundings reach: it is
    // inside, or the foot of its perpendicular on the edge plane it is most outside of lies on the polygon (no
    // other edge's foot can: the point's distance to the polygon is at least how far it is outside any edge).
    const float touch = radius + polygon.m_radius - kMargin;
    for (int j = 0; j < count; ++j) {
        if (inside[j] < -kMargin || (touch > 0.0f && inside[j] <= 0.0f)) return Verdict::Overlap;
        if (inside[j] > 0.0f && inside[j] < touch) {
            const int edge = farthestEdge[j];
            if (OnPolygon(polygon, points[j] - inside[j] * polygon.m_normals[edge], edge)) return Verdict::Overlap;
        }
    }
    return Verdict::Unsure;
}

Verdict Judge(const b2PolygonShape& polygon, const b2Transform& xfPolygon, const b2Shape& other,
              const b2Transform& xfOther) {
    const b2Transform toPolygon = b2MulT(xfPolygon, xfOther);
    b2Vec2 points[b2_maxPolygonVertices];
    if (other.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(other);
        points[0] = b2Mul(toPolygon, circle.m_p);
        return AgainstPolygon(polygon, points, 1, circle.m_radius);
    }
    if (other.GetType() == b2Shape::e_polygon) {
        const auto& corners = static_cast<const b2PolygonShape&>(other);
        for (int j = 0; j < corners.m_count; ++j) points[j] = b2Mul(toPolygon, corners.m_vertices[j]);
        return AgainstPolygon(polygon, points, corners.m_count, corners.m_radius);
    }
    return Verdict::Unsure;
}

}  // namespace

bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    Verdict verdict = Verdict::Unsure;
    if (b.GetType() == b2Shape::e_polygon) {
        verdict = Judge(static_cast<const b2PolygonShape&>(b), xfB, a, xfA);
    } else if (a.GetType() == b2Shape::e_polygon) {
        verdict = Judge(static_cast<const b2PolygonShape&>(a), xfA, b, xfB);
    }
    if (verdict != Verdict::Unsure) return verdict == Verdict::Overlap;
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}

}  // namespace engine
