/*
 * Derives new sprite shapes from existing ones: ink outlines, inked groups and mirror images. Each
 * function returns a new value and leaves its input as it was. Inked calls Outline for every
 * shape, and Outline passes polygons to Grown, the one case that needs geometry and not just
 * larger size fields.
 */
#include "engine/render/SpriteShapes.hpp"

namespace engine {

namespace {

// Below this, two edges meet so sharply that a true miter would shoot far out; the corner is cut short there.
constexpr float kMinMiterDenominator = 0.2f;

// Moves each corner by (before + after) * width / (1 + dot), to where the two shifted edges meet.
// At corner (1,0) of a counter-clockwise unit square the normals are (0,-1) and (1,0), the dot is
// 0, and width 2 moves it by (2,-2).
std::vector<Vector2> Grown(const std::vector<Vector2>& points, float width) {
    const std::size_t n = points.size();
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % n];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    // Outward is to the right of a counter-clockwise edge and to the left of a clockwise one.
    const float side = twiceArea >= 0.0f ? 1.0f : -1.0f;
    std::vector<Vector2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 edge = points[(i + 1) % n] - points[i];
        const float length = edge.magnitude();
        // A repeated point gives an edge without direction; the zero normal avoids dividing by
        // zero.
        normals[i] = length > 1e-9f ? Vector2{side * edge.y / length, -side * edge.x / length} : Vector2{};
    }
    std::vector<Vector2> grown(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 before = normals[(i + n - 1) % n];
        const Vector2 after = normals[i];
        const float denominator = std::max(1.0f + Vector2::Dot(before, after), kMinMiterDenominator);
        grown[i] = points[i] + (before + after) * (width / denominator);
    }
    return grown;
}

}  // namespace

SpriteShape Outline(const SpriteShape& shape, float width, Color ink) {
    SpriteShape outline = shape;
    outline.color = ink;
    switch (shape.type) {
        case SpriteShapeType::Polygon:
            outline.points = Grown(shape.points, width);
            break;
        case SpriteShapeType::Circle:
        case SpriteShapeType::Capsule:
            outline.radius = shape.radius + width;
            break;
        case SpriteShapeType::Ellipse:
            outline.radii = shape.radii + Vector2{width, width};
            break;
        case SpriteShapeType::RoundRect:
            outline.min = shape.min - Vector2{width, width};
            outline.max = shape.max + Vector2{width, width};
            // Growing the radius too keeps the corner arcs' centres in place: min 0 with radius 3
            // and width 2 gives -2 + 5 = 3.
            outline.radius = shape.radius + width;
            break;
        case SpriteShapeType::Line:
            // A line's width spans both of its sides, so it grows by twice the amount.
            outline.width = shape.width + 2.0f * width;
            break;
    }
    return outline;
}

std::vector<SpriteShape> Inked(const std::vector<SpriteShape>& shapes, float width, Color ink) {
    std::vector<SpriteShape> out;
    out.reserve(shapes.size() * 2);
    for (const SpriteShape& shape : shapes) out.push_back(Outline(shape, width, ink));
    out.insert(out.end(), shapes.begin(), shapes.end());
    return out;
}

SpriteShape MirroredX(const SpriteShape& shape) {
    const auto flip = [](Vector2 p) { return Vector2{-p.x, p.y}; };
    SpriteShape mirrored = shape;
    for (Vector2& p : mirrored.points) p = flip(p);
    mirrored.center = flip(shape.center);
    mirrored.from = flip(shape.from);
    mirrored.to = flip(shape.to);
    // Negating reverses the order, so the old max supplies the new min: x from 2 to 5 becomes -5
    // to -2.
    mirrored.min = {-shape.max.x, shape.min.y};
    mirrored.max = {-shape.min.x, shape.max.y};
    mirrored.rotationDegrees = -shape.rotationDegrees;
    return mirrored;
}

}  // namespace engine
