#include "engine/physics/ContactDispatcher.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/b2_world.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/ShapeOverlap.hpp"

namespace engine {
namespace {

Collider2D* ColliderOf(const b2Fixture* fixture) {
    // Box2D 2.4 only hands out user data from a mutable fixture.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

Vector2 ToVector(const b2Vec2& v) { return {v.x, v.y}; }

// Where the trigger scan sorts a box whose left edge is NaN (a body sent to NaN): last, reaching nothing.
constexpr float kNoStart = std::numeric_limits<float>::infinity();
// Farther than any battlefield, and finite so that a box widened by it stays a valid box.
constexpr float kEverywhere = 1e6f;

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

// How far a shape, turning with its body through `sweep`, strays outside the boxes of its two end poses: each
// point of its core runs along an arc about the centre of mass while the centre runs straight, and an arc of
// radius r over an angle θ leaves its chord by r(1 − cos(θ/2)) ≤ r·min(θ/2, 2). Shapes the colliders never
// make count as reaching everywhere.
float TurnBulge(const b2Shape& shape, const b2Sweep& sweep) {
    const float turn = std::fabs(sweep.a - sweep.a0);
    if (turn == 0.0f) return 0.0f;
    float radius = 0.0f;
    if (shape.GetType() == b2Shape::e_circle) {
        radius = (static_cast<const b2CircleShape&>(shape).m_p - sweep.localCenter).Length();
    } else if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        for (int i = 0; i < polygon.m_count; ++i) {
            radius = std::max(radius, (polygon.m_vertices[i] - sweep.localCenter).Length());
        }
    } else {
        radius = kEverywhere;
    }
    return radius * std::min(0.5f * turn, 2.0f);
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

ContactDispatcher::CreationOrder ContactDispatcher::OrderOf(const Collider2D& collider) {
    if (collider.objectId_ == 0) collider.objectId_ = collider.gameObject().id() + 1;
    return {collider.objectId_, collider.creationSerial_};
}

bool ContactDispatcher::Pair::operator<(const Pair& o) const {
    if (first != o.first) return CreatedBefore(*first, *o.first);
    return second != o.second && CreatedBefore(*second, *o.second);
}

void ContactDispatcher::PutEarlierFirst(Began& began) {
    if (CreatedBefore(*began.b, *began.a)) {
        std::swap(began.a, began.b);
        began.velocityOfBRelativeToA = began.velocityOfBRelativeToA * -1.0f;
        for (int i = 0; i < began.pointCount; ++i) {
            ContactPoint2D& p = began.points[static_cast<std::size_t>(i)];
            p.normal = p.normal * -1.0f;
        }
    }
    began.orderA = OrderOf(*began.a);
    began.orderB = OrderOf(*began.b);
}

bool ContactDispatcher::MayTouch(const Collider2D& a, const Collider2D& b) const {
    const bool layersCollide =
        (layerMasks_[static_cast<std::size_t>(a.layer_)] >> static_cast<std::uint32_t>(b.layer_)) & 1u;
    return layersCollide && (ignored_.empty() || !ignored_.contains(MakePair(&a, &b)));
}

bool ContactDispatcher::IgnorePair(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (&a == &b) return false;
    return ignore ? ignored_.insert(MakePair(&a, &b)).second : ignored_.erase(MakePair(&a, &b)) > 0;
}

bool ContactDispatcher::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return ignored_.contains(MakePair(&a, &b));
}

void ContactDispatcher::ForgetIgnoredPairs(const Collider2D& collider) {
    std::erase_if(ignored_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

bool ContactDispatcher::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    return a && b && MayTouch(*a, *b);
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
    PutEarlierFirst(began);
    began_.push_back(std::move(began));
}

void ContactDispatcher::EndContact(b2Contact* contact) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    Untouch(MakePair(a, b));
}

void ContactDispatcher::CollectNonDynamicFixtures(const std::vector<Collider2D*>& colliders) {
    scanLayersInUse_ = 0;
    for (ScanLayerList& list : scanLayers_) {
        list.fixtures.clear();
        list.alongX.clear();
    }
    scanLayerTriggers_.fill(0);
    for (Collider2D* collider : colliders) {
        if (collider->fixtures_.empty()) continue;
        b2Body* body = collider->body_;
        // Disabled bodies are out of the broad phase, and dynamic ones are Box2D's own business.
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
        const auto layer = static_cast<std::size_t>(collider->layer_ & 31);
        const bool isStatic = body->GetType() == b2_staticBody;
        ScanLayerList& list = scanLayers_[layer];
        for (b2Fixture* fixture : collider->fixtures_) {
            const b2AABB& box = fixture->GetAABB(0);
            const auto index = static_cast<std::uint32_t>(list.fixtures.size());
            list.alongX.push_back({std::isnan(box.lowerBound.x) ? kNoStart : box.lowerBound.x, index});
            list.fixtures.push_back({collider, fixture, body, box, collider->isTrigger_, isStatic});
        }
        if (collider->isTrigger_) ++scanLayerTriggers_[layer];
        scanLayersInUse_ |= 1u << layer;
    }
    // The small keys are sorted, not the fixtures themselves.
    for (ScanLayerList& list : scanLayers_) {
        std::sort(list.alongX.begin(), list.alongX.end(),
                  [](const ScanKey& x, const ScanKey& y) { return x.start < y.start; });
    }
}

void ContactDispatcher::RefreshNonDynamicFixtures() {
    for (std::uint32_t inUse = scanLayersInUse_; inUse != 0; inUse &= inUse - 1) {
        ScanLayerList& list = scanLayers_[static_cast<std::size_t>(std::countr_zero(inUse))];
        for (ScanFixture& entry : list.fixtures) entry.aabb = entry.fixture->GetAABB(0);
        for (ScanKey& key : list.alongX) {
            const float start = list.fixtures[key.index].aabb.lowerBound.x;
            key.start = std::isnan(start) ? kNoStart : start;
        }
        // The pieces move a little in a step, so last step's order is nearly right and insertion sorts it in a
        // pass. Which of two level keys comes first changes no pair the scan finds.
        for (std::size_t i = 1; i < list.alongX.size(); ++i) {
            const ScanKey key = list.alongX[i];
            std::size_t j = i;
            for (; j > 0 && key.start < list.alongX[j - 1].start; --j) list.alongX[j] = list.alongX[j - 1];
            list.alongX[j] = key;
        }
    }
}

// Two boxes overlap along x exactly when the one that starts later (or level) starts before the other ends, so
// walking on from each box through those that start within it meets every such pair once.
void ContactDispatcher::ScanLayer(const ScanLayerList& layer) {
    const std::vector<ScanKey>& keys = layer.alongX;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ScanFixture& x = layer.fixtures[keys[i].index];
        for (std::size_t j = i + 1; j < keys.size() && keys[j].start <= x.aabb.upperBound.x; ++j) {
            // Each pair is tested in the layer's collection order: the exact shape test is not quite symmetric
            // when two shapes only graze.
            const std::uint32_t a = std::min(keys[i].index, keys[j].index);
            const std::uint32_t b = std::max(keys[i].index, keys[j].index);
            ScanFixturePair(layer.fixtures[a], layer.fixtures[b]);
        }
    }
}

void ContactDispatcher::ScanLayerPair(const ScanLayerList& first, const ScanLayerList& second) {
    const auto byStart = [](const ScanKey& k, float x) { return k.start < x; };
    const auto startsAfter = [](float x, const ScanKey& k) { return x < k.start; };
    // Pairs where the box of `second` starts within the box of `first`, level starts included...
    for (const ScanKey& key : first.alongX) {
        const ScanFixture& x = first.fixtures[key.index];
        auto y = std::lower_bound(second.alongX.begin(), second.alongX.end(), key.start, byStart);
        for (; y != second.alongX.end() && y->start <= x.aabb.upperBound.x; ++y) {
            ScanFixturePair(x, second.fixtures[y->index]);
        }
    }
    // ...and those where the box of `first` starts within the box of `second`, strictly after it.
    for (const ScanKey& key : second.alongX) {
        const ScanFixture& y = second.fixtures[key.index];
        auto x = std::upper_bound(first.alongX.begin(), first.alongX.end(), key.start, startsAfter);
        for (; x != first.alongX.end() && x->start <= y.aabb.upperBound.x; ++x) {
            ScanFixturePair(first.fixtures[x->index], y);
        }
    }
}

void ContactDispatcher::ScanFixturePair(const ScanFixture& a, const ScanFixture& b) {
    if (!(a.trigger || b.trigger) || a.body == b.body || (a.isStatic && b.isStatic)) return;
    if (!b2TestOverlap(a.aabb, b.aabb) || !MayTouch(*a.collider, *b.collider)) return;
    if (JointKeepsApart(a.body, b.body)) return;
    if (ShapesOverlap(*a.fixture->GetShape(), a.body->GetTransform(), *b.fixture->GetShape(), b.body->GetTransform())) {
        scanScratch_.push_back(MakePair(a.collider, b.collider));
    }
}

void ContactDispatcher::ScanNonDynamicTriggers(const std::vector<Collider2D*>& colliders) {
    // Only non-dynamic fixtures take part, and only layers whose matrix cell lets them touch, so the few
    // candidates are tested directly, each pair once, instead of walking the whole broad phase once per trigger
    // (the figures' hit zones alone are dozens of triggers, and most of what the tree gave back was their own
    // limbs). Sorted along x, a fixture is only tested against those whose boxes reach its own along x.
    // Most steps only move the candidates; collecting them again is for steps after something changed them.
    if (scanCandidatesStale_) {
        CollectNonDynamicFixtures(colliders);
        scanCandidatesStale_ = false;
    } else {
        RefreshNonDynamicFixtures();
    }
    scanScratch_.clear();
    for (std::size_t a = 0; a < scanLayers_.size(); ++a) {
        const ScanLayerList& first = scanLayers_[a];
        if (first.fixtures.empty()) continue;
        std::uint32_t later = layerMasks_[a] & (~0u << a);  // each unordered pair of layers once
        while (later != 0) {
            const auto b = static_cast<std::size_t>(std::countr_zero(later));
            later &= later - 1;
            const ScanLayerList& second = scanLayers_[b];
            if (second.fixtures.empty() || scanLayerTriggers_[a] + scanLayerTriggers_[b] == 0) continue;
            if (a == b) {
                ScanLayer(first);
            } else {
                ScanLayerPair(first, second);
            }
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
                began.finder = Finder::Scan;
                PutEarlierFirst(began);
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

void ContactDispatcher::AddBulletPath(b2Body* body, b2Vec2 fromPosition, float fromAngle) {
    BulletPath path{body, {}};
    b2Sweep& sweep = path.sweep;
    const b2Transform from(fromPosition, b2Rot(fromAngle));
    sweep.localCenter = body->GetLocalCenter();
    sweep.c0 = b2Mul(from, sweep.localCenter);
    sweep.a0 = fromAngle;
    sweep.alpha0 = 0.0f;
    bulletPaths_.push_back(path);
}

b2Sweep ContactDispatcher::SweepOf(const b2Body& body) const {
    if (body.IsBullet()) {
        for (const BulletPath& path : bulletPaths_) {
            if (path.body == &body) return path.sweep;
        }
    }
    b2Sweep still;
    still.localCenter = body.GetLocalCenter();
    still.c0 = still.c = body.GetWorldCenter();
    still.a0 = still.a = body.GetAngle();
    still.alpha0 = 0.0f;
    return still;
}

void ContactDispatcher::SweepBullets(b2World& world) {
    if (bulletPaths_.empty()) return;
    for (BulletPath& path : bulletPaths_) {
        path.sweep.c = path.body->GetWorldCenter();
        path.sweep.a = path.body->GetAngle();
    }
    passes_.clear();
    for (const BulletPath& path : bulletPaths_) {
        for (b2Fixture* fixture = path.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            SweepFixture(world, path, *fixture);
        }
    }
    bulletPaths_.clear();
    // Earliest first; a pair met by several pieces, or by both of two bullets, counts once, when it first met.
    std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& x, const Pass& y) { return x.time < y.time; });
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        const Pass& pass = passes_[i];
        const Pair pair = MakePair(pass.bullet, pass.other);
        const auto same = [&](const Pass& p) { return MakePair(p.bullet, p.other) == pair; };
        if (std::any_of(passes_.begin(), passes_.begin() + static_cast<std::ptrdiff_t>(i), same)) continue;
        if (touching_.contains(pair) || StillTriggerOverlap(pair)) continue;  // an ongoing contact, reported as such
        Began began;
        began.a = pass.bullet;
        began.b = pass.other;
        began.trigger = true;
        began.velocityOfBRelativeToA =
            ToVector(pass.other->body_->GetLinearVelocity() - pass.bullet->body_->GetLinearVelocity());
        began.finder = Finder::Sweep;
        began.time = pass.time;
        PutEarlierFirst(began);
        began_.push_back(std::move(began));
    }
}

void ContactDispatcher::SweepFixture(b2World& world, const BulletPath& path, b2Fixture& fixture) {
    struct Query final : b2QueryCallback {
        ContactDispatcher* self = nullptr;
        const BulletPath* path = nullptr;
        b2Fixture* fixture = nullptr;
        Collider2D* collider = nullptr;
        int child = 0;
        b2AABB reach;  // holds the piece all along its way through the step
        bool ReportFixture(b2Fixture* other) override {
            const b2Body* otherBody = other->GetBody();
            if (otherBody == path->body || !(fixture->IsSensor() || other->IsSensor())) return true;
            Collider2D* otherCollider = ColliderOf(other);
            if (!otherCollider || otherCollider == collider || !self->MayTouch(*collider, *otherCollider)) {
                return true;
            }
            // The tree hands out fixtures by their fattened boxes; one that stands still (not a bullet) lies
            // within its own tight box, and when that misses the bullet's reach the time of impact could only
            // say "separated".
            if (!otherBody->IsBullet() && !OtherWithinReach(*other)) return true;
            if (JointKeepsApart(path->body, otherBody)) return true;
            // A pair touching already is an ongoing contact whatever the sweep finds (SweepBullets drops it), so
            // its time of impact, the costly part, is not worth working out: a stuck weapon sits in its zones.
            if (self->touching_.contains(MakePair(collider, otherCollider))) return true;
            b2TOIInput input;
            input.proxyA.Set(fixture->GetShape(), child);
            input.sweepA = path->sweep;
            input.sweepB = self->SweepOf(*otherBody);
            input.tMax = 1.0f;
            for (int otherChild = 0; otherChild < other->GetShape()->GetChildCount(); ++otherChild) {
                input.proxyB.Set(other->GetShape(), otherChild);
                b2TOIOutput output;
                b2TimeOfImpact(&output, &input);
                if (output.state == b2TOIOutput::e_touching || output.state == b2TOIOutput::e_overlapped) {
                    self->passes_.push_back({output.t, collider, otherCollider});
                }
            }
            return true;
        }
        bool OtherWithinReach(const b2Fixture& other) const {
            for (int otherChild = 0; otherChild < other.GetShape()->GetChildCount(); ++otherChild) {
                if (b2TestOverlap(reach, other.GetAABB(otherChild))) return true;
            }
            return false;
        }
    };

    Collider2D* collider = ColliderOf(&fixture);
    if (!collider) return;
    Query query;
    query.self = this;
    query.path = &path;
    query.fixture = &fixture;
    query.collider = collider;
    b2Transform from;
    from.q.Set(path.sweep.a0);
    from.p = path.sweep.c0 - b2Mul(from.q, path.sweep.localCenter);
    const b2Transform& to = path.body->GetTransform();
    const b2Shape* shape = fixture.GetShape();
    const float bulge = TurnBulge(*shape, path.sweep);
    for (query.child = 0; query.child < shape->GetChildCount(); ++query.child) {
        b2AABB start;
        b2AABB end;
        shape->ComputeAABB(&start, from, query.child);
        shape->ComputeAABB(&end, to, query.child);
        b2AABB swept;
        swept.Combine(start, end);
        query.reach = swept;
        query.reach.lowerBound -= b2Vec2(bulge, bulge);
        query.reach.upperBound += b2Vec2(bulge, bulge);
        // Widened by the turn: a spinning piece's tips sweep out past both end boxes midway.
        world.QueryAABB(&query, query.reach);
    }
}

bool ContactDispatcher::StillTriggerOverlap(const Pair& pair) const {
    const Collider2D& a = *pair.first;
    const Collider2D& b = *pair.second;
    if (!(a.isTrigger_ || b.isTrigger_) || !MayTouch(a, b)) return false;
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
    // Handlers only end pairs (destroying fixtures) and never begin any, so began_ stays empty meanwhile; the two
    // vectors trade places instead of allocating a batch every step.
    std::vector<Began>& batch = dispatching_;
    batch.swap(began_);
    // Box2D reports in its own contact order and the sweeps meet pairs in tree order; creation order is the same
    // whatever the memory layout, so every run tells the same pairs in the same order.
    std::stable_sort(batch.begin(), batch.end(), [](const Began& x, const Began& y) {
        if (x.finder != y.finder) return x.finder < y.finder;
        if (x.time != y.time) return x.time < y.time;
        if (x.orderA != y.orderA) return x.orderA < y.orderA;
        return x.orderB < y.orderB;
    });
    for (const Began& began : batch) Deliver(began);
    batch.clear();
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
