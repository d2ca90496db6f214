/*
 * Keeps the component's settings and its Box2D body in step: setters store the value and, where a
 * body exists, pass it on. OnEnable hands the component to PhysicsWorld; OnDisable and the
 * destructor take it out again. Forces go straight to the body, while MovePosition and
 * MoveRotation leave flagged targets instead. Box2D recomputes mass from the fixtures, so
 * ApplyMass puts the chosen value back.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::OnEnable() { gameObject().runtime().Module<PhysicsWorld>().Add(*this); }

void Rigidbody2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::bodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (world_ && body_) world_->ApplyBodyType(*this);
}

void Rigidbody2D::mass(float kilograms) {
    // The floor keeps the mass positive; b2Body::SetMassData would replace zero or a negative mass
    // with 1 kg.
    mass_ = std::max(kilograms, 1e-4f);
    ApplyMass();
}

void Rigidbody2D::gravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::drag(float perSecond) {
    drag_ = std::max(perSecond, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::angularDrag(float perSecond) {
    angularDrag_ = std::max(perSecond, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::velocity(Vector2 unitsPerSecond) {
    velocity_ = unitsPerSecond;
    if (body_) body_->SetLinearVelocity({unitsPerSecond.x, unitsPerSecond.y});
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocityRadians_) * kRad2Deg;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    angularVelocityRadians_ = degreesPerSecond * kDeg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocityRadians_);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || !simulated_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body_->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !simulated_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
    // Nothing moves yet: the target waits in the fields, so a second call before it is used
    // replaces the first.
    movePending_ = true;
    moveTarget_ = worldPosition;
}

void Rigidbody2D::MoveRotation(float degrees) {
    rotatePending_ = true;
    rotateTargetRadians_ = degrees * kDeg2Rad;
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return ReadFrame(transform()).position;
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return (body_ ? body_->GetAngle() : ReadFrame(transform()).angle) * kRad2Deg; }

void Rigidbody2D::simulated(bool value) {
    if (value != simulated_) sweptStep_ = 0;  // back in the simulation: placed, not swept from before
    simulated_ = value;
    if (body_) body_->SetEnabled(value);
    if (world_) world_->ScanCandidatesChanged();
}

void Rigidbody2D::freezeRotation(bool value) {
    freezeRotation_ = value;
    if (!body_) return;
    // SetFixedRotation recalculates the mass from the fixtures when the flag changes, so ApplyMass
    // has to run afterwards or the set mass would be lost.
    body_->SetFixedRotation(value);
    ApplyMass();
}

void Rigidbody2D::collisionDetectionMode(CollisionDetectionMode2D mode) {
    if (mode != collisionDetection_) sweptStep_ = 0;
    collisionDetection_ = mode;
    // The bullet flag makes Box2D check this body continuously against other dynamic bodies too,
    // not just against static and kinematic ones.
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from fixture density; the component sets it directly, so keep Box2D's centre and spread
    // the set mass over the shapes in the same proportions.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (body_->GetFixtureList() && data.mass > 0.0f) {
        // Inertia grows in proportion to mass while the shapes stay the same: fixtures giving 2 kg
        // and an inertia of 0.5, with mass_ at 6, are scaled by 3 to 1.5.
        data.I *= mass_ / data.mass;
    } else {
        // Without fixtures or density there is no spread to scale, so the mass sits at the body's
        // origin; zero inertia means torque cannot turn it.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

}  // namespace engine
