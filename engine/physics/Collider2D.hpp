#pragma once
// The base of every 2D collider. A collider is a shape of the nearest enabled Rigidbody2D on its own object or
// an ancestor; without one it is static (it still follows its transform when code moves it).
//
// The shape is taken with the transform's scale when it is built: when the collider is enabled, when its size
// changes, and when a physics step finds the scale (or, on a child of the body, the placement relative to the
// body) changed. Triggers report OnTriggerEnter and let everything pass; solid colliders report
// OnCollisionEnter. See PhysicsWorld for who receives the calls.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/physics/Frame2D.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class ColliderShapes;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Behaviour {
  public:
    ~Collider2D() override;

    /// Moves the shape within the object, in the object's local units (scaled with it).
    Vector2 offset() const { return offset_; }
    void offset(Vector2 local);
    /// May be switched at any time; a pair already touching does not begin again.
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    float friction() const { return friction_; }
    void friction(float value);
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness() const { return bounciness_; }
    void bounciness(float value);

    /// The body this collider is a shape of: the nearest enabled Rigidbody2D on this object or an ancestor, or
    /// nullptr when the collider is static.
    Rigidbody2D* attachedRigidbody() const;
    /// True when the simulated shape contains the world point (false while the collider is not simulated).
    bool OverlapPoint(Vector2 worldPoint) const;
    /// True while the collider has shapes in the simulation.
    bool simulatedShape() const { return !fixtures_.empty(); }
    /// The object's layer as the simulation last saw it (a change is picked up by the next step).
    int simulatedLayer() const { return layer_; }

    void OnEnable() final;
    void OnDisable() final;

    // For the physics module.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  protected:
    Collider2D();
    /// Appends the collider's convex pieces in its own frame, with `scale` (signed: x negative when mirrored)
    /// applied to every size and position.
    virtual void BuildShapes(Vector2 scale, ColliderShapes& out) const = 0;
    /// Subclasses call this when a size changes, so the simulated shape is built again.
    void ShapeChanged();
    /// The offset with the scale applied.
    Vector2 ScaledOffset(Vector2 scale) const { return {offset_.x * scale.x, offset_.y * scale.y}; }

  private:
    friend class PhysicsWorld;
    friend class ContactDispatcher;

    /// The nearest Rigidbody2D on this object or an ancestor that has a body right now.
    Rigidbody2D* FindRigidbody() const;

    PhysicsWorld* world_ = nullptr;
    std::size_t registryIndex_ = 0;
    std::uint64_t creationSerial_;         // orders colliders of one object by when they were made
    mutable std::uint64_t objectId_ = 0;   // object id + 1, kept from the first contact on: read while tearing down
    PhysicsWorld* ignoreWorld_ = nullptr;  // holds pairs with this collider that ignore each other, until it goes
    bool attachPending_ = false;

    b2Body* body_ = nullptr;            // the body the fixtures are on
    b2Body* ownStaticBody_ = nullptr;   // made for a collider without a Rigidbody2D
    Rigidbody2D* rigidbody_ = nullptr;  // the attached component, when any
    std::vector<b2Fixture*> fixtures_;
    int layer_ = 0;  // the object's layer the fixtures were filtered with

    // What the shape was built from, to notice when it must be built again.
    Vector2 builtScale_{1.0f, 1.0f};
    Frame2D builtRelative_;        // this collider's frame in the body's transform frame
    Placement2D syncedPlacement_;  // own static body: where its transform was when it was last placed

    Vector2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
};

}  // namespace engine
