#pragma once
// Draws a vector Sprite at its object's transform (position, rotation, scale, including the parents').

#include <memory>

#include "engine/anim/ColorTarget.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

class SpriteRenderer : public Drawable, public ColorTarget {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

    /// nullptr draws nothing (an empty slot, e.g. a hat not worn).
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }

    /// Multiplies the art's colours; alpha fades the whole sprite.
    Color color() const override { return color_; }
    void color(Color c) override { color_ = c; }

    /// Mirrors about the pivot (the object's origin).
    bool flipX() const { return flipX_; }
    void flipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void flipY(bool value) { flipY_ = value; }

    /// Alpha (the default) paints over what is behind; Additive adds the art's light to it (glows, sparks).
    BlendMode blendMode() const { return blendMode_; }
    void blendMode(BlendMode mode) { blendMode_ = mode; }

    /// Sprite space (pivot at the origin) to world, with the flips applied.
    Affine2D SpriteToWorld() const;

    bool WorldBounds(Vector2& min, Vector2& max) const override;
    void Draw(DrawContext& context) override;

  private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blendMode_ = BlendMode::Alpha;
};

}  // namespace engine
