/*
 * Holds a hinge's settings and leaves the making and breaking of its joint to PhysicsWorld.
 * Enabling registers the hinge with the world; disabling or destroying takes it out. A new body,
 * anchor or collision setting makes the joint again, while limits are changed on the live joint.
 */
#include "engine/physics/HingeJoint2D.hpp"

#include <algorithm>

#include <box2d/b2_revolute_joint.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {
b2RevoluteJoint* Revolute(b2Joint* joint) { return static_cast<b2RevoluteJoint*>(joint); }
}  // namespace

HingeJoint2D::~HingeJoint2D() {
    // The world clears world_ in its own destructor, so a hinge that outlives it does not call
    // into it.
    if (world_) world_->Remove(*this);
}

void HingeJoint2D::OnEnable() { gameObject().runtime().Module<PhysicsWorld>().Add(*this); }

void HingeJoint2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

void HingeJoint2D::Rebuild() {
    if (!world_) return;
    world_->Disconnect(*this);
    world_->TryConnect(*this);
}

void HingeJoint2D::connectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Remembers that a body was chosen, so that a reference gone null later can be told from a
    // hinge meant for the world.
    hasConnectedBody_ = body != nullptr;
    Rebuild();
}

void HingeJoint2D::anchor(Vector2 local) {
    anchor_ = local;
    Rebuild();
}

void HingeJoint2D::connectedAnchor(Vector2 point) {
    connectedAnchor_ = point;
    Rebuild();
}

void HingeJoint2D::enableCollision(bool value) {
    enableCollision_ = value;
    Rebuild();
}

void HingeJoint2D::useLimits(bool value) {
    useLimits_ = value;
    if (joint_) Revolute(joint_)->EnableLimit(value);
}

void HingeJoint2D::limits(JointAngleLimits2D degrees) {
    // Box2D asserts lower ≤ upper, so (30, −10) is stored as (−10, 30).
    if (degrees.min > degrees.max) std::swap(degrees.min, degrees.max);
    limits_ = degrees;
    if (joint_) Revolute(joint_)->SetLimits(degrees.min * kDeg2Rad, degrees.max * kDeg2Rad);
}

float HingeJoint2D::jointAngle() const { return joint_ ? Revolute(joint_)->GetJointAngle() * kRad2Deg : 0.0f; }

Rigidbody2D* HingeJoint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

}  // namespace engine
