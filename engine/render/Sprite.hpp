#pragma once
// Vector sprites: filled primitives in world units, loaded from content/sprites/*.json by SpriteLibrary.
// Sprites are immutable once loaded and shared (std::shared_ptr<const Sprite>).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

enum class SpriteShapeType { Polygon, Circle, Ellipse, Capsule, RoundRect, Line };

/// One authored primitive, in the sprite's shape space (before the pivot is applied). Which fields matter
/// depends on `type`, as in the file format.
struct SpriteShape {
    SpriteShapeType type = SpriteShapeType::Polygon;
    Color color;
    std::vector<Vector2> points;   // polygon corners, line points
    Vector2 center;                // circle, ellipse
    Vector2 radii;                 // ellipse
    Vector2 from, to;              // capsule
    Vector2 min, max;              // roundrect
    float radius = 0.0f;           // circle, capsule, roundrect corner
    float width = 0.0f;            // line
    float rotationDegrees = 0.0f;  // ellipse
    bool closed = false;           // line
};

/// A convex piece of the tessellation, relative to the pivot; its corners wind counter-clockwise.
struct SpritePiece {
    std::vector<Vector2> points;
    Color color;
};

struct SpriteBounds {
    Vector2 min;
    Vector2 max;
    Vector2 size() const { return max - min; }
};

class Sprite {
  public:
    /// Builds the sprite and its tessellation. Shapes must already be valid (SpriteLibrary checks them).
    Sprite(std::string name, Vector2 pivot, std::vector<SpriteShape> shapes);

    /// A sprite of the global library by name, loading content/sprites on first use; nullptr (and one log
    /// line per name) when there is none.
    static std::shared_ptr<const Sprite> Find(std::string_view name);

    const std::string& name() const { return name_; }
    /// Unique among every sprite made in this process, never reused: what caches of its raster are keyed by.
    std::uint64_t id() const { return id_; }
    Vector2 pivot() const { return pivot_; }
    const std::vector<SpriteShape>& shapes() const { return shapes_; }
    /// Bounds of the art relative to the pivot (as drawn at an object's origin with no rotation or scale).
    const SpriteBounds& bounds() const { return bounds_; }
    /// The shapes broken into convex pieces, drawn in order; computed once when the sprite is made.
    const std::vector<SpritePiece>& pieces() const { return pieces_; }

  private:
    std::uint64_t id_;
    std::string name_;
    Vector2 pivot_;
    std::vector<SpriteShape> shapes_;
    std::vector<SpritePiece> pieces_;
    SpriteBounds bounds_;
};

}  // namespace engine
