#pragma once
// Small value types shared by every engine part: vectors, rotations, colours.

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Unsigned angle in degrees between two vectors, 0 to 180.
    static float Angle(Vector2 from, Vector2 to);
    /// Signed angle in degrees from `from` to `to`, −180 to 180, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    /// Moves from `current` towards `target` by at most `maxDistanceDelta`, never past it (negative moves away).
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the 2D/3D conversion it models
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    /// Moves from `current` towards `target` by at most `maxDistanceDelta`, never past it (negative moves away).
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Rotation as a unit quaternion. Euler angles are in degrees and applied z first, then x, then y, so a
/// rotation about z alone is the plain 2D rotation.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static constexpr Quaternion identity() { return {}; }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
};

/// Wraps an angle in degrees to [0, 360).
float Repeat360(float degrees);
/// Shortest signed difference b − a in degrees, in (−180, 180].
float DeltaAngle(float a, float b);

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Clamps t to 0..1; LerpUnclamped follows the line beyond both ends (easing that overshoots).
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where `value` lies between a and b, clamped to 0..1; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
/// Moves `current` towards `target` by at most `maxDelta`, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if ((gap < 0.0f ? -gap : gap) <= maxDelta) return target;
    return current + (gap < 0.0f ? -maxDelta : maxDelta);
}

/// Colour with components 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color a, Color b, float t);
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool FromHex(const char* text, Color& out);
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
