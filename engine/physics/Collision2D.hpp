#pragma once
// What OnCollisionEnter receives about a solid contact that has just begun. It describes the contact from the
// receiving side: `collider` and `rigidbody` are the other side, `ownCollider` and `ownRigidbody` the side whose
// behaviours are being called. Valid during the call only; keep a Ref to anything needed later.

#include <array>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;            // world position
    Vector2 normal;           // unit, pointing from the other collider towards the own one
    float separation = 0.0f;  // world units, negative while the shapes overlap
};

struct Collision2D {
    static constexpr int kMaxContacts = 2;

    Collider2D* collider = nullptr;    // the other side
    Rigidbody2D* rigidbody = nullptr;  // the body the other collider is attached to; nullptr when static
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* ownRigidbody = nullptr;
    Vector2 relativeVelocity;  // the other side's velocity minus the own, when the contact began
    std::array<ContactPoint2D, kMaxContacts> contacts{};
    int contactCount = 0;

    /// The other side's object and transform.
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
