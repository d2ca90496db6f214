#pragma once
// A 2D affine map (rotation, scale, shear, translation): the one transform the renderer composes, from sprite or
// text space through world space to window pixels.

#include "engine/core/Math.hpp"

namespace engine {

/// | a c tx |
/// | b d ty |   applied to column vectors: p' = (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotation(float degrees) {
        const float r = degrees * kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Translation * Rotation * Scale, the order a transform applies them.
    static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale) {
        Affine2D m = Rotation(degrees);
        m.a *= scale.x;
        m.b *= scale.x;
        m.c *= scale.y;
        m.d *= scale.y;
        m.tx = translation.x;
        m.ty = translation.y;
        return m;
    }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The linear part only (directions, no translation).
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// this ∘ o: applies o first.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    /// The inverse map; a singular map gives the identity.
    Affine2D Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        const float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    /// Largest stretch of a unit vector (pixels per unit for a camera map).
    float MaxScale() const {
        const float sx = std::sqrt(a * a + b * b), sy = std::sqrt(c * c + d * d);
        return sx > sy ? sx : sy;
    }
};

}  // namespace engine
