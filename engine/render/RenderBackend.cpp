/*
 * Turns shapes and sprites into indexed triangles and passes them to the backend's SubmitGeometry.
 * Rectangles and rounded rectangles become corner lists for DrawConvexPolygon, which, like
 * DrawSpriteGeometry, fills the scratch buffers with feathered triangles. DrawGeometry then cuts
 * these against the convex clip list into a second pair of buffers, kept apart because it still
 * reads the first pair through spans. Clip rectangles follow another path: a stack of already
 * intersected rectangles, whose top goes to ApplyClipRect on each change.
 */
#include "engine/render/RenderBackend.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Feather.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
namespace {

Vertex LerpVertex(const Vertex& a, const Vertex& b, float t) {
    // Works in float so that a falling channel is not wrapped by 8-bit arithmetic: 200 to 100 at t
    // = 0.25 gives 175.
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {
        a.position + (b.position - a.position) * t,
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
        a.uv + (b.uv - a.uv) * t};
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Sutherland–Hodgman: the part of a convex polygon of vertices inside one convex clip polygon.
void ClipAgainst(std::vector<Vertex>& poly, const ClipPolygon& clip, std::vector<Vertex>& scratch) {
    // Fewer than three corners enclose nothing, so the whole polygon is clipped away.
    if (clip.count < 3) {
        poly.clear();
        return;
    }
    // The sign of the shoelace sum tells the winding: positive for counter-clockwise corners with
    // y up. Multiplying by it in the side test makes inside non-negative for either winding.
    float twiceArea = 0.0f;
    for (int i = 0; i < clip.count; ++i) twiceArea += Cross(clip.points[i], clip.points[(i + 1) % clip.count]);
    const float orientation = twiceArea >= 0.0f ? 1.0f : -1.0f;
    for (int e = 0; e < clip.count && !poly.empty(); ++e) {
        const Vector2 a = clip.points[e];
        const Vector2 edge = clip.points[(e + 1) % clip.count] - a;
        auto side = [&](const Vertex& v) { return orientation * Cross(edge, v.position - a); };
        scratch.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vertex& cur = poly[i];
            const Vertex& next = poly[(i + 1) % poly.size()];
            const float sc = side(cur), sn = side(next);
            if (sc >= 0.0f) scratch.push_back(cur);
            // The edge crosses the clip line here, so sc and sn lie on opposite sides and their
            // difference cannot be zero. With sc = 3 and sn = -1 the new vertex sits at t = 0.75,
            // with colour and uv interpolated as well.
            if ((sc >= 0.0f) != (sn >= 0.0f)) scratch.push_back(LerpVertex(cur, next, sc / (sc - sn)));
        }
        // The result becomes the input for the next clip edge, and the old storage is reused as
        // scratch.
        poly.swap(scratch);
    }
}

}  // namespace

RectPixels RectPixels::Intersect(const RectPixels& a, const RectPixels& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that merely touch count as empty. Zero rather than negative sizes keep every
    // later intersection with this result empty too.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

Color32 Color32::From(const Color& c) {
    // Clamping comes first so that out-of-range colours saturate instead of wrapping; 0.5 becomes
    // 127.5 and rounds to 128.
    auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

ClipPolygon ClipPolygon::FromRect(const RectPixels& r) {
    ClipPolygon p;
    p.points[0] = {r.x, r.y};
    p.points[1] = {r.xMax(), r.y};
    p.points[2] = {r.xMax(), r.yMax()};
    p.points[3] = {r.x, r.yMax()};
    p.count = 4;
    return p;
}

void RenderBackend::PushClipRect(const RectPixels& rect) {
    // The stored rectangle is already intersected with all its parents, so a pop only has to
    // uncover the previous entry.
    clipStack_.push_back(RectPixels::Intersect(clipRect(), rect));
    ApplyClipRect(clipStack_.back());
}

void RenderBackend::PopClipRect() {
    assert(!clipStack_.empty() && "PopClipRect without PushClipRect");
    // Where asserts are compiled out, an unmatched pop does nothing.
    if (clipStack_.empty()) return;
    clipStack_.pop_back();
    ApplyClipRect(clipRect());
}

RectPixels RenderBackend::clipRect() const {
    if (!clipStack_.empty()) return clipStack_.back();
    // Read from the backend on each call, so with nothing pushed the rectangle follows a change of
    // output size.
    return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}

// Drops whatever is still pushed and reapplies the full output rectangle.
void RenderBackend::ResetClipStack() {
    clipStack_.clear();
    ApplyClipRect(clipRect());
}

void RenderBackend::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                                 std::span<const ClipPolygon> clip, BlendMode blend) {
    if (indices.empty()) return;
    // An empty list means no convex clipping, not that everything is clipped away.
    if (clip.empty()) {
        SubmitGeometry(vertices, indices, texture, blend);
        return;
    }
    clippedVertices_.clear();
    clippedIndices_.clear();
    std::vector<Vertex> poly, scratch;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // Each piece cuts its own copy of the triangle. Overlapping pieces would therefore paint
        // their overlap twice, which shows with translucent or additive colours; this is why the
        // pieces must be disjoint.
        for (const ClipPolygon& piece : clip) {
            poly.assign({vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]});
            ClipAgainst(poly, piece, scratch);
            if (poly.size() < 3) continue;
            const int base = static_cast<int>(clippedVertices_.size());
            clippedVertices_.insert(clippedVertices_.end(), poly.begin(), poly.end());
            // A fan from the first vertex suffices because a triangle cut by a convex piece stays
            // convex: five corners give (0,1,2), (0,2,3) and (0,3,4).
            for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
                clippedIndices_.insert(clippedIndices_.end(), {base, base + i, base + i + 1});
            }
        }
    }
    if (!clippedIndices_.empty()) SubmitGeometry(clippedVertices_, clippedIndices_, texture, blend);
}

void RenderBackend::DrawConvexPolygon(std::span<const Vector2> points, Color color, std::span<const ClipPolygon> clip) {
    // Skips the tessellation when the backend draws nothing.
    if (!drawsPixels()) return;
    scratchVertices_.clear();
    scratchIndices_.clear();
    AppendFeatheredConvex(points, Color32::From(color), scratchVertices_, scratchIndices_);
    DrawGeometry(scratchVertices_, scratchIndices_, 0, clip);
}

void RenderBackend::DrawRect(const RectPixels& rect, Color color, std::span<const ClipPolygon> clip) {
    const std::array<Vector2, 4> corners{Vector2{rect.x, rect.y}, Vector2{rect.xMax(), rect.y},
                                         Vector2{rect.xMax(), rect.yMax()}, Vector2{rect.x, rect.yMax()}};
    DrawConvexPolygon(corners, color, clip);
}

void RenderBackend::DrawRoundedRect(const RectPixels& rect, float radiusPixels, Color color,
                                    std::span<const ClipPolygon> clip) {
    // At most half the shorter side, so arcs never overlap: a 100 by 40 box asked for radius 50
    // gets 20 and ends in half circles.
    const float radius = std::clamp(radiusPixels, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (radius < 0.5f) {
        DrawRect(rect, color, clip);
        return;
    }
    // Enough segments that a chord never strays a quarter pixel from the arc.
    const int perQuarter = std::clamp(static_cast<int>(std::ceil(radius / 3.0f)) + 2, 3, 24);
    std::vector<Vector2> corners;
    // Both ends of each arc are stored, hence the extra one: radius 20 takes 9 steps per quarter
    // and 40 corners in all.
    corners.reserve(4 * (perQuarter + 1));
    const Vector2 centers[4] = {{rect.xMax() - radius, rect.y + radius},
                                {rect.xMax() - radius, rect.yMax() - radius},
                                {rect.x + radius, rect.yMax() - radius},
                                {rect.x + radius, rect.y + radius}};
    // Runs counter-clockwise from the bottom right arc, -90 to 0 degrees, in the same order as
    // centers. The straight sides arise between the last corner of one arc and the first of the
    // next.
    for (int q = 0; q < 4; ++q) {
        const float start = -90.0f + 90.0f * static_cast<float>(q);
        for (int i = 0; i <= perQuarter; ++i) {
            const float angle = (start + 90.0f * static_cast<float>(i) / static_cast<float>(perQuarter)) * kDeg2Rad;
            corners.push_back(centers[q] + Vector2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    DrawConvexPolygon(corners, color, clip);
}

void RenderBackend::DrawSprite(const Sprite& sprite, const Affine2D& spriteToPixels, Color tint,
                               std::span<const ClipPolygon> clip, BlendMode blend) {
    if (!drawsPixels() || tint.a <= 0.0f || sprite.pieces().empty()) return;
    // A cached raster is one finished picture that cannot be cut by convex pieces here, so any
    // clip list goes straight to the geometry path, as does a backend that returns false.
    if (clip.empty() && DrawCachedSprite(sprite, spriteToPixels, Color32::From(tint), blend)) return;
    DrawSpriteGeometry(sprite, spriteToPixels, tint, clip, blend);
}

void RenderBackend::DrawSpriteGeometry(const Sprite& sprite, const Affine2D& spriteToPixels, Color tint,
                                       std::span<const ClipPolygon> clip, BlendMode blend) {
    // Checked again because this method can also be called directly, without passing through
    // DrawSprite.
    if (!drawsPixels() || tint.a <= 0.0f) return;
    scratchVertices_.clear();
    scratchIndices_.clear();
    // All pieces share one batch, in sprite order, so later pieces paint over earlier ones.
    for (const SpritePiece& piece : sprite.pieces()) {
        AppendFeatheredConvex(piece.points, spriteToPixels, Modulate(piece.color, tint), scratchVertices_,
                              scratchIndices_);
    }
    DrawGeometry(scratchVertices_, scratchIndices_, 0, clip, blend);
}

void RenderBackend::DrawText(std::string_view text, const TextStyle& style, const RectPixels& box) {
    DrawText(text, style, Vector2{box.width, box.height}, Affine2D::Translation({box.x, box.y}));
}

RectPixels Letterbox16x9(int windowWidth, int windowHeight) {
    // At least one pixel, so a window of zero height does not divide by zero below.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    constexpr float kTarget = 16.0f / 9.0f;
    if (w / h > kTarget) {
        // Too wide, so bars go left and right: 2000 by 900 gives a content width of 1600 starting
        // at x = 200.
        const float contentWidth = h * kTarget;
        return {(w - contentWidth) * 0.5f, 0.0f, contentWidth, h};
    }
    // Too tall or exact: 1600 by 1200 gives a content height of 900 with bars of 150 below and
    // above.
    const float contentHeight = w / kTarget;
    return {0.0f, (h - contentHeight) * 0.5f, w, contentHeight};
}

Affine2D FitSprite(const Sprite& sprite, const RectPixels& rect, bool preserveAspect) {
    const SpriteBounds& b = sprite.bounds();
    const Vector2 size = b.size();
    // A sprite with no extent on an axis gets scale 0 there instead of a division by zero; with
    // preserveAspect the smaller scale wins, so both become 0.
    float sx = size.x > 1e-6f ? rect.width / size.x : 0.0f;
    float sy = size.y > 1e-6f ? rect.height / size.y : 0.0f;
    if (preserveAspect) sx = sy = std::min(sx, sy);
    const Vector2 center = (b.min + b.max) * 0.5f;
    const Vector2 target = rect.center();
    // The translation puts the centre of the bounds, not the pivot, on the centre of the
    // rectangle, so off-centre pivots still fit. A 2 by 1 sprite in a 100 by 100 box scales by 50
    // when its aspect is kept.
    return {sx, 0.0f, 0.0f, sy, target.x - sx * center.x, target.y - sy * center.y};
}

}  // namespace engine
