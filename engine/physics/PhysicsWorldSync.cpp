// PhysicsWorld: bringing transforms and bodies together around each Box2D step.

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactDispatcher.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

constexpr float kPlacementTolerance = 1e-5f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// An angle brought into [−π, π] (std::remainder is several times slower and this runs per body per step).
float WrapAngle(float radians) { return radians - kTwoPi * std::floor(radians / kTwoPi + 0.5f); }

// No joint and no solid contact: only gravity (and forces from code) act on the body.
bool FlyingFree(const b2Body& body) {
    if (body.GetJointList()) return false;
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if (contact->IsTouching() && !contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) {
            return false;
        }
    }
    return true;
}

// A child collider's place within its body, equal up to rounding.
bool SamePlacement(const Frame2D& a, const Frame2D& b) {
    const float reach = std::max({1.0f, std::fabs(a.position.x), std::fabs(a.position.y)});
    return std::fabs(a.position.x - b.position.x) <= kPlacementTolerance * reach &&
           std::fabs(a.position.y - b.position.y) <= kPlacementTolerance * reach &&
           std::fabs(WrapAngle(a.angle - b.angle)) <= kPlacementTolerance;
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

void PhysicsWorld::RefreshLayers() {
    for (Collider2D* collider : colliders_) {
        const int layer = collider->gameObject().layer();
        if (layer == collider->layer_ || !collider->body_) continue;
        collider->layer_ = layer;
        contacts_->ScanCandidatesChanged();
        for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
    }
}

void PhysicsWorld::SyncFromTransforms() {
    for (Rigidbody2D* rigidbody : rigidbodies_) SyncRigidbody(*rigidbody);
    for (Collider2D* collider : colliders_) {
        const Rigidbody2D* rigidbody = collider->rigidbody_;
        if (rigidbody && &rigidbody->gameObject() == &collider->gameObject()) continue;  // seen with its body
        SyncCollider(*collider);
    }
}

void PhysicsWorld::SyncRigidbody(Rigidbody2D& rigidbody) {
    b2Body* body = rigidbody.body_;
    if (!body) return;
    const Placement2D now = ReadPlacement(rigidbody.transform());
    rigidbody.synced_.z = now.z;
    for (Collider2D* collider : rigidbody.colliders_) {
        if (&collider->gameObject() == &rigidbody.gameObject() && !(collider->builtScale_ == now.lossyScale)) {
            RebuildShape(*collider);
        }
    }
    if (now.SamePose(rigidbody.synced_)) return;
    // Code moved the transform: the body goes there. Whole turns of the body's angle are kept so that joint
    // angles do not jump by a turn.
    const Frame2D frame = now.frame();
    const float angle = NearestEquivalentAngle(frame.angle, body->GetAngle());
    body->SetTransform({frame.position.x, frame.position.y}, angle);
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    rigidbody.synced_ = now;
    rigidbody.syncedFrame_ = frame;
    rigidbody.syncedBodyPosition_ = frame.position;
    rigidbody.syncedBodyAngle_ = angle;
}

void PhysicsWorld::SyncCollider(Collider2D& collider) {
    if (!collider.body_) return;
    const Placement2D now = ReadPlacement(collider.transform());
    bool rebuild = !(now.lossyScale == collider.builtScale_);
    if (collider.ownStaticBody_) {
        if (!now.SamePose(collider.syncedPlacement_)) {
            const Frame2D frame = now.frame();
            collider.ownStaticBody_->SetTransform({frame.position.x, frame.position.y}, frame.angle);
            collider.syncedPlacement_ = now;
        }
    } else if (const Rigidbody2D* rigidbody = collider.rigidbody_) {
        // A collider on a child of its body: the child may have moved within the body (an animated limb).
        const Frame2D placement = rigidbody->syncedFrame_.Relative(now.frame());
        if (!SamePlacement(placement, collider.builtRelative_)) rebuild = true;
    }
    if (rebuild) RebuildShape(collider);
}

void PhysicsWorld::BeforeSolve(float dt) {
    const b2Vec2 gravity = world_->GetGravity();
    for (Rigidbody2D* rigidbody : rigidbodies_) {
        b2Body* body = rigidbody->body_;
        rigidbody->halfStepGravity_ = false;
        if (!body || !body->IsEnabled()) continue;
        if ((rigidbody->movePending_ || rigidbody->rotatePending_) && body->GetType() != b2_staticBody) {
            // MovePosition: a velocity that reaches the target in this step, taken back after it.
            rigidbody->velocityBeforeMove_ = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
            rigidbody->angularVelocityBeforeMove_ = body->GetAngularVelocity();
            if (rigidbody->movePending_) {
                const b2Vec2 to{rigidbody->moveTarget_.x, rigidbody->moveTarget_.y};
                body->SetLinearVelocity((1.0f / dt) * (to - body->GetPosition()));
            }
            if (rigidbody->rotatePending_) {
                const float target = NearestEquivalentAngle(rigidbody->rotateTargetRadians_, body->GetAngle());
                body->SetAngularVelocity((target - body->GetAngle()) / dt);
            }
            body->SetAwake(true);
            rigidbody->moveApplied_ = true;
        }
        rigidbody->movePending_ = rigidbody->rotatePending_ = false;
        if (rigidbody->collisionDetection_ == CollisionDetectionMode2D::Continuous &&
            body->GetType() != b2_staticBody) {
            AddBulletPath(*rigidbody);
        }
        // Box2D adds a whole step of gravity before it moves a body, so a thrown body falls g·dt·t/2 below the
        // parabola x0 + v·t + g·t²/2 that the aiming preview draws. Taking half a step of gravity off before the
        // step and giving it back after (kick-drift-kick) puts a freely flying body on that parabola exactly and
        // leaves its velocity unchanged. Bodies touching something or held by a joint are left to Box2D alone.
        if (body->GetType() == b2_dynamicBody && body->IsAwake() && !rigidbody->moveApplied_ &&
            body->GetGravityScale() != 0.0f && FlyingFree(*body)) {
            const b2Vec2 halfKick = (0.5f * dt * body->GetGravityScale()) * gravity;
            body->SetLinearVelocity(body->GetLinearVelocity() - halfKick);
            rigidbody->halfStepGravity_ = true;
        }
    }
}

void PhysicsWorld::AddBulletPath(Rigidbody2D& rigidbody) {
    // From where the last step left the body: a move by code since then is part of its flight. Without a last
    // step (just made, enabled or marked) it starts from where it stands now.
    b2Body& body = *rigidbody.body_;
    const bool sweptLastStep = rigidbody.sweptStep_ != 0 && rigidbody.sweptStep_ == stepCount_;
    const Frame2D from =
        sweptLastStep ? rigidbody.sweptPose_ : Frame2D{{body.GetPosition().x, body.GetPosition().y}, body.GetAngle()};
    contacts_->AddBulletPath(&body, {from.position.x, from.position.y}, from.angle);
}

void PhysicsWorld::AfterSolve(float dt) {
    const b2Vec2 gravity = world_->GetGravity();
    for (Rigidbody2D* rigidbody : rigidbodies_) {
        b2Body* body = rigidbody->body_;
        if (!body) continue;
        if (rigidbody->collisionDetection_ == CollisionDetectionMode2D::Continuous && body->IsEnabled()) {
            rigidbody->sweptPose_ = {{body->GetPosition().x, body->GetPosition().y}, body->GetAngle()};
            rigidbody->sweptStep_ = stepCount_;
        }
        if (rigidbody->halfStepGravity_) {
            rigidbody->halfStepGravity_ = false;
            // A body that landed during the step keeps what the contact solver left it.
            if (body->IsAwake() && FlyingFree(*body)) {
                const b2Vec2 halfKick = (0.5f * dt * body->GetGravityScale()) * gravity;
                body->SetLinearVelocity(body->GetLinearVelocity() + halfKick);
            }
        }
        if (rigidbody->moveApplied_) {
            rigidbody->moveApplied_ = false;
            body->SetLinearVelocity({rigidbody->velocityBeforeMove_.x, rigidbody->velocityBeforeMove_.y});
            body->SetAngularVelocity(rigidbody->angularVelocityBeforeMove_);
        }
    }
}

void PhysicsWorld::WriteBack(Rigidbody2D& rigidbody) {
    const b2Body* body = rigidbody.body_;
    Transform& transform = rigidbody.transform();
    const b2Vec2 p = body->GetPosition();
    const PlaneMap parent = ParentPlaneMap(transform);
    Vector2 local;
    if (!parent.ToLocal({p.x, p.y}, local)) {
        // An ancestor tilted out of the plane: the general (slower) way, then read back what it gave.
        transform.position(Vector3{p.x, p.y, rigidbody.synced_.z});
        const float turn = WrapAngle(body->GetAngle() - ReadFrame(transform).angle);
        Vector3 euler = transform.localEulerAngles();
        euler.z = Repeat360(euler.z + ParentMirrorSign(transform) * turn * kRad2Deg);
        transform.localEulerAngles(euler);
        rigidbody.synced_ = ReadPlacement(transform);
    } else {
        const Vector3 before = transform.localPosition();
        transform.localPosition(Vector3{local.x, local.y, before.z});
        // The parent may have turned already and carried this transform with it, so turn by what is left.
        const float scaleY = transform.localScale().y;
        Vector2 up = parent.ToWorldDirection((transform.localRotation() * Vector3{0.0f, scaleY, 0.0f}).xy());
        const float turn = WrapAngle(body->GetAngle() - (std::atan2(up.y, up.x) - 0.5f * kPi));
        if (std::fabs(turn) > 1e-7f) {
            Vector3 euler = transform.localEulerAngles();
            euler.z = Repeat360(euler.z + (parent.mirrors() ? -turn : turn) * kRad2Deg);
            transform.localEulerAngles(euler);
            up = parent.ToWorldDirection((transform.localRotation() * Vector3{0.0f, scaleY, 0.0f}).xy());
        }
        // What the transform reads now, to within rounding (SamePose allows for that).
        rigidbody.synced_.origin = {p.x, p.y};
        rigidbody.synced_.up = up;
    }
    rigidbody.syncedFrame_ = {{p.x, p.y}, WrapAngle(body->GetAngle())};
    rigidbody.syncedBodyPosition_ = {p.x, p.y};
    rigidbody.syncedBodyAngle_ = body->GetAngle();
}

void PhysicsWorld::WriteBack() {
    moved_.clear();
    for (Rigidbody2D* rigidbody : rigidbodies_) {
        const b2Body* body = rigidbody->body_;
        if (!body || body->GetType() == b2_staticBody) continue;
        const b2Vec2 p = body->GetPosition();
        if (p.x == rigidbody->syncedBodyPosition_.x && p.y == rigidbody->syncedBodyPosition_.y &&
            body->GetAngle() == rigidbody->syncedBodyAngle_) {
            continue;
        }
        moved_.emplace_back(Depth(rigidbody->transform()), rigidbody);
    }
    if (moved_.empty()) return;
    // Parents first: moving a parent carries its children, so a child's own pose must be written after it.
    std::stable_sort(moved_.begin(), moved_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, rigidbody] : moved_) WriteBack(*rigidbody);
}

}  // namespace engine
