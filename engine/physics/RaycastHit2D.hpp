#pragma once
// What a ray cast found: one collider where the ray first meets it. Pointers are valid until the collider is
// destroyed; keep a Ref to anything needed past the current frame.

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // nullptr: the ray met nothing
    Vector2 point;                   // world position where the ray meets the collider
    Vector2 normal;                  // unit surface normal there, facing the ray's origin
    float distance = 0.0f;           // world units from the origin to the point
    float fraction = 0.0f;           // distance over the length of the cast

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
