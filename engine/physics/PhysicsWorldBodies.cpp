// PhysicsWorld: making and removing bodies, fixtures and joints as components come and go.

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ColliderShapes.hpp"
#include "engine/physics/ContactDispatcher.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

b2BodyType ToBox2d(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2Vec2 ToBox2d(Vector2 v) { return {v.x, v.y}; }

}  // namespace

// Registries are unordered; removal swaps the last entry into the hole.
template <class T>
void PhysicsWorld::AddTo(std::vector<T*>& registry, T& item) {
    item.registryIndex_ = registry.size();
    registry.push_back(&item);
}

template <class T>
void PhysicsWorld::RemoveFrom(std::vector<T*>& registry, T& item) {
    const std::size_t index = item.registryIndex_;
    if (index >= registry.size() || registry[index] != &item) return;
    registry[index] = registry.back();
    registry[index]->registryIndex_ = index;
    registry.pop_back();
}

// ---------------------------------------------------------------------------------------------------------------
// Rigidbodies

void PhysicsWorld::Add(Rigidbody2D& rigidbody) {
    if (rigidbody.world_ == this) return;
    rigidbody.world_ = this;
    AddTo(rigidbodies_, rigidbody);
    CreateBody(rigidbody);
    // Colliders below this body that were static or shapes of a body further up now belong to this one.
    for (Collider2D* collider : colliders_) {
        if (collider->attachPending_ || collider->rigidbody_ == &rigidbody) continue;
        if (!collider->transform().IsChildOf(rigidbody.transform())) continue;
        if (collider->FindRigidbody() != &rigidbody) continue;
        Detach(*collider);
        MarkPending(*collider);
    }
    hingesPending_ = true;
}

void PhysicsWorld::Remove(Rigidbody2D& rigidbody) {
    if (rigidbody.world_ != this) return;
    DetachColliders(rigidbody);
    if (rigidbody.body_) {
        const b2Vec2 v = rigidbody.body_->GetLinearVelocity();
        rigidbody.velocity_ = {v.x, v.y};
        rigidbody.angularVelocityRadians_ = rigidbody.body_->GetAngularVelocity();
        DestroyBody(rigidbody.body_);
        rigidbody.body_ = nullptr;
    }
    RemoveFrom(rigidbodies_, rigidbody);
    rigidbody.world_ = nullptr;
    rigidbody.movePending_ = rigidbody.rotatePending_ = rigidbody.moveApplied_ = false;
    rigidbody.halfStepGravity_ = false;
}

void PhysicsWorld::CreateBody(Rigidbody2D& rigidbody) {
    const Placement2D placement = ReadPlacement(rigidbody.transform());
    const Frame2D frame = placement.frame();
    b2BodyDef def;
    def.type = ToBox2d(rigidbody.bodyType_);
    def.position = ToBox2d(frame.position);
    def.angle = frame.angle;
    if (rigidbody.bodyType_ != RigidbodyType2D::Static) {
        def.linearVelocity = ToBox2d(rigidbody.velocity_);
        def.angularVelocity = rigidbody.angularVelocityRadians_;
    }
    def.linearDamping = rigidbody.drag_;
    def.angularDamping = rigidbody.angularDrag_;
    def.gravityScale = rigidbody.gravityScale_;
    def.fixedRotation = rigidbody.freezeRotation_;
    def.bullet = rigidbody.collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rigidbody.simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rigidbody);
    rigidbody.body_ = world_->CreateBody(&def);
    rigidbody.synced_ = placement;
    rigidbody.syncedFrame_ = frame;
    rigidbody.syncedBodyPosition_ = frame.position;
    rigidbody.syncedBodyAngle_ = frame.angle;
    rigidbody.sweptStep_ = 0;  // a new body is placed, not swept from where an old one was
    rigidbody.ApplyMass();
}

void PhysicsWorld::ApplyBodyType(Rigidbody2D& rigidbody) {
    if (!rigidbody.body_) return;
    rigidbody.body_->SetType(ToBox2d(rigidbody.bodyType_));
    rigidbody.ApplyMass();
    contacts_->ScanCandidatesChanged();
}

void PhysicsWorld::ScanCandidatesChanged() { contacts_->ScanCandidatesChanged(); }

bool PhysicsWorld::MayBeScanned(const Collider2D& collider) {
    // Fixtures of dynamic bodies are never the scan's; a body that turns dynamic or back tells the scan itself.
    return collider.body_ && collider.body_->GetType() != b2_dynamicBody;
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    // Box2D would free the joints silently; the hinges must hear of it and wait for the body to come back.
    for (b2JointEdge* edge = body->GetJointList(); edge;) {
        b2Joint* joint = edge->joint;
        edge = edge->next;
        if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->joint_ = nullptr;
        world_->DestroyJoint(joint);
        hingesPending_ = true;
    }
    if (body->GetType() != b2_dynamicBody) contacts_->ScanCandidatesChanged();
    world_->DestroyBody(body);
}

// ---------------------------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider.world_ == this) return;
    collider.world_ = this;
    AddTo(colliders_, collider);
    // Attached at the next step or query: a prefab enables its components in no particular order, and the body
    // a collider belongs to may only just be on its way.
    MarkPending(collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    if (collider.world_ != this) return;
    Detach(collider);
    if (collider.attachPending_) {
        std::erase(pendingColliders_, &collider);
        collider.attachPending_ = false;
    }
    // The last collider fills the hole: when the scan may hold it, its order among the candidates changed.
    const Collider2D* moved = colliders_.back();
    RemoveFrom(colliders_, collider);
    collider.world_ = nullptr;
    if (moved != &collider && MayBeScanned(*moved)) contacts_->ScanCandidatesChanged();
}

void PhysicsWorld::MarkPending(Collider2D& collider) {
    if (collider.attachPending_) return;
    collider.attachPending_ = true;
    pendingColliders_.push_back(&collider);
}

void PhysicsWorld::ResolvePending() {
    if (!pendingColliders_.empty()) {
        std::vector<Collider2D*> batch;
        batch.swap(pendingColliders_);
        for (Collider2D* collider : batch) {
            if (!collider->attachPending_ || collider->world_ != this) continue;
            collider->attachPending_ = false;
            Attach(*collider);
        }
    }
    if (hingesPending_) {
        hingesPending_ = false;
        for (std::size_t i = 0; i < hinges_.size(); ++i) {
            if (!hinges_[i]->joint_) TryConnect(*hinges_[i]);
        }
    }
}

void PhysicsWorld::Attach(Collider2D& collider) {
    Rigidbody2D* rigidbody = collider.FindRigidbody();
    if (rigidbody) {
        collider.rigidbody_ = rigidbody;
        collider.body_ = rigidbody->body_;
        rigidbody->colliders_.push_back(&collider);
    } else {
        const Placement2D placement = ReadPlacement(collider.transform());
        const Frame2D frame = placement.frame();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToBox2d(frame.position);
        def.angle = frame.angle;
        collider.ownStaticBody_ = world_->CreateBody(&def);
        collider.body_ = collider.ownStaticBody_;
        collider.syncedPlacement_ = placement;
    }
    collider.layer_ = collider.gameObject().layer();
    BuildFixtures(collider);
    if (rigidbody) rigidbody->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D& collider) {
    if (!collider.body_) return;
    DestroyFixtures(collider);
    if (Rigidbody2D* rigidbody = collider.rigidbody_) {
        std::erase(rigidbody->colliders_, &collider);
        rigidbody->ApplyMass();
        collider.rigidbody_ = nullptr;
    }
    if (collider.ownStaticBody_) {
        DestroyBody(collider.ownStaticBody_);
        collider.ownStaticBody_ = nullptr;
    }
    collider.body_ = nullptr;
}

void PhysicsWorld::DetachColliders(Rigidbody2D& rigidbody) {
    // They look for another body (or become static) at the next step, unless they are going away as well.
    const std::vector<Collider2D*> attached = rigidbody.colliders_;
    for (Collider2D* collider : attached) {
        Detach(*collider);
        MarkPending(*collider);
    }
}

void PhysicsWorld::BuildFixtures(Collider2D& collider) {
    const Placement2D here = ReadPlacement(collider.transform());
    collider.builtScale_ = here.lossyScale;
    ColliderShapes shapes;
    collider.BuildShapes(ShapeScale(here.lossyScale), shapes);

    // The pieces are in the collider's frame; a collider on a child of the body sits somewhere in the body's.
    Frame2D placement;
    const Rigidbody2D* rigidbody = collider.rigidbody_;
    if (rigidbody && &rigidbody->gameObject() != &collider.gameObject()) {
        placement = ReadFrame(rigidbody->transform()).Relative(here.frame());
    }
    collider.builtRelative_ = placement;
    if (MayBeScanned(collider)) contacts_->ScanCandidatesChanged();
    const bool moved = !(placement == Frame2D{});

    b2FixtureDef def;
    def.density = 1.0f;  // the Rigidbody2D sets its mass itself
    def.friction = collider.friction_;
    def.restitution = collider.bounciness_;
    def.isSensor = collider.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    for (const ColliderShapes::Piece& piece : shapes.pieces()) {
        if (piece.circle) {
            b2CircleShape circle;
            circle.m_p = ToBox2d(moved ? placement.ToWorld(piece.center) : piece.center);
            circle.m_radius = piece.radius;
            def.shape = &circle;
            collider.fixtures_.push_back(collider.body_->CreateFixture(&def));
        } else {
            b2Vec2 corners[ColliderShapes::kMaxPolygonPoints];
            for (int i = 0; i < piece.pointCount; ++i) {
                const Vector2 p = piece.points[static_cast<std::size_t>(i)];
                corners[i] = ToBox2d(moved ? placement.ToWorld(p) : p);
            }
            b2PolygonShape polygon;
            polygon.Set(corners, piece.pointCount);
            def.shape = &polygon;
            collider.fixtures_.push_back(collider.body_->CreateFixture(&def));
        }
    }
}

void PhysicsWorld::DestroyFixtures(Collider2D& collider) {
    for (b2Fixture* fixture : collider.fixtures_) collider.body_->DestroyFixture(fixture);
    collider.fixtures_.clear();
    contacts_->Forget(collider);
    if (MayBeScanned(collider)) contacts_->ScanCandidatesChanged();
}

void PhysicsWorld::RebuildShape(Collider2D& collider) {
    if (!collider.body_) return;
    DestroyFixtures(collider);
    BuildFixtures(collider);
    if (collider.rigidbody_) collider.rigidbody_->ApplyMass();
}

// ---------------------------------------------------------------------------------------------------------------
// Hinges

void PhysicsWorld::Add(HingeJoint2D& hinge) {
    if (hinge.world_ == this) return;
    hinge.world_ = this;
    AddTo(hinges_, hinge);
    TryConnect(hinge);
}

void PhysicsWorld::Remove(HingeJoint2D& hinge) {
    if (hinge.world_ != this) return;
    Disconnect(hinge);
    RemoveFrom(hinges_, hinge);
    hinge.world_ = nullptr;
}

b2Body& PhysicsWorld::GroundBody() {
    if (!ground_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = world_->CreateBody(&def);
    }
    return *ground_;
}

void PhysicsWorld::TryConnect(HingeJoint2D& hinge) {
    if (hinge.joint_) return;
    Rigidbody2D* own = hinge.attachedRigidbody();
    Rigidbody2D* other = hinge.connectedBody_.get();
    if (hinge.hasConnectedBody_ && !other) return;  // the connected body was destroyed
    if (!own || !own->body_ || (other && !other->body_)) {
        hingesPending_ = true;  // a body is missing; try again when one appears
        return;
    }
    if (other == own) {
        Log("HingeJoint2D: '" + hinge.gameObject().name() + "' is connected to its own body; no joint made");
        return;
    }
    // Anchors come from the transforms, which is where the next step puts the bodies: a ragdoll released in
    // the middle of an animated pose keeps that pose.
    const Frame2D ownFrame = ReadFrame(own->transform());
    const Frame2D otherFrame = other ? ReadFrame(other->transform()) : Frame2D{};
    const Vector2 anchorWorld = hinge.transform().TransformPoint(hinge.anchor_).xy();
    Vector2 connectedWorld;
    if (hinge.autoConfigure_) {
        connectedWorld = anchorWorld;
        hinge.connectedAnchor_ = other ? other->transform().InverseTransformPoint(anchorWorld).xy() : anchorWorld;
    } else {
        connectedWorld =
            other ? other->transform().TransformPoint(hinge.connectedAnchor_).xy() : hinge.connectedAnchor_;
    }
    b2Body* bodyA = other ? other->body_ : &GroundBody();
    b2Body* bodyB = own->body_;
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = ToBox2d(otherFrame.ToLocal(connectedWorld));
    def.localAnchorB = ToBox2d(ownFrame.ToLocal(anchorWorld));
    // The angles the bodies will have after the next sync (whole turns kept, so limits are not a turn off).
    const float angleA = other ? NearestEquivalentAngle(otherFrame.angle, bodyA->GetAngle()) : 0.0f;
    const float angleB = NearestEquivalentAngle(ownFrame.angle, bodyB->GetAngle());
    def.referenceAngle = angleB - angleA;
    def.enableLimit = hinge.useLimits_;
    def.lowerAngle = hinge.limits_.min * kDeg2Rad;
    def.upperAngle = hinge.limits_.max * kDeg2Rad;
    def.collideConnected = hinge.enableCollision_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&hinge);
    hinge.joint_ = world_->CreateJoint(&def);
}

void PhysicsWorld::Disconnect(HingeJoint2D& hinge) {
    if (!hinge.joint_) return;
    world_->DestroyJoint(hinge.joint_);
    hinge.joint_ = nullptr;
}

}  // namespace engine
