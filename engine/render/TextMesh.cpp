/*
 * Draws a text block anchored at its object's position, with an optional rim made of shifted
 * copies. Draw measures the block at the current pixel scale, converts the size back to the
 * object's units and stores it. WorldBounds uses that stored size, so its answer depends on an
 * earlier Draw and falls back to an estimate before one. Both place the block through
 * AnchorOffset.
 */
#include "engine/render/TextMesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

// Column and Row rely on the order of TextAnchor, three per row: LowerCenter is 7, so column 1 and
// row 2.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

// Measures in pixels and divides back: a character size of 0.5 at scale 100 is measured at 50
// pixels, and a width of 120 pixels returns as 1.2.
Vector2 TextMesh::BlockSize(RenderBackend& backend, float pixelsPerWorldUnit) const {
    if (pixelsPerWorldUnit <= 0.0f) return {};
    TextStyle style;
    style.sizePixels = characterSize_ * pixelsPerWorldUnit;
    style.bold = bold_;
    return backend.MeasureText(text_, style) / pixelsPerWorldUnit;
}

// Gives the block's lower-left corner relative to the origin, with y pointing up. For size (4,2),
// MiddleCenter gives (-2,-1) and UpperLeft gives (0,-2).
Vector2 TextMesh::AnchorOffset(Vector2 size) const {
    return {-size.x * 0.5f * static_cast<float>(Column(anchor_)),
            -size.y * (1.0f - 0.5f * static_cast<float>(Row(anchor_)))};
}

bool TextMesh::WorldBounds(Vector2& min, Vector2& max) const {
    if (text_.empty() || characterSize_ <= 0.0f || color_.a <= 0.0f) return false;
    // Before the first draw the size is not known; a generous guess keeps the text from being culled.
    const Vector2 size = lastBlockSize_.x > 0.0f
                             ? lastBlockSize_
                             : Vector2{characterSize_ * static_cast<float>(text_.size()), characterSize_ * 2.0f};
    const Affine2D toWorld = LocalToWorld2D() * Affine2D::Translation(AnchorOffset(size));
    const Vector2 corners[4] = {toWorld.Apply({0, 0}), toWorld.Apply({size.x, 0}), toWorld.Apply(size),
                                toWorld.Apply({0, size.y})};
    min = max = corners[0];
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    min -= Vector2{outlineWidth_, outlineWidth_};
    max += Vector2{outlineWidth_, outlineWidth_};
    return true;
}

void TextMesh::Draw(DrawContext& context) {
    const Affine2D objectToPixels = context.worldToPixels * LocalToWorld2D();
    const float scale = objectToPixels.MaxScale();  // pixels per world unit along the text
    const Vector2 size = BlockSize(context.backend, scale);
    if (size.x <= 0.0f) return;
    lastBlockSize_ = size;
    TextStyle style;
    // The style stays in the object's units because boxToPixels already carries the scale; a size
    // in pixels would be scaled twice.
    style.sizePixels = characterSize_;
    style.color = color_;
    style.align = alignment_;
    style.verticalAlign = TextVerticalAlign::Top;
    style.bold = bold_;
    const Affine2D boxToPixels = objectToPixels * Affine2D::Translation(AnchorOffset(size));
    if (outlineWidth_ > 0.0f && outlineColor_.a > 0.0f) {
        // Eight copies around the text: the glyph cache holds the string once, colour comes at draw time.
        TextStyle rim = style;
        // Multiplying the alphas makes the rim fade with the text: 0.8 at text alpha 0.5 gives
        // 0.4.
        rim.color = outlineColor_.WithAlpha(outlineColor_.a * color_.a);
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 45.0f * kDeg2Rad;
            const Vector2 offset = Vector2{std::cos(angle), std::sin(angle)} * outlineWidth_;
            const Affine2D shifted = Affine2D::Translation(objectToPixels.ApplyVector(offset)) * boxToPixels;
            context.backend.DrawText(text_, rim, size, shifted);
        }
    }
    // Drawn last, so the text covers the inner parts of the rim copies.
    context.backend.DrawText(text_, style, size, boxToPixels);
}

}  // namespace engine
