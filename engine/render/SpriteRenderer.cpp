/*
 * Places a sprite with its object's transform and hands it to the backend, using one
 * sprite-to-world matrix for both the drawn art and its bounds so that the two agree.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

#include "engine/render/DrawContext.hpp"

namespace engine {

Affine2D SpriteRenderer::SpriteToWorld() const {
    // The flip is the rightmost factor, so it acts in sprite space, before rotation and the
    // parents' transforms.
    return LocalToWorld2D() * Affine2D::Scale({flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f});
}

bool SpriteRenderer::WorldBounds(Vector2& min, Vector2& max) const {
    if (!sprite_ || sprite_->pieces().empty() || color_.a <= 0.0f) return false;
    const Affine2D toWorld = SpriteToWorld();
    const SpriteBounds& b = sprite_->bounds();
    // Rotation can make a different corner the extreme on each axis, so min and max alone are not
    // enough.
    const Vector2 corners[4] = {toWorld.Apply(b.min), toWorld.Apply({b.max.x, b.min.y}), toWorld.Apply(b.max),
                                toWorld.Apply({b.min.x, b.max.y})};
    min = max = corners[0];
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return true;
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite_) return;
    context.backend.DrawSprite(*sprite_, context.worldToPixels * SpriteToWorld(), color_, {}, blendMode_);
}

}  // namespace engine
