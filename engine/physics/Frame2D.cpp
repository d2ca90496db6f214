/*
 * Finds where a transform stands in the 2D plane by sending sample points up its parent chain and
 * reading the result off where they land. ReadPlacement starts at the transform itself and keeps
 * the image of its up axis, from which frame() gets the angle; ParentPlaneMap starts one level
 * higher and keeps both axes, since scaled and turned parents can shear the plane. The two results
 * differ in use: a frame is a rigid pose that can be inverted without division, a plane map is a
 * general 2x2 matrix that may have no inverse.
 */
#include "engine/physics/Frame2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kTolerance = 1e-5f;

// One step of Transform::TransformPoint, for several points at once. Bodies turn about z only, so that case
// skips the general quaternion product; the rotation is the same.
template <std::size_t N>
void ApplyLocal(const Transform& t, std::array<Vector3, N>& points) {
    const Vector3 p = t.localPosition();
    const Vector3 s = t.localScale();
    const Quaternion q = t.localRotation();
    // With x and y zero, a unit quaternion has z = sin(a/2) and w = cos(a/2), so c is cos(a) and n
    // is sin(a). A quarter turn has z = w = 0.7071, which gives c = 0 and n = 1.
    const bool aboutZ = q.x == 0.0f && q.y == 0.0f;
    const float c = 1.0f - 2.0f * q.z * q.z;
    const float n = 2.0f * q.z * q.w;
    for (Vector3& v : points) {
        const Vector3 scaled{v.x * s.x, v.y * s.y, v.z * s.z};
        v = aboutZ ? Vector3{p.x + c * scaled.x - n * scaled.y, p.y + n * scaled.x + c * scaled.y, p.z + scaled.z}
                   : p + q * scaled;
    }
}

// |a|·|b|·sin of the angle from a to b: positive when b lies counter-clockwise of a, zero when
// they are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

Vector2 Frame2D::ToWorld(Vector2 local) const {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {position.x + c * local.x - s * local.y, position.y + s * local.x + c * local.y};
}

// Undoes ToWorld in reverse order: first the offset, then the rotation by its transpose. With
// position (2, 0) and a quarter turn, local (1, 0) goes to world (2, 1) and comes back as (1, 0).
Vector2 Frame2D::ToLocal(Vector2 world) const {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vector2 d = world - position;
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

// The angle is a plain difference and is not wrapped: from 170° to −170° it is −340°, not 20°.
Frame2D Frame2D::Relative(const Frame2D& other) const { return {ToLocal(other.position), other.angle - angle}; }

Placement2D ReadPlacement(const Transform& transform) {
    std::array<Vector3, 2> points{Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}};
    Vector2 scale{1.0f, 1.0f};
    // Child first, root last: each pass takes the points from one transform's local space into its
    // parent's, so the order cannot change.
    for (const Transform* t = &transform; t; t = t->parent()) {
        ApplyLocal(*t, points);
        const Vector3 s = t->localScale();
        scale = {scale.x * s.x, scale.y * s.y};
    }
    Placement2D placement;
    placement.origin = points[0].xy();
    placement.up = points[1].xy() - placement.origin;
    placement.lossyScale = scale;
    placement.z = points[0].z;
    return placement;
}

Frame2D Placement2D::frame() const {
    float angle = 0.0f;
    // atan2 measures from the x axis, so a quarter turn is taken off to make an upright object 0.
    // That leaves −270° to 90°, and the next line brings it into (−180°, 180°]: up = (−1, −1)
    // gives −135° − 90° = −225°, which becomes 135°.
    if (up.sqrMagnitude() > 1e-12f) angle = std::atan2(up.y, up.x) - 0.5f * kPi;  // a flat y scale leaves 0
    if (angle <= -kPi) angle += kTwoPi;
    return {origin, angle};
}

bool Placement2D::SamePose(const Placement2D& other) const {
    // The tolerance grows with the distance from the world origin, as float rounding does: 1e-5
    // within one unit, 0.005 at x = 500.
    const float reach = std::max({1.0f, std::fabs(origin.x), std::fabs(origin.y)});
    if (std::fabs(origin.x - other.origin.x) > kTolerance * reach) return false;
    if (std::fabs(origin.y - other.origin.y) > kTolerance * reach) return false;
    // The angle between the two up axes, by its sine, and the same half-plane.
    const float cross = Cross(up, other.up);
    // Both sides are squared, so no square root is needed and the lengths of the up axes cancel
    // out. Opposite axes have a zero sine too, which is why the dot product is tested as well.
    // Scale and z are not compared.
    const float lengths = up.sqrMagnitude() * other.up.sqrMagnitude();
    return cross * cross <= kTolerance * kTolerance * lengths && Vector2::Dot(up, other.up) >= 0.0f;
}

// Without a parent the loop does not run and the map is the identity. The transform's own
// position, rotation and scale play no part.
PlaneMap ParentPlaneMap(const Transform& transform) {
    PlaneMap map;
    std::array<Vector3, 3> points{Vector3{0.0f, 0.0f, 0.0f}, Vector3{1.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}};
    for (const Transform* t = transform.parent(); t; t = t->parent()) {
        const Quaternion q = t->localRotation();
        if (q.x != 0.0f || q.y != 0.0f) return PlaneMap{{}, {}, {}, false};  // tilted out of the plane
        ApplyLocal(*t, points);
    }
    map.origin = points[0].xy();
    map.xAxis = points[1].xy() - map.origin;
    map.yAxis = points[2].xy() - map.origin;
    return map;
}

bool PlaneMap::ToLocal(Vector2 world, Vector2& local) const {
    // Cramer's rule on the two axes; det is the signed area they span and is near zero when a
    // scale flattens the plane. With axes (2, 0) and (0, 1), world (4, 3) gives det 2 and local
    // (2, 3). `local` is left untouched on failure.
    const float det = Cross(xAxis, yAxis);
    if (!valid || std::fabs(det) < 1e-12f) return false;
    const Vector2 d = world - origin;
    local = {(yAxis.y * d.x - yAxis.x * d.y) / det, (xAxis.x * d.y - xAxis.y * d.x) / det};
    return true;
}

// A flip in y equals a half turn plus a flip in x, and the half turn is already in the frame's
// angle. So (2, −3) becomes (−2, 3), while (−2, −3) becomes (2, 3).
Vector2 ShapeScale(Vector2 lossyScale) {
    const float mirror = (lossyScale.x * lossyScale.y < 0.0f) ? -1.0f : 1.0f;
    return {mirror * std::fabs(lossyScale.x), std::fabs(lossyScale.y)};
}

float ParentMirrorSign(const Transform& transform) {
    const Transform* parent = transform.parent();
    if (!parent) return 1.0f;
    const Vector3 s = parent->lossyScale();
    return (s.x * s.y < 0.0f) ? -1.0f : 1.0f;
}

float NearestEquivalentAngle(float angle, float reference) {
    // For 350° and a reference of 10° this is round(−0.94) = −1 turn, so the result is −10°.
    const float turns = std::round((reference - angle) / kTwoPi);
    return angle + turns * kTwoPi;
}

}  // namespace engine
