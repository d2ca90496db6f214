/*
 * Runs the Box2D world in step with the scene and keeps the registries of bodies, colliders and
 * hinges that tie components to it. FixedStep carries the data round: pending shapes and moved
 * transforms go in, Box2D solves, poses are written back, and contacts are reported last. The
 * layer matrix and the ignored pairs decide which contacts may exist, through the
 * ContactDispatcher that serves as both filter and listener. Components hold raw pointers into
 * this world, so whichever side goes first has to clear the link.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactDispatcher.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

// Out-of-range layers go to the nearest end: −1 counts as 0 and 40 as 31, which keeps array
// indexes and shifts in range.
int ClampLayer(int layer) { return std::clamp(layer, 0, 31); }

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& /*runtime*/) : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.8f))) {
    layerMasks_.fill(0xFFFFFFFFu);
    contacts_ = std::make_unique<ContactDispatcher>(layerMasks_);
    world_->SetContactFilter(contacts_.get());
    world_->SetContactListener(contacts_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The runtime removes its objects before its modules, so normally nothing is left here; whatever is must
    // not keep pointers into the Box2D world that goes now.
    for (Rigidbody2D* rigidbody : rigidbodies_) {
        // Clearing the pointers is enough: the bodies, fixtures and joints are freed together with
        // the Box2D world below.
        rigidbody->world_ = nullptr;
        rigidbody->body_ = nullptr;
        rigidbody->colliders_.clear();
    }
    for (Collider2D* collider : colliders_) {
        collider->world_ = nullptr;
        collider->body_ = nullptr;
        collider->ownStaticBody_ = nullptr;
        collider->rigidbody_ = nullptr;
        collider->fixtures_.clear();
        collider->attachPending_ = false;
    }
    for (HingeJoint2D* hinge : hinges_) {
        hinge->world_ = nullptr;
        hinge->joint_ = nullptr;
    }
    // A separate list, because a disabled collider keeps its ignored pairs and may no longer be in
    // colliders_.
    for (Collider2D* collider : ignoring_) collider->ignoreWorld_ = nullptr;
    // Box2D holds raw pointers to contacts_, which is declared after world_ and so would be
    // destroyed before it. Unhooking it and resetting the world here keeps those pointers from
    // dangling.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    world_.reset();
}

void PhysicsWorld::FixedStep(float dt) {
    // With no time to pass nothing happens at all: no sync, no step count and no contact reports.
    if (dt <= 0.0f) return;
    ResolvePending();
    RefreshLayers();
    SyncFromTransforms();
    BeforeSolve(dt);
    world_->Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    ++stepCount_;
    AfterSolve(dt);
    // Before the dispatch, so that handlers find the transforms where the step left the bodies.
    WriteBack();
    contacts_->SweepBullets(*world_);
    contacts_->ScanNonDynamicTriggers(colliders_);
    // Last, because handlers may create or destroy colliders, and the sweep and scan above still
    // walk them. What those two find is thereby reported in the same step.
    contacts_->Dispatch();
}

void PhysicsWorld::OnObjectRemoved(GameObject& object) {
    // OnDisable has normally taken everything out already; this only guards against a component that missed it.
    for (const auto& component : object.components()) {
        // The world_ check passes over components that have already been taken out.
        if (auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get()); rigidbody && rigidbody->world_ == this) {
            Remove(*rigidbody);
        } else if (auto* collider = dynamic_cast<Collider2D*>(component.get()); collider && collider->world_ == this) {
            Remove(*collider);
        } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(component.get()); hinge && hinge->world_ == this) {
            Remove(*hinge);
        }
    }
}

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::gravity(Vector2 value) { world_->SetGravity({value.x, value.y}); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    const auto a = static_cast<std::uint32_t>(ClampLayer(layerA));
    const auto b = static_cast<std::uint32_t>(ClampLayer(layerB));
    // Both rows are kept in step, so one of them shows whether anything changed. For layers 3 and
    // 5 the pair is bit 5 of row 3 and bit 3 of row 5; a layer paired with itself is a single bit.
    const std::uint32_t before = layerMasks_[a];
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    if (layerMasks_[a] == before) return;
    // Box2D filters a pair once, when it first meets; touching pairs must be looked at again.
    for (Collider2D* collider : colliders_) {
        if (collider->layer_ != static_cast<int>(a) && collider->layer_ != static_cast<int>(b)) continue;
        for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
    }
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    // On false neither the list nor the fixtures are touched, so the bodies are not woken for
    // nothing.
    if (!contacts_->IgnorePair(a, b, ignore)) return;
    for (Collider2D* collider : {&a, &b}) {
        // ignoreWorld_ doubles as the mark for being in ignoring_, so a collider with several
        // pairs is listed once. Ending one pair leaves it listed, as others may remain;
        // ForgetIgnoredPairs takes it out.
        if (ignore && !collider->ignoreWorld_) {
            collider->ignoreWorld_ = this;
            ignoring_.push_back(collider);
        }
        // Box2D filters a pair once, when it first meets: touching pairs end, and parted ones may meet again.
        for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
        // Box2D does not move a sleeping body, so one that rested on the other collider is woken
        // to react at the next step. Static bodies never move.
        if (collider->body_ && collider->body_->GetType() != b2_staticBody) collider->body_->SetAwake(true);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return contacts_->IsIgnored(a, b);
}

std::size_t PhysicsWorld::ignoredPairCount() const { return contacts_->ignoredPairCount(); }

void PhysicsWorld::ForgetIgnoredPairs(Collider2D& collider) {
    contacts_->ForgetIgnoredPairs(collider);
    // The list entry and the back pointer go together; an entry left behind would have the world's
    // destructor write to a destroyed collider.
    std::erase(ignoring_, &collider);
    collider.ignoreWorld_ = nullptr;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    const auto a = static_cast<std::size_t>(ClampLayer(layerA));
    // A set bit means that the layers collide, so the answer is the inverse of the bit.
    return ((layerMasks_[a] >> static_cast<std::uint32_t>(ClampLayer(layerB))) & 1u) == 0;
}

void PhysicsWorld::CollectShapes(std::vector<WorldShape2D>& out) {
    // Colliders enabled since the last step have no fixtures until this has run and would be
    // missing from the result.
    ResolvePending();
    for (const Collider2D* collider : colliders_) {
        // One entry per fixture, so a collider built from several polygons appears several times
        // with the same collider pointer.
        for (const b2Fixture* fixture : collider->fixtures_) {
            const b2Body* body = fixture->GetBody();
            const b2Transform& xf = body->GetTransform();
            WorldShape2D shape;
            shape.collider = collider;
            shape.isTrigger = fixture->IsSensor();
            shape.bodyType = body->GetType() == b2_dynamicBody     ? RigidbodyType2D::Dynamic
                             : body->GetType() == b2_kinematicBody ? RigidbodyType2D::Kinematic
                                                                   : RigidbodyType2D::Static;
            shape.awake = body->IsAwake();
            if (fixture->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
                // b2Mul rotates and then translates: with the body at (3, 1) and a quarter turn,
                // m_p (1, 0) lands at (3, 2). A body's transform has no scale, so the radius is
                // used as it is.
                const b2Vec2 c = b2Mul(xf, circle->m_p);
                shape.circle = true;
                shape.center = {c.x, c.y};
                shape.radius = circle->m_radius;
            } else if (fixture->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
                shape.pointCount = polygon->m_count;
                // Box2D allows at most 8 vertices in a polygon by default, which is the size of
                // shape.points.
                for (int i = 0; i < polygon->m_count; ++i) {
                    const b2Vec2 p = b2Mul(xf, polygon->m_vertices[i]);
                    shape.points[static_cast<std::size_t>(i)] = {p.x, p.y};
                }
            } else {
                // Edge and chain shapes are left out; WorldShape2D can describe just circles and
                // polygons.
                continue;
            }
            out.push_back(shape);
        }
    }
}

// The ground body is the world's own helper and belongs to no Rigidbody2D or Collider2D, so it is
// taken off once it exists: 5 bodies in Box2D are then reported as 4.
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - (ground_ ? 1 : 0); }

int PhysicsWorld::jointCount() const { return world_->GetJointCount(); }

std::size_t PhysicsWorld::touchingPairCount() const { return contacts_->touchingPairCount(); }

}  // namespace engine
