#pragma once
// A simulated body. Colliders on its object and on descendants (up to the next Rigidbody2D) are its shapes.
//
// The body exists while the component is enabled on an active object; until then the setters only record the
// values it will be created with. Each physics step first moves the body to its transform when code moved the
// transform, and afterwards writes a moving body's world position and z rotation back to the transform.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/physics/Frame2D.hpp"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D : std::int32_t {
    Dynamic = 0,    // moved by forces, gravity and contacts
    Kinematic = 1,  // moved only by code (its transform, velocity or MovePosition); pushes dynamic bodies
    Static = 2,     // never moves in the simulation
};

enum class ForceMode2D : std::int32_t {
    Force = 0,    // newtons, applied over the next step
    Impulse = 1,  // newton-seconds, changes the velocity at once
};

enum class CollisionDetectionMode2D : std::int32_t {
    Discrete = 0,
    // For small fast projectiles: swept against every body, so that neither a solid body nor a trigger zone is
    // passed between two steps unseen. The sweep runs from the pose the last step left to the pose after this
    // one, so a move of the transform by code counts as flight (a kinematic arrow on its curve); a body's first
    // step after it was made or enabled starts from where it was placed.
    Continuous = 1,
};

class Rigidbody2D final : public Behaviour {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void bodyType(RigidbodyType2D type);

    /// Kilograms; the mass is what is set, not derived from the collider sizes. Values below 0.0001 are raised.
    float mass() const { return mass_; }
    void mass(float kilograms);
    float gravityScale() const { return gravityScale_; }
    void gravityScale(float scale);
    /// Linear and angular damping (per second).
    float drag() const { return drag_; }
    void drag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float perSecond);

    /// World units per second. A body made again (its object activated again) starts with the velocity it had
    /// when it was taken out.
    Vector2 velocity() const;
    void velocity(Vector2 unitsPerSecond);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void angularVelocity(float degreesPerSecond);

    /// Adds a force (applied during the next step) or an impulse (changes the velocity now) at the centre of mass.
    /// Ignored while the body is not simulated or not dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Newton-metres (Force) or their impulse, counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Moves the body to a world position over the next step by giving it, for that step only, the velocity that
    /// gets it there: unlike moving the transform (a jump), it pushes the dynamic bodies in its way.
    void MovePosition(Vector2 worldPosition);
    /// Turns the body to a world z angle in degrees during the next step.
    void MoveRotation(float degrees);

    /// The body's own world position and z angle in degrees (the transform's while there is no body).
    Vector2 position() const;
    float rotation() const;

    /// False takes the body out of the simulation (no contacts, no motion) but keeps it and its colliders.
    bool simulated() const { return simulated_; }
    void simulated(bool value);
    bool freezeRotation() const { return freezeRotation_; }
    void freezeRotation(bool value);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void collisionDetectionMode(CollisionDetectionMode2D mode);

    bool IsAwake() const;
    void WakeUp();
    /// The colliders that are currently shapes of this body.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

    // For the physics module and the engine's own tools; null while there is no body.
    b2Body* body() const { return body_; }

  private:
    friend class PhysicsWorld;

    void ApplyMass();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::size_t registryIndex_ = 0;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    // Kept while there is no body, so a body made again starts where the old one stopped.
    Vector2 velocity_;
    float angularVelocityRadians_ = 0.0f;

    // Where the transform and the body were when they were last brought together.
    Placement2D synced_;
    Frame2D syncedFrame_;
    Vector2 syncedBodyPosition_;
    float syncedBodyAngle_ = 0.0f;

    // MovePosition / MoveRotation for the next step, and the velocity to give back after it.
    bool movePending_ = false;
    bool rotatePending_ = false;
    Vector2 moveTarget_;
    float rotateTargetRadians_ = 0.0f;
    Vector2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0.0f;
    bool moveApplied_ = false;

    bool halfStepGravity_ = false;  // see PhysicsWorld::FixedStep

    // Continuous bodies: the body's origin and angle (whole turns kept) after the step numbered sweptStep_.
    Frame2D sweptPose_;
    std::uint64_t sweptStep_ = 0;  // 0: none yet (steps count from 1)
};

}  // namespace engine
