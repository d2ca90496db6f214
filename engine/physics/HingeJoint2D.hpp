#pragma once
// Pins this object's Rigidbody2D to another body (or to a fixed point in the world) so that both turn about a
// shared point, like a ragdoll's shoulder. The Box2D joint exists while the component is enabled on an active
// object and both bodies exist; it is made again when a missing body comes back.
//
// The joint angle is this body's rotation relative to the connected body, counted from the relative rotation
// they had when the joint was made; the limits apply to that angle.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Degrees; min ≤ max (they are swapped otherwise).
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

class HingeJoint2D final : public Behaviour {
  public:
    ~HingeJoint2D() override;

    /// nullptr pins the body to the world point `connectedAnchor`. When a connected body is destroyed the joint
    /// goes with it and is not pinned to the world instead.
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void connectedBody(Rigidbody2D* body);
    /// The hinge point in this object's local units.
    Vector2 anchor() const { return anchor_; }
    void anchor(Vector2 local);
    /// The hinge point in the connected object's local units (world units without a connected body).
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void connectedAnchor(Vector2 point);
    /// True (the default): connectedAnchor is worked out when the joint is made, so that the two points meet
    /// where the bodies stand; a joint made on an animated pose then holds that pose.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void autoConfigureConnectedAnchor(bool value) { autoConfigure_ = value; }
    /// Whether the two joined bodies still collide with each other (false by default).
    bool enableCollision() const { return enableCollision_; }
    void enableCollision(bool value);

    bool useLimits() const { return useLimits_; }
    void useLimits(bool value);
    JointAngleLimits2D limits() const { return limits_; }
    void limits(JointAngleLimits2D degrees);

    /// Degrees; 0 while there is no joint.
    float jointAngle() const;
    /// True while the Box2D joint exists.
    bool connected() const { return joint_ != nullptr; }
    /// The Rigidbody2D on this object that the joint moves.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    /// Makes the joint again so that a change of bodies or anchors takes effect.
    void Rebuild();

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    std::size_t registryIndex_ = 0;

    Ref<Rigidbody2D> connectedBody_;
    bool hasConnectedBody_ = false;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

}  // namespace engine
