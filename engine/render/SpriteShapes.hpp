#pragma once
// Building blocks for art drawn in code (UI boards, buttons, badges, little figures): one filled shape each, the
// lighter and darker tones of a colour, and the ink outline that the outlined two-tone look is made of. Sizes are
// in the sprite's own units.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

/// `c` darkened: every channel times `k` (0 black, 1 unchanged); alpha kept.
inline Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
/// `c` moved towards white by `k` (0 unchanged, 1 white); alpha kept.
inline Color Lighten(Color c, float k) {
    return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a};
}

/// A rounded rectangle; the radius is kept between 0.5 and half the shorter side.
inline SpriteShape RoundRect(Vector2 min, Vector2 max, float radius, Color color) {
    SpriteShape shape;
    shape.type = SpriteShapeType::RoundRect;
    shape.min = min;
    shape.max = max;
    shape.radius = std::max(0.5f, std::min(radius, 0.5f * std::min(max.x - min.x, max.y - min.y)));
    shape.color = color;
    return shape;
}

inline SpriteShape Circle(Vector2 center, float radius, Color color) {
    SpriteShape shape;
    shape.type = SpriteShapeType::Circle;
    shape.center = center;
    shape.radius = radius;
    shape.color = color;
    return shape;
}

/// A convex polygon.
inline SpriteShape Polygon(std::vector<Vector2> points, Color color) {
    SpriteShape shape;
    shape.type = SpriteShapeType::Polygon;
    shape.points = std::move(points);
    shape.color = color;
    return shape;
}

/// An ellipse of half-axes `radii`, turned by `rotationDegrees` counter-clockwise.
inline SpriteShape Ellipse(Vector2 center, Vector2 radii, Color color, float rotationDegrees = 0.0f) {
    SpriteShape shape;
    shape.type = SpriteShapeType::Ellipse;
    shape.center = center;
    shape.radii = radii;
    shape.rotationDegrees = rotationDegrees;
    shape.color = color;
    return shape;
}

/// A stroke with round ends from `from` to `to`, `radius` either side of the segment.
inline SpriteShape Capsule(Vector2 from, Vector2 to, float radius, Color color) {
    SpriteShape shape;
    shape.type = SpriteShapeType::Capsule;
    shape.from = from;
    shape.to = to;
    shape.radius = radius;
    shape.color = color;
    return shape;
}

/// A polyline of `width`, closed into a ring when `closed`.
inline SpriteShape Line(std::vector<Vector2> points, float width, Color color, bool closed = false) {
    SpriteShape shape;
    shape.type = SpriteShapeType::Line;
    shape.points = std::move(points);
    shape.width = width;
    shape.closed = closed;
    shape.color = color;
    return shape;
}

/// `shape` grown by `width` on every side and filled with `ink`: drawn under the shape it is the shape's outline.
/// Polygon corners move out along their bisectors, so every edge ends up exactly `width` further out.
SpriteShape Outline(const SpriteShape& shape, float width, Color ink);
/// The outlines of all `shapes` first, then the shapes: a group reads as one silhouette with one ink line.
std::vector<SpriteShape> Inked(const std::vector<SpriteShape>& shapes, float width, Color ink);
/// `shape` mirrored across the vertical axis x = 0 (a figure drawn facing right, turned to face left).
SpriteShape MirroredX(const SpriteShape& shape);

}  // namespace engine
