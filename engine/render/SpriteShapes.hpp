#pragma once
// Building blocks for art drawn in code (UI boards, buttons, badges): one filled shape each, and the lighter and
// darker tones of a colour that the outlined two-tone look is made of. Sizes are in the sprite's own units.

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

}  // namespace engine
