/*
 * Draws a sprite or a rounded rectangle, limited to the filled share of the element. Draw() works
 * in the element's own space: it takes convex pieces from FillRegion(), maps them to the screen as
 * clip polygons, and passes them along with the sprite or outline. Straight fills need one
 * rectangle, while a radial fill is built in a unit square and then stretched over the element. A
 * full fill sends no clip polygons, and an empty one draws nothing.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
namespace {

using Piece = std::vector<Vector2>;

// Positive when b lies counter-clockwise from a, by less than half a turn.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon where side(p) >= 0 (side is affine, so edges are cut where it is zero).
template <class Side>
Piece ClipHalfPlane(const Piece& polygon, Side side) {
    // Corner order is preserved, and a polygon wholly outside gives an empty result.
    Piece out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % n];
        const float sa = side(a);
        const float sb = side(b);
        if (sa >= 0.0f) out.push_back(a);
        if ((sa >= 0.0f) != (sb >= 0.0f)) {
            // The ends have different signs here, so the divisor is not zero. With sa = 3 and sb =
            // -1, the cut is at t = 0.75 of the edge.
            const float t = sa / (sa - sb);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

Piece RectPiece(Vector2 lo, Vector2 hi) { return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}; }

// Radial fill in the square [-1, 1]²: the sweep starts at `startDegrees` (counter-clockwise from +x) and covers
// `amount` of the turn. Each quadrant of the square is a piece, cut by the ray where the sweep ends.
std::vector<Piece> RadialPieces(float startDegrees, bool clockwise, float amount) {
    // Working by quadrant keeps each piece convex, which a single sector of more than half a turn
    // would not be. An amount of 0.6 sweeps 216 degrees: two whole quadrants, then a third cut 36
    // degrees in.
    std::vector<Piece> pieces;
    const float sweep = amount * 360.0f;
    const float direction = clockwise ? -1.0f : 1.0f;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const float from = 90.0f * static_cast<float>(quadrant);
        if (sweep <= from) break;
        // The quadrant of the square between the rays at `from` and `from + 90` of the sweep.
        const float a0 = (startDegrees + direction * from) * kDeg2Rad;
        const float a1 = (startDegrees + direction * (from + 90.0f)) * kDeg2Rad;
        const Vector2 e0{std::cos(a0), std::sin(a0)};
        const Vector2 e1{std::cos(a1), std::sin(a1)};
        // The two rays are perpendicular unit vectors, so their sum is the square's corner between
        // them. This relies on start angles that are multiples of 90, as StartDegrees() returns.
        Piece piece{{0.0f, 0.0f}, e0, e0 + e1, e1};
        if (sweep < from + 90.0f) {
            const float end = (startDegrees + direction * sweep) * kDeg2Rad;
            const Vector2 ray{std::cos(end), std::sin(end)};
            // Swept points lie on the side of the end ray that the sweep came from.
            piece = ClipHalfPlane(piece, [&](Vector2 p) { return -direction * Cross(ray, p); });
        }
        // A cut can leave less than a triangle, which has no area to fill.
        if (piece.size() < 3) continue;
        if (clockwise) std::reverse(piece.begin(), piece.end());  // counter-clockwise corners for every piece
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

float StartDegrees(Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::Right:
            return 0.0f;
        case Image::FillOrigin::Bottom:
            return 270.0f;
        case Image::FillOrigin::Left:
            return 180.0f;
        case Image::FillOrigin::Default:
        case Image::FillOrigin::Top:
            break;
    }
    return 90.0f;
}

}  // namespace

std::vector<std::vector<Vector2>> Image::FillRegion(const CanvasRect& rect, FillMethod method, FillOrigin origin,
                                                    bool clockwise, float amount) {
    amount = Clamp01(amount);
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return {};
    const Vector2 lo = rect.min();
    const Vector2 hi = rect.max();
    // A full fill is the plain rectangle whatever the method, which also spares a radial fill its
    // four pieces.
    if (amount >= 1.0f) return {RectPiece(lo, hi)};
    switch (method) {
        case FillMethod::Horizontal: {
            const float w = rect.width * amount;
            // Any origin other than Right fills from the left; likewise, a vertical fill starts at
            // the bottom unless the origin is Top.
            if (origin == FillOrigin::Right) return {RectPiece({hi.x - w, lo.y}, hi)};
            return {RectPiece(lo, {lo.x + w, hi.y})};
        }
        case FillMethod::Vertical: {
            const float h = rect.height * amount;
            if (origin == FillOrigin::Top) return {RectPiece({lo.x, hi.y - h}, hi)};
            return {RectPiece(lo, {hi.x, lo.y + h})};
        }
        case FillMethod::Radial360:
            break;
    }
    std::vector<Piece> pieces = RadialPieces(StartDegrees(origin), clockwise, amount);
    const Vector2 center = rect.center();
    const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
    for (Piece& piece : pieces) {
        // Stretching makes the sweep follow the rectangle's proportions: an eighth of a turn from
        // Top ends exactly at a corner, even on a 200 by 100 element.
        for (Vector2& p : piece) p = {center.x + p.x * half.x, center.y + p.y * half.y};
    }
    return pieces;
}

std::vector<std::vector<Vector2>> Image::fillRegion() const {
    return FillRegion(rectTransform().rect(), fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
}

std::vector<Vector2> Image::RoundedOutline(float pixelsPerUnit) const {
    const CanvasRect r = rectTransform().rect();
    // Capped at half the shorter side so that corners cannot overlap: a radius of 30 on a 100 by
    // 40 element becomes 20.
    const float radius = std::min(cornerRadius_, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0.0f) return RectPiece(r.min(), r.max());
    // About one segment per 2.5 pixels of arc, so corners look round at any size without wasting triangles.
    const float arcPixels = radius * pixelsPerUnit * 1.5708f;
    // A radius of 20 at one pixel per unit has an arc of about 31.4 pixels, hence 13 segments. The
    // limits keep tiny corners bevelled and huge ones affordable.
    const int segments = std::clamp(static_cast<int>(std::ceil(arcPixels / 2.5f)), 2, 24);
    const Vector2 centers[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius}};
    std::vector<Vector2> outline;
    outline.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        // Corners run counter-clockwise from the lower right, each arc starting in the direction
        // where the previous one ended, so the points join into one convex outline.
        const float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i <= segments; ++i) {
            const float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
            outline.push_back(centers[corner] + Vector2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return outline;
}

void Image::Draw(RenderBackend& backend, const Affine2D& localToScreen, float alpha) {
    const Color tint = DrawColor(alpha);
    if (tint.a <= 0.0f) return;
    const CanvasRect r = rectTransform().rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;

    std::vector<ClipPolygon> clip;
    if (fillAmount_ < 1.0f) {
        for (const Piece& piece : fillRegion()) {
            ClipPolygon polygon;
            for (const Vector2& p : piece) {
                if (polygon.count == static_cast<int>(polygon.points.size())) break;
                polygon.points[static_cast<std::size_t>(polygon.count++)] = localToScreen.Apply(p);
            }
            clip.push_back(polygon);
        }
        // An empty list passed on would mean no clipping, as it does for a full fill, so an empty
        // fill has to stop here.
        if (clip.empty()) return;
    }

    if (sprite_) {
        const Affine2D fit = FitSprite(*sprite_, RectPixels{r.x, r.y, r.width, r.height}, preserveAspect_);
        // The fit applies first, placing the sprite in the element's rectangle, and localToScreen
        // then carries it to the window.
        backend.DrawSprite(*sprite_, localToScreen * fit, tint, clip);
        return;
    }
    // The root of the area scale gives one average pixels-per-unit value: scales of 2 and 8 count
    // as 4.
    std::vector<Vector2> outline = RoundedOutline(std::sqrt(std::fabs(localToScreen.Determinant())));
    for (Vector2& p : outline) p = localToScreen.Apply(p);
    backend.DrawConvexPolygon(outline, tint, clip);
}

}  // namespace engine
