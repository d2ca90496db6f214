/*
 * Keeps a collider's settings and its Box2D fixtures in step. Trigger, friction and bounciness are
 * written straight to the existing fixtures, while an offset change makes the PhysicsWorld rebuild
 * the shape. Enabling adds the collider to that world; disabling or destroying it takes it out.
 */
#include "engine/physics/Collider2D.hpp"

#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

Collider2D::Collider2D() {
    static std::uint64_t made = 0;
    creationSerial_ = ++made;
}

Collider2D::~Collider2D() {
    if (world_) world_->Remove(*this);
    // Ignored pairs last until the collider goes, so they are dropped here and not in OnDisable().
    if (ignoreWorld_) ignoreWorld_->ForgetIgnoredPairs(*this);
}

void Collider2D::OnEnable() { gameObject().runtime().Module<PhysicsWorld>().Add(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider2D::offset(Vector2 local) {
    offset_ = local;
    ShapeChanged();
}

void Collider2D::isTrigger(bool value) {
    isTrigger_ = value;
    for (b2Fixture* fixture : fixtures_) fixture->SetSensor(value);
    if (world_) world_->ScanCandidatesChanged();
}

void Collider2D::friction(float value) {
    friction_ = value;
    for (b2Fixture* fixture : fixtures_) fixture->SetFriction(value);
}

void Collider2D::bounciness(float value) {
    bounciness_ = value;
    for (b2Fixture* fixture : fixtures_) fixture->SetRestitution(value);
}

// With a body the stored answer stands, null for a static collider; otherwise the ancestors are
// searched afresh.
Rigidbody2D* Collider2D::attachedRigidbody() const { return body_ ? rigidbody_ : FindRigidbody(); }

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get());
            // A Rigidbody2D without a body is passed over and the search goes on upwards.
            if (rigidbody && rigidbody->body()) return rigidbody;
        }
    }
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    for (const b2Fixture* fixture : fixtures_) {
        if (fixture->TestPoint({worldPoint.x, worldPoint.y})) return true;
    }
    return false;
}

void Collider2D::ShapeChanged() {
    if (world_ && body_) world_->RebuildShape(*this);
}

}  // namespace engine
