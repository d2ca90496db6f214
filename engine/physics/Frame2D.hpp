#pragma once
// The 2D placement of a transform as the physics sees it: world origin and rotation, no scale. Internal to
// the physics module.

#include "engine/core/Math.hpp"

namespace engine {

class Transform;

struct Frame2D {
    Vector2 position;
    float angle = 0.0f;  // radians, counter-clockwise

    /// A point given in this frame, in world space.
    Vector2 ToWorld(Vector2 local) const;
    /// A world point in this frame.
    Vector2 ToLocal(Vector2 world) const;
    /// `other` expressed in this frame.
    Frame2D Relative(const Frame2D& other) const;
    bool operator==(const Frame2D&) const = default;
};

/// What one walk up a transform's parent chain tells: the world origin, the world image of the local up axis
/// (length included) and the product of the scales. The angle is read from the up axis, so a flip by a
/// negative x scale anywhere up the chain keeps the angle a reader sees.
struct Placement2D {
    Vector2 origin;
    Vector2 up{0.0f, 1.0f};
    Vector2 lossyScale{1.0f, 1.0f};
    float z = 0.0f;

    Frame2D frame() const;
    /// The same pose up to rounding (relative 1e-5 in position, 1e-5 rad in angle); cheap, no trigonometry.
    bool SamePose(const Placement2D& other) const;
};
Placement2D ReadPlacement(const Transform& transform);
inline Frame2D ReadFrame(const Transform& transform) { return ReadPlacement(transform).frame(); }

/// How a transform's parent maps its local plane into the world: origin plus the images of the x and y axes.
struct PlaneMap {
    Vector2 origin;
    Vector2 xAxis{1.0f, 0.0f};
    Vector2 yAxis{0.0f, 1.0f};
    bool valid = true;  // false when an ancestor is tilted out of the plane

    Vector2 ToWorld(Vector2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    Vector2 ToWorldDirection(Vector2 local) const { return xAxis * local.x + yAxis * local.y; }
    /// False when the map is not valid or squashes the plane flat.
    bool ToLocal(Vector2 world, Vector2& local) const;
    bool mirrors() const { return xAxis.x * yAxis.y - yAxis.x * xAxis.y < 0.0f; }
};
PlaneMap ParentPlaneMap(const Transform& transform);

/// The signed 2D scale shapes are baked with: magnitudes from the lossy scale, and the x axis negated when the
/// chain mirrors (an odd number of negative scales), which matches the frame's angle convention.
Vector2 ShapeScale(Vector2 lossyScale);

/// +1, or −1 when the parent chain mirrors: turning the local z angle by d then turns the frame by sign × d.
float ParentMirrorSign(const Transform& transform);

/// `angle` moved by whole turns to lie within half a turn of `reference` (radians).
float NearestEquivalentAngle(float angle, float reference);

}  // namespace engine
