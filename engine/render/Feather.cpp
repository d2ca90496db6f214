/*
 * Turns pixel-space polygons and polylines into triangles whose edges fade out through vertex
 * alpha. Both builders first drop points that nearly coincide, then derive normals and append to
 * the caller's buffers, so several shapes can share them. Shapes thinner than the ramp get a lower
 * alpha in place of a core of negative width. The thread_local scratch vectors keep their capacity
 * between calls but carry no data from one call to the next.
 */
#include "engine/render/Feather.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinEdgePixels = 0.05f;

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

// Corner offset that moves both adjacent edges by one unit along their normals; clamped at sharp corners so
// a needle-like shard does not shoot a spike.
Vector2 MiterOffset(Vector2 n1, Vector2 n2) {
    // Both normals must be unit length. For a right angle, (1, 0) and (0, 1) give denom 1 and
    // offset (1, 1), which shifts each edge by exactly one.
    const float denom = 1.0f + Vector2::Dot(n1, n2);
    // Reached when the normals are more than about 138 degrees apart; the length is then fixed at
    // 2, where the division would grow without bound.
    if (denom < 0.25f) return (n1 + n2).normalized() * 2.0f;
    return (n1 + n2) / denom;
}

Color32 WithAlphaScale(Color32 c, float scale) {
    c.a = static_cast<std::uint8_t>(std::lround(Clamp(static_cast<float>(c.a) * scale, 0.0f, 255.0f)));
    return c;
}

}  // namespace

Color32 Modulate(const Color& art, const Color& tint) {
    return Color32::From({art.r * tint.r, art.g * tint.g, art.b * tint.b, art.a * tint.a});
}

void AppendFeatheredConvex(std::span<const Vector2> input, Color32 color, std::vector<Vertex>& vertices,
                           std::vector<int>& indices) {
    if (input.size() < 3 || color.a == 0) return;
    // Drop repeated corners: small circles project many points onto almost the same pixel.
    thread_local std::vector<Vector2> points;
    points.clear();
    for (Vector2 p : input) {
        if (points.empty() || (p - points.back()).sqrMagnitude() > kMinEdgePixels * kMinEdgePixels) points.push_back(p);
    }
    // The polygon closes implicitly, so trailing points that fall on the first one would form a
    // closing edge with no usable normal.
    while (points.size() > 2 && (points.back() - points.front()).sqrMagnitude() <= kMinEdgePixels * kMinEdgePixels) {
        points.pop_back();
    }
    const std::size_t n = points.size();
    if (n < 3) return;

    float twiceArea = 0.0f;
    float perimeter = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % n];
        twiceArea += a.x * b.y - b.x * a.y;
        perimeter += (b - a).magnitude();
    }
    // Collinear points enclose no area and so have no winding to orient the normals by.
    if (std::fabs(twiceArea) < 1e-6f || perimeter <= 0.0f) return;
    const float orientation = twiceArea > 0.0f ? 1.0f : -1.0f;

    // area / perimeter is at most the true inradius and equals the half-thickness of a long thin shape, which is
    // what decides whether the half-pixel inset still fits.
    const float halfThickness = 0.5f * std::fabs(twiceArea) / perimeter;
    float inset = kFeatherPixels;
    if (halfThickness < kFeatherPixels) {
        // Stopping just short of the full half-thickness keeps the core from collapsing or
        // flipping over. A 10 by 0.4 pixel bar has area 4 and perimeter 20.8, so the inset is
        // about 0.19 and the alpha scale below about 0.56.
        inset = halfThickness * 0.999f;
        // Keep the drawn coverage close to the true area of a sub-pixel shape.
        color = WithAlphaScale(color, 2.0f * halfThickness / (halfThickness + kFeatherPixels));
    }

    thread_local std::vector<Vector2> normals;
    normals.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 edge = points[(i + 1) % n] - points[i];
        // Perpendicular turns left, which is inward on a counter-clockwise outline, hence the
        // minus sign; a clockwise one has orientation -1 and flips it back.
        normals[i] = (Perpendicular(edge) * -orientation).normalized();  // outward
    }

    // Taken before the resize: the n core corners start at base and their faded partners at base +
    // n, in the same order.
    const int base = static_cast<int>(vertices.size());
    // Keeps the red, green and blue of the core, so only alpha changes across the ramp and the
    // edge does not shift in hue.
    const Color32 clearColor = WithAlphaScale(color, 0.0f);
    vertices.resize(vertices.size() + 2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 offset = MiterOffset(normals[(i + n - 1) % n], normals[i]);
        vertices[base + i] = {points[i] - offset * inset, color, {}};
        vertices[base + n + i] = {points[i] + offset * kFeatherPixels, clearColor, {}};
    }
    const int count = static_cast<int>(n);
    // A fan from the first corner fills the core, which is correct only because the input is
    // convex.
    for (int i = 1; i + 1 < count; ++i) {
        indices.insert(indices.end(), {base, base + i, base + i + 1});
    }
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        indices.insert(indices.end(),
                       {base + i, base + count + i, base + count + j, base + i, base + count + j, base + j});
    }
}

void AppendFeatheredConvex(std::span<const Vector2> localPoints, const Affine2D& toPixels, Color32 color,
                           std::vector<Vertex>& vertices, std::vector<int>& indices) {
    // Must stay separate from the scratch vector in the other overload, which is cleared while
    // this one is still being read.
    thread_local std::vector<Vector2> transformed;
    transformed.resize(localPoints.size());
    for (std::size_t i = 0; i < localPoints.size(); ++i) transformed[i] = toPixels.Apply(localPoints[i]);
    AppendFeatheredConvex(transformed, color, vertices, indices);
}

void AppendFeatheredStrip(std::span<const Vector2> input, std::span<const float> widths,
                          std::span<const Color32> colors, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    const std::size_t count = std::min({input.size(), widths.size(), colors.size()});
    if (count < 2) return;
    // Points closer than half a pixel give noisy tangents; keep the first and last of each such cluster.
    thread_local std::vector<std::size_t> kept;
    kept.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (kept.empty() || (input[i] - input[kept.back()]).sqrMagnitude() > 0.25f || i + 1 == count) kept.push_back(i);
    }
    if (kept.size() < 2) return;
    // The last point is kept however close it lies, so if it coincides with the one before, that
    // earlier one goes; a zero-length step has no direction.
    if ((input[kept.back()] - input[kept[kept.size() - 2]]).sqrMagnitude() < 1e-6f) kept.erase(kept.end() - 2);
    if (kept.size() < 2) return;

    const int base = static_cast<int>(vertices.size());
    const std::size_t n = kept.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Inner points take their direction from both neighbours, the two ends from their single
        // one.
        const Vector2 prev = input[kept[k == 0 ? 0 : k - 1]];
        const Vector2 next = input[kept[k + 1 == n ? n - 1 : k + 1]];
        const Vector2 normal = Perpendicular((next - prev).normalized());
        const float half = std::max(0.0f, widths[kept[k]] * 0.5f);
        Color32 color = colors[kept[k]];
        float inner = half - kFeatherPixels;
        if (inner < 0.0f) {
            // Preserves total coverage across the strip: a width of 0.5 gives alpha 2/3 fading
            // over 0.75 pixel to each side, which again sums to 0.5.
            color = WithAlphaScale(color, 2.0f * half / (half + kFeatherPixels));
            inner = 0.0f;
        }
        const float outer = half + kFeatherPixels;
        const Vector2 p = input[kept[k]];
        const Color32 clearColor = WithAlphaScale(color, 0.0f);
        vertices.push_back({p + normal * outer, clearColor, {}});
        vertices.push_back({p + normal * inner, color, {}});
        vertices.push_back({p - normal * inner, color, {}});
        vertices.push_back({p - normal * outer, clearColor, {}});
    }
    for (int k = 0; k + 1 < static_cast<int>(n); ++k) {
        const int a = base + 4 * k, b = a + 4;
        // Four vertices per point make three lanes: fade, core, fade. The core lane has zero width
        // when inner is 0.
        for (int lane = 0; lane < 3; ++lane) {
            indices.insert(indices.end(), {a + lane, b + lane, b + lane + 1, a + lane, b + lane + 1, a + lane + 1});
        }
    }
}

}  // namespace engine
