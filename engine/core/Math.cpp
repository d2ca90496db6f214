/*
 * Implements the vector, quaternion, angle and colour arithmetic. Angles go in and come out in
 * degrees and are turned into radians only around the trigonometric calls. Euler and eulerAngles
 * share one rotation order and must change together, and Repeat360 is the common step that brings
 * angles into one turn.
 */
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A vector of (nearly) zero length has no direction; returning 0 also avoids dividing by zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    const float c = Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

// Positive from +x towards +y: (1, 0) to (0, 1) gives 90 and the reverse -90. Opposite vectors
// have a cross product of 0 and give +180.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    const float unsignedAngle = Angle(from, to);
    const float cross = from.x * to.y - from.y * to.x;
    return cross < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 gap = target - current;
    const float distance = gap.magnitude();
    // Returning the target itself lets callers compare for arrival and prevents overshoot. The
    // zero test matters for a negative step, which would otherwise divide by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + gap / distance * maxDistanceDelta;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 gap = target - current;
    const float distance = gap.magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + gap / distance * maxDistanceDelta;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    // Applied z, then x, then y: q = qy * qx * qz.
    const float hx = degrees.x * kDeg2Rad * 0.5f;
    const float hy = degrees.y * kDeg2Rad * 0.5f;
    const float hz = degrees.z * kDeg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // The sine of the x angle under the order used by Euler; the clamp keeps rounding errors out
    // of asin.
    const float sinX = Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    Vector3 e;
    // Beyond about 89.7 degrees, y and z turn about nearly the same axis and cannot be told apart.
    // At x = 90, y = 30 and z = 10 come back as y = 20 and z = 0.
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold the z rotation into y.
        e.x = sinX > 0 ? 90.0f : -90.0f;
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        e.z = 0.0f;
    } else {
        e.x = std::asin(sinX) * kRad2Deg;
        e.y = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        e.z = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {Repeat360(e.x), Repeat360(e.y), Repeat360(e.z)};
}

// The order matters: a * b applies b first, then a.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expects a unit quaternion; another length would distort the result.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    const Vector3 q{x, y, z};
    const Vector3 t{2.0f * (q.y * v.z - q.z * v.y), 2.0f * (q.z * v.x - q.x * v.z), 2.0f * (q.x * v.y - q.y * v.x)};
    const Vector3 c{q.y * t.z - q.z * t.y, q.z * t.x - q.x * t.z, q.x * t.y - q.y * t.x};
    return v + t * w + c;
}

// The result lies in [0, 360). fmod keeps the sign, so -90 stays -90 and becomes 270 here.
float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -0.000001 rounds to exactly 360 after the addition and has to wrap
    // to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// The shortest turn from a to b, in (-180, 180]: 350 to 10 gives 20, 10 to 350 gives -20.
float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Accepts #RRGGBB or #RRGGBBAA in either case, and leaves out untouched on failure. "#FF8000"
// gives 1, 128/255, 0 and alpha 1.
bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    const std::size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = 10 + c - 'a';
            else if (c >= 'A' && c <= 'F')
                d = 10 + c - 'A';
            else
                return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace engine
