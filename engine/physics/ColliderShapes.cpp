/*
 * Cuts collider outlines into pieces Box2D accepts. Boxes and circles that are too small are
 * enlarged, while polygons that are too small are refused. AddOutline() cleans the ring and turns
 * it counter-clockwise, then keeps it whole, splits it into fans or clips ears; each polygon it
 * makes passes through AddConvex(), which checks it again. A false result can still leave pieces
 * in the list.
 */
#include "engine/physics/ColliderShapes.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_common.h>

namespace engine {
namespace {

// Box2D welds corners closer than half a linear slop and asserts on what is then left degenerate; staying a
// little above those limits keeps every piece we hand it valid.
constexpr float kMinLength = b2_linearSlop;
constexpr float kMinArea = 4.0f * b2_linearSlop * b2_linearSlop;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise corners: the square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives area 1. Callers use the sign to find the winding.
float SignedArea(std::span<const Vector2> p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * twice;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Drops repeated corners (also a closing copy of the first) and corners on a straight edge.
std::vector<Vector2> Cleaned(std::span<const Vector2> outline) {
    std::vector<Vector2> out;
    for (Vector2 p : outline) {
        if (out.empty() || (p - out.back()).magnitude() >= kMinLength) out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).magnitude() < kMinLength) out.pop_back();
    bool removed = true;
    while (removed && out.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const Vector2 prev = out[(i + out.size() - 1) % out.size()];
            const Vector2 next = out[(i + 1) % out.size()];
            const Vector2 e = next - prev;
            // Compares the corner's distance from the line prev-next with kMinLength, without
            // dividing. When prev and next coincide, both sides are zero and the spike is removed.
            if (std::fabs(Cross(e, out[i] - prev)) <= kMinLength * e.magnitude()) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // The neighbours have changed, so the scan starts over from the first corner.
                break;
            }
        }
    }
    return out;
}

// Expects counter-clockwise corners, where a right turn gives a negative cross product.
bool IsConvex(const std::vector<Vector2>& ccw) {
    const std::size_t n = ccw.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = ccw[i];
        const Vector2 b = ccw[(i + 1) % n];
        const Vector2 c = ccw[(i + 2) % n];
        if (Cross(b - a, c - b) < 0.0f) return false;
    }
    return true;
}

}  // namespace

void ColliderShapes::AddBox(Vector2 center, Vector2 halfExtents, float angle) {
    const float hx = std::max(std::fabs(halfExtents.x), kMinLength);
    const float hy = std::max(std::fabs(halfExtents.y), kMinLength);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Listed counter-clockwise, as Piece requires; the rotation below keeps that order.
    const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    Piece piece;
    for (const Vector2& k : corners) {
        piece.points[static_cast<std::size_t>(piece.pointCount++)] = {center.x + c * k.x - s * k.y,
                                                                      center.y + s * k.x + c * k.y};
    }
    pieces_.push_back(piece);
}

void ColliderShapes::AddCircle(Vector2 center, float radius) {
    Piece piece;
    piece.circle = true;
    piece.center = center;
    piece.radius = std::max(std::fabs(radius), kMinLength);
    pieces_.push_back(piece);
}

bool ColliderShapes::AddConvex(std::span<const Vector2> corners) {
    std::vector<Vector2> welded;
    for (Vector2 p : corners) {
        // Compares with every corner kept so far, not just the previous one as Cleaned() does.
        const bool near =
            std::any_of(welded.begin(), welded.end(), [&](Vector2 q) { return (p - q).magnitude() < kMinLength; });
        if (!near) welded.push_back(p);
    }
    // More than kMaxPolygonPoints corners would overrun the piece's array.
    if (welded.size() < 3 || welded.size() > static_cast<std::size_t>(kMaxPolygonPoints)) return false;
    const float area = SignedArea(welded);
    if (std::fabs(area) < kMinArea) return false;
    if (area < 0.0f) std::reverse(welded.begin(), welded.end());
    Piece piece;
    for (Vector2 p : welded) piece.points[static_cast<std::size_t>(piece.pointCount++)] = p;
    pieces_.push_back(piece);
    return true;
}

bool ColliderShapes::AddOutline(std::span<const Vector2> outline) {
    std::vector<Vector2> ring = Cleaned(outline);
    if (ring.size() < 3) return false;
    const float area = SignedArea(ring);
    if (std::fabs(area) < kMinArea) return false;
    if (area < 0.0f) std::reverse(ring.begin(), ring.end());

    if (IsConvex(ring)) {
        if (ring.size() <= static_cast<std::size_t>(kMaxPolygonPoints)) return AddConvex(ring);
        // A convex outline splits into fans of up to 8 corners around its first corner.
        bool all = true;
        // Steps by 6 because each fan repeats the first corner and the last one of the fan before:
        // 10 corners give 0-7, then 0, 7, 8, 9.
        for (std::size_t first = 1; first + 1 < ring.size(); first += kMaxPolygonPoints - 2) {
            std::vector<Vector2> fan{ring[0]};
            for (std::size_t i = first; i < ring.size() && fan.size() < static_cast<std::size_t>(kMaxPolygonPoints);
                 ++i) {
                fan.push_back(ring[i]);
            }
            // AddConvex() stands before && so that an earlier failure doesn't skip the remaining
            // pieces.
            all = AddConvex(fan) && all;
        }
        return all;
    }

    // Concave: clip ears into triangles.
    std::vector<std::size_t> left(ring.size());
    // Holds the ring indices of corners not yet clipped, still in counter-clockwise order.
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    bool all = true;
    // Each round removes one corner, so 5 corners give two clipped triangles and the final one.
    while (left.size() > 3) {
        bool clipped = false;
        const std::size_t n = left.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vector2 a = ring[left[(i + n - 1) % n]];
            const Vector2 b = ring[left[i]];
            const Vector2 c = ring[left[(i + 1) % n]];
            // Zero is skipped too, since clipping can leave a corner straight.
            if (Cross(b - a, c - b) <= 0.0f) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                const Vector2 p = ring[left[j]];
                // The triangle's own corners lie on its edges and would otherwise count as inside.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InsideTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            const Vector2 triangle[3] = {a, b, c};
            all = AddConvex(triangle) && all;
            // Only the ear's tip goes; its neighbours become adjacent.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;  // the outline crosses itself
    }
    const Vector2 last[3] = {ring[left[0]], ring[left[1]], ring[left[2]]};
    return AddConvex(last) && all;
}

}  // namespace engine
