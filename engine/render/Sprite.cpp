/*
 * Builds sprites from vector shapes. The constructor turns each shape into one or more filled
 * outlines in the shape's colour, winds them counter-clockwise, shifts them so that the pivot is
 * the origin and records the box around them. Curves become polygons with enough sides to stay
 * near the true curve. A Polygon shape's points are used as given, so they have to be convex
 * already.
 */
#include "engine/render/Sprite.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/render/SpriteLibrary.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Largest gap between a curve and its chords, in world units: about a tenth of a pixel at 1280×720.
constexpr float kCurveTolerance = 0.002f;

// The acos gives half the angle one chord may span before its middle strays from the circle by the
// tolerance, so kPi / step is the number of sides. Radius 1 gives 50. Tiny radii return 10 before
// the division, and beyond a radius of about 3.7 the cap of 96 lets the gap exceed the tolerance.
int SegmentsForFullCircle(float radius) {
    if (radius <= kCurveTolerance) return 10;
    const float step = std::acos(std::max(-1.0f, 1.0f - kCurveTolerance / radius));
    return std::clamp(static_cast<int>(std::ceil(kPi / step)), 10, 96);
}

// Both end points are included, so there is one more point than segments: a quarter turn at radius
// 1 needs 12.5 of the 50 sides, rounds up to 13 and adds 14 points.
void AppendArc(std::vector<Vector2>& out, Vector2 center, float radius, float fromRadians, float toRadians) {
    const float sweep = toRadians - fromRadians;
    const int segments =
        std::max(2, static_cast<int>(std::ceil(SegmentsForFullCircle(radius) * std::fabs(sweep) / (2 * kPi))));
    for (int i = 0; i <= segments; ++i) {
        const float a = fromRadians + sweep * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
    }
}

std::vector<Vector2> Ellipse(Vector2 center, Vector2 radii, float rotationDegrees) {
    // The larger radius sets the count, so the longer axis gets enough sides. The loop stops short
    // of a full turn, so the first point is not repeated at the end.
    const int n = SegmentsForFullCircle(std::max(radii.x, radii.y));
    const float r = rotationDegrees * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    std::vector<Vector2> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const Vector2 p{std::cos(a) * radii.x, std::sin(a) * radii.y};
        out.push_back(center + Vector2{p.x * cs - p.y * sn, p.x * sn + p.y * cs});
    }
    return out;
}

std::vector<Vector2> Capsule(Vector2 from, Vector2 to, float radius) {
    const Vector2 axis = to - from;
    // With both ends in one place there is no direction to measure, so the capsule becomes a
    // circle.
    if (axis.sqrMagnitude() < 1e-12f) return Ellipse(from, {radius, radius}, 0.0f);
    const float angle = std::atan2(axis.y, axis.x);
    std::vector<Vector2> out;
    // A half circle around each end is enough: the straight sides are the edges joining one arc's
    // last point to the other's first.
    AppendArc(out, to, radius, angle - kPi / 2, angle + kPi / 2);
    AppendArc(out, from, radius, angle + kPi / 2, angle + 3 * kPi / 2);
    return out;
}

std::vector<Vector2> RoundRect(Vector2 min, Vector2 max, float radius) {
    // Limits the radius to half the shorter side so that the corner arcs cannot cross: a 4 by 2
    // rectangle asked for radius 3 gets 1.
    radius = std::min(radius, 0.5f * std::min(max.x - min.x, max.y - min.y));
    std::vector<Vector2> out;
    AppendArc(out, {max.x - radius, min.y + radius}, radius, -kPi / 2, 0.0f);
    AppendArc(out, {max.x - radius, max.y - radius}, radius, 0.0f, kPi / 2);
    AppendArc(out, {min.x + radius, max.y - radius}, radius, kPi / 2, kPi);
    AppendArc(out, {min.x + radius, min.y + radius}, radius, kPi, 3 * kPi / 2);
    return out;
}

// The cross products add up to twice the signed area, positive for counter-clockwise points:
// (0,0), (1,0), (1,1) gives 1, and the reverse order gives -1 and is turned round. Outlines of
// zero area stay as they are.
void MakeCounterClockwise(std::vector<Vector2>& points) {
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (twiceArea < 0.0f) std::reverse(points.begin(), points.end());
}

// Every primitive breaks into convex pieces; a thick line is a chain of capsules, which gives it round joins
// and caps and keeps every piece convex.
void Tessellate(const SpriteShape& shape, std::vector<SpritePiece>& out) {
    // Takes the points by value, so rewinding them leaves the source shape unchanged.
    auto add = [&](std::vector<Vector2> points) {
        MakeCounterClockwise(points);
        out.push_back({std::move(points), shape.color});
    };
    switch (shape.type) {
        case SpriteShapeType::Polygon:
            add(shape.points);
            break;
        case SpriteShapeType::Circle:
            add(Ellipse(shape.center, {shape.radius, shape.radius}, 0.0f));
            break;
        case SpriteShapeType::Ellipse:
            add(Ellipse(shape.center, shape.radii, shape.rotationDegrees));
            break;
        case SpriteShapeType::Capsule:
            add(Capsule(shape.from, shape.to, shape.radius));
            break;
        case SpriteShapeType::RoundRect:
            add(RoundRect(shape.min, shape.max, shape.radius));
            break;
        case SpriteShapeType::Line: {
            const std::size_t n = shape.points.size();
            const std::size_t segments = shape.closed && n > 2 ? n : n - 1;
            // The modulo joins the last point to the first for closed lines: 4 closed points give
            // 4 capsules, 4 open ones give 3. A closed line of two points counts as open, as
            // closing it would draw the same segment twice.
            for (std::size_t i = 0; i < segments; ++i) {
                add(Capsule(shape.points[i], shape.points[(i + 1) % n], shape.width * 0.5f));
            }
            break;
        }
    }
}

// Ids need to be unique, not to order other memory, so relaxed increments suffice even with
// sprites made on several threads. Counting starts at 1.
std::uint64_t NextSpriteId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Sprite::Sprite(std::string name, Vector2 pivot, std::vector<SpriteShape> shapes)
    : id_(NextSpriteId()), name_(std::move(name)), pivot_(pivot), shapes_(std::move(shapes)) {
    for (const SpriteShape& shape : shapes_) Tessellate(shape, pieces_);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starts inside out so that the first point sets both corners.
    bounds_ = {{kInf, kInf}, {-kInf, -kInf}};
    for (SpritePiece& piece : pieces_) {
        for (Vector2& p : piece.points) {
            // The pieces move but shapes_ keeps its original coordinates: with the pivot at (1,1),
            // a point at (3,1) is stored as (2,0).
            p -= pivot_;
            bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y)};
            bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y)};
        }
    }
    // Without pieces the infinities would remain, so the bounds are reset.
    if (pieces_.empty()) bounds_ = {};
}

std::shared_ptr<const Sprite> Sprite::Find(std::string_view name) { return SpriteLibrary::Global().Find(name); }

}  // namespace engine
