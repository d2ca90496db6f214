#include "engine/physics/ContactDispatcher.hpp"

#include <algorithm>
#include <functional>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

Collider2D* ColliderOf(const b2Fixture* fixture) {
    // Box2D 2.4 only hands out user data from a mutable fixture.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

Vector2 ToVector(const b2Vec2& v) { return {v.x, v.y}; }

bool JointKeepsApart(const b2Body* a, const b2Body* b) {
    for (const b2JointEdge* edge = a->GetJointList(); edge; edge = edge->next) {
        if (edge->other == b && !edge->joint->GetCollideConnected()) return true;
    }
    return false;
}

// Every enabled behaviour that hears about this collider's contacts: those on its object, then those on the
// object of the body it is a shape of.
void CollectReceivers(const Collider2D& collider, std::vector<Ref<Behaviour>>& out) {
    out.clear();
    auto addFrom = [&out](const GameObject& object) {
        for (const auto& component : object.components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) out.emplace_back(behaviour);
        }
    };
    addFrom(collider.gameObject());
    const Rigidbody2D* body = collider.attachedRigidbody();
    if (body && &body->gameObject() != &collider.gameObject()) addFrom(body->gameObject());
}

bool MayReceive(const Behaviour& behaviour) {
    return behaviour.isActiveAndEnabled() && !behaviour.gameObject().destroyPending();
}

}  // namespace

std::size_t ContactDispatcher::PairHash::operator()(const Pair& p) const noexcept {
    const std::size_t a = std::hash<const void*>{}(p.first);
    const std::size_t b = std::hash<const void*>{}(p.second);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

bool ContactDispatcher::LayersCollide(const Collider2D& a, const Collider2D& b) const {
    return (layerMasks_[static_cast<std::size_t>(a.layer_)] >> static_cast<std::uint32_t>(b.layer_)) & 1u;
}

bool ContactDispatcher::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    return a && b && LayersCollide(*a, *b);
}

bool ContactDispatcher::Touch(const Pair& pair) { return ++touching_[pair] == 1; }

void ContactDispatcher::Untouch(const Pair& pair) {
    auto it = touching_.find(pair);
    if (it == touching_.end()) return;  // already forgotten
    if (--it->second <= 0) touching_.erase(it);
}

void ContactDispatcher::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b || a == b) return;
    if (!Touch(MakePair(a, b))) return;

    Began began;
    began.a = a;
    began.b = b;
    began.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();
    b2Vec2 where = bodyB->GetWorldCenter();
    if (!began.trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        began.pointCount = std::min(contact->GetManifold()->pointCount, Collision2D::kMaxContacts);
        for (int i = 0; i < began.pointCount; ++i) {
            began.points[static_cast<std::size_t>(i)] = {ToVector(manifold.points[i]), ToVector(manifold.normal),
                                                         manifold.separations[i]};
        }
        if (began.pointCount > 0) where = manifold.points[0];
    }
    began.velocityOfBRelativeToA =
        ToVector(bodyB->GetLinearVelocityFromWorldPoint(where) - bodyA->GetLinearVelocityFromWorldPoint(where));
    began_.push_back(std::move(began));
}

void ContactDispatcher::EndContact(b2Contact* contact) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    Untouch(MakePair(a, b));
}

void ContactDispatcher::ScanNonDynamicTriggers(b2World& world, const std::vector<Collider2D*>& colliders) {
    struct Query final : b2QueryCallback {
        ContactDispatcher* self = nullptr;
        Collider2D* collider = nullptr;
        b2Fixture* fixture = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            const b2Body* body = fixture->GetBody();
            const b2Body* otherBody = other->GetBody();
            if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;  // Box2D's own business
            if (body->GetType() == b2_staticBody && otherBody->GetType() == b2_staticBody) return true;
            Collider2D* otherCollider = ColliderOf(other);
            if (!otherCollider || !self->LayersCollide(*collider, *otherCollider)) return true;
            if (JointKeepsApart(body, otherBody)) return true;
            if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                              otherBody->GetTransform())) {
                self->scanScratch_.push_back(MakePair(collider, otherCollider));
            }
            return true;
        }
    };

    scanScratch_.clear();
    Query query;
    query.self = this;
    for (Collider2D* collider : colliders) {
        if (!collider->isTrigger_ || collider->fixtures_.empty()) continue;
        const b2Body* body = collider->body_;
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
        query.collider = collider;
        for (b2Fixture* fixture : collider->fixtures_) {
            query.fixture = fixture;
            world.QueryAABB(&query, fixture->GetAABB(0));
        }
    }
    std::sort(scanScratch_.begin(), scanScratch_.end());
    scanScratch_.erase(std::unique(scanScratch_.begin(), scanScratch_.end()), scanScratch_.end());

    // A pair whose body has just turned dynamic is Box2D's now, but Box2D only finds it during the next step;
    // hold it meanwhile so that it does not end here and begin again there.
    const std::size_t found = scanScratch_.size();
    for (const Pair& pair : scanned_) {
        if (std::binary_search(scanScratch_.begin(), scanScratch_.begin() + static_cast<std::ptrdiff_t>(found), pair)) {
            continue;
        }
        const auto it = touching_.find(pair);
        if (it != touching_.end() && it->second == 1 && StillTriggerOverlap(pair)) scanScratch_.push_back(pair);
    }
    if (scanScratch_.size() != found) std::sort(scanScratch_.begin(), scanScratch_.end());

    // Pairs found now and not last time begin; pairs found last time and not now end.
    auto now = scanScratch_.begin();
    auto before = scanned_.begin();
    while (now != scanScratch_.end() || before != scanned_.end()) {
        if (before == scanned_.end() || (now != scanScratch_.end() && *now < *before)) {
            if (Touch(*now)) {
                Began began;
                began.a = const_cast<Collider2D*>(now->first);
                began.b = const_cast<Collider2D*>(now->second);
                began.trigger = true;
                const b2Body* bodyA = now->first->body_;
                const b2Body* bodyB = now->second->body_;
                began.velocityOfBRelativeToA = ToVector(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
                began_.push_back(std::move(began));
            }
            ++now;
        } else if (now == scanScratch_.end() || *before < *now) {
            Untouch(*before);
            ++before;
        } else {
            ++now;
            ++before;
        }
    }
    scanned_.swap(scanScratch_);
}

bool ContactDispatcher::StillTriggerOverlap(const Pair& pair) const {
    const Collider2D& a = *pair.first;
    const Collider2D& b = *pair.second;
    if (!(a.isTrigger_ || b.isTrigger_) || !LayersCollide(a, b)) return false;
    if (!a.body_->IsEnabled() || !b.body_->IsEnabled()) return false;
    for (const b2Fixture* fa : a.fixtures_) {
        for (const b2Fixture* fb : b.fixtures_) {
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, a.body_->GetTransform(), b.body_->GetTransform())) {
                return true;
            }
        }
    }
    return false;
}

void ContactDispatcher::Forget(const Collider2D& collider) {
    std::erase_if(touching_,
                  [&](const auto& entry) { return entry.first.first == &collider || entry.first.second == &collider; });
    std::erase_if(scanned_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

void ContactDispatcher::Dispatch() {
    if (began_.empty()) return;
    std::vector<Began> batch;
    batch.swap(began_);
    for (const Began& began : batch) Deliver(began);
}

void ContactDispatcher::Deliver(const Began& began) {
    std::vector<Ref<Behaviour>>& receivers = receivers_;
    for (int side = 0; side < 2; ++side) {
        Collider2D* own = (side == 0 ? began.a : began.b).get();
        Collider2D* other = (side == 0 ? began.b : began.a).get();
        if (!own || !other) return;  // removed outright by an earlier handler
        if (own->gameObject().destroyPending()) continue;
        CollectReceivers(*own, receivers);
        if (began.trigger) {
            for (const Ref<Behaviour>& receiver : receivers) {
                Behaviour* behaviour = receiver.get();
                if (!behaviour || !MayReceive(*behaviour)) continue;
                if (!began.a || !began.b) return;
                behaviour->OnTriggerEnter(*other);
            }
            continue;
        }
        Collision2D collision;
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.ownCollider = own;
        collision.ownRigidbody = own->attachedRigidbody();
        // Stored values look from a: velocity of b relative to a, normals from a to b.
        const float sign = side == 0 ? 1.0f : -1.0f;
        collision.relativeVelocity = began.velocityOfBRelativeToA * sign;
        collision.contactCount = began.pointCount;
        for (int i = 0; i < began.pointCount; ++i) {
            const ContactPoint2D& p = began.points[static_cast<std::size_t>(i)];
            collision.contacts[static_cast<std::size_t>(i)] = {p.point, p.normal * -sign, p.separation};
        }
        for (const Ref<Behaviour>& receiver : receivers) {
            Behaviour* behaviour = receiver.get();
            if (!behaviour || !MayReceive(*behaviour)) continue;
            if (!began.a || !began.b) return;
            behaviour->OnCollisionEnter(collision);
        }
    }
}

}  // namespace engine
