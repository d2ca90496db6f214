// PhysicsWorld: queries of the scene as it is now (points, rays, circles, boxes).

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

// Answers point, ray, circle and box questions by letting Box2D's tree propose fixtures near the
// area and then testing each one exactly in a callback. Accepted queries first go through
// PrepareQuery, so the bodies match the transforms before Box2D is asked. The callbacks filter by
// layer mask and enabled body, and the ray, circle and box queries can also leave triggers out. A
// collider may own several fixtures, so results are cut down to one entry per collider and then
// ordered by distance, depth or object id rather than by tree order. Circle and box queries only
// build a shape and share OverlapShapeAll.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// A fixture a query may report: simulated, on a layer of the mask, and a trigger only when triggers count.
Collider2D* Eligible(b2Fixture* fixture, std::uint32_t layerMask, QueryTriggers triggers) {
    Collider2D* collider = ColliderOf(fixture);
    // Bit n of the mask stands for layer n: mask 5 (binary 101) lets layer 2 through, as 5 >> 2 is
    // 1, but not layer 1, as 5 >> 1 is 2 and its low bit is 0. The shift is only defined for
    // layers 0 to 31.
    if (!collider || !((layerMask >> static_cast<std::uint32_t>(collider->simulatedLayer())) & 1u)) return nullptr;
    if (triggers == QueryTriggers::Ignore && fixture->IsSensor()) return nullptr;
    return fixture->GetBody()->IsEnabled() ? collider : nullptr;
}

// Colliders on the same object compare equal here, so the callers use a stable sort to keep the
// order in which they were found.
bool CreatedBefore(const Collider2D* a, const Collider2D* b) { return a->gameObject().id() < b->gameObject().id(); }

}  // namespace

void PhysicsWorld::PrepareQuery() {
    // Queries see the scene as it is now, not as the last step left it.
    ResolvePending();
    // Runs after pending colliders are attached, because both this and the transform sync skip a
    // collider that has no body yet. The sync may destroy and rebuild fixtures, so all of it has
    // to finish before a Box2D query starts walking them.
    RefreshLayers();
    SyncFromTransforms();
}

// Takes no trigger setting, so triggers are reported like solid colliders.
std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 worldPoint, std::uint32_t layerMask) {
    PrepareQuery();

    struct Query final : b2QueryCallback {
        b2Vec2 point;
        std::uint32_t mask = 0;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
            if (!collider || !((mask >> static_cast<std::uint32_t>(collider->simulatedLayer())) & 1u)) return true;
            // The tree's boxes are larger than the shapes, so a reported fixture is only a
            // candidate until TestPoint confirms it. Returning true keeps the query going.
            if (!fixture->GetBody()->IsEnabled() || !fixture->TestPoint(point)) return true;
            if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
            return true;
        }
    } query;
    query.point = {worldPoint.x, worldPoint.y};
    query.mask = layerMask;
    b2AABB box;
    box.lowerBound = query.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = query.point + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&query, box);

    // Nearest the camera first (lowest z), then the most recently created object, which is drawn last.
    std::vector<std::pair<float, Collider2D*>> ranked;
    ranked.reserve(query.found.size());
    // The depth is read once per collider here, not again in every comparison of the sort.
    for (Collider2D* collider : query.found) ranked.emplace_back(collider->transform().position().z, collider);
    std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) {
        // Objects with (z, id) of (0, 7), (-1, 5) and (0, 9) come out as 5, 9, 7.
        if (x.first != y.first) return x.first < y.first;
        return x.second->gameObject().id() > y.second->gameObject().id();
    });
    std::vector<Collider2D*> out;
    out.reserve(ranked.size());
    for (const auto& entry : ranked) out.push_back(entry.second);
    return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 worldPoint, std::uint32_t layerMask) {
    // The full list is needed even for one result, since which collider is in front is known only
    // after sorting.
    const std::vector<Collider2D*> all = OverlapPointAll(worldPoint, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit2D> hits;
    const float length = direction.magnitude();
    // The comparisons are negated so that NaN fails them too. An infinite distance is allowed and
    // is cut to the maximum reach below.
    if (!(length > 0.0f) || !std::isfinite(length) || !(distance >= 0.0f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y)) {
        return hits;
    }
    PrepareQuery();
    // With a unit direction, distances are in world units however long the argument was: (3, 4)
    // has length 5 and becomes (0.6, 0.8).
    const Vector2 unit = direction * (1.0f / length);
    const float reach = std::min(distance, Physics2D::kMaxRayDistance);

    // Colliders that contain the origin are met at once; Box2D's ray cast only sees shapes it enters.
    struct Inside final : b2QueryCallback {
        b2Vec2 point;
        std::uint32_t mask = 0;
        QueryTriggers triggers{};
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* collider = Eligible(fixture, mask, triggers);
            // A collider may be added once per fixture here; the pass at the end removes the
            // repeats.
            if (collider && fixture->TestPoint(point)) found.push_back(collider);
            return true;
        }
    } inside;
    inside.point = {origin.x, origin.y};
    inside.mask = layerMask;
    inside.triggers = triggers;
    b2AABB box;
    box.lowerBound = inside.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = inside.point + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&inside, box);
    for (Collider2D* collider : inside.found) {
        // There is no surface point to report, so the hit sits at the origin with distance 0 and a
        // normal pointing back along the ray.
        hits.push_back({collider, origin, unit * -1.0f, 0.0f, 0.0f});
    }

    struct Along final : b2RayCastCallback {
        std::uint32_t mask = 0;
        QueryTriggers triggers{};
        float reach = 0.0f;
        std::vector<RaycastHit2D>* hits = nullptr;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            if (Collider2D* collider = Eligible(fixture, mask, triggers)) {
                // Box2D's fraction runs over the clipped reach: 0.25 of a reach of 20 is a
                // distance of 5.
                hits->push_back({collider, {point.x, point.y}, {normal.x, normal.y}, fraction * reach, fraction});
            }
            return 1.0f;  // go on to the end: every collider is wanted, not only the nearest
        }
    } along;
    along.mask = layerMask;
    along.triggers = triggers;
    along.reach = reach;
    along.hits = &hits;
    // Box2D needs a ray with length, so a reach of 0 yields only the colliders around the origin.
    if (reach > 0.0f) {
        const b2Vec2 from{origin.x, origin.y};
        world_->RayCast(&along, from, from + reach * b2Vec2(unit.x, unit.y));
    }

    // Nearest first (of equal distance, the object made first); each collider once, where the ray first met it.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return CreatedBefore(a.collider, b.collider);
    });
    std::vector<const Collider2D*> seen;
    // Relies on the sort above: the first hit kept for a collider is its nearest. Hits on A at 2,
    // B at 3 and A at 5 leave A at 2 and B at 3. The list is captured by reference so that copies
    // of the predicate share it.
    std::erase_if(hits, [&seen](const RaycastHit2D& hit) {
        if (std::find(seen.begin(), seen.end(), hit.collider) != seen.end()) return true;
        seen.push_back(hit.collider);
        return false;
    });
    return hits;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask,
                                                        QueryTriggers triggers) {
    // A radius of 0 is valid and asks about a single point; negative, NaN or infinite input gives
    // an empty result.
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) return {};
    b2CircleShape circle;
    circle.m_p = {center.x, center.y};
    circle.m_radius = radius;
    return OverlapShapeAll(circle, layerMask, triggers);
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                     std::uint32_t layerMask, QueryTriggers triggers) {
    if (!(size.x >= 0.0f) || !(size.y >= 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
        !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(angleDegrees)) {
        return {};
    }
    // Box2D rounds every polygon by its skin; the query box is taken in by as much so that it is the box asked
    // for (its corners rounded by the skin), and only the colliders' own skins count.
    const auto inner = [](float half) { return std::max(half - b2_polygonRadius, 0.25f * b2_linearSlop); };
    b2PolygonShape box;
    // If the skin is 0.01, a width of 2 becomes a half extent of 1 - 0.01 = 0.99. A width of 0
    // would go negative, so the lower bound keeps a thin but valid polygon.
    box.SetAsBox(inner(0.5f * size.x), inner(0.5f * size.y), {center.x, center.y}, angleDegrees * kDeg2Rad);
    return OverlapShapeAll(box, layerMask, triggers);
}

// The shape must already be in world coordinates and have a single child, because it is tested
// with an identity transform and child index 0.
std::vector<Collider2D*> PhysicsWorld::OverlapShapeAll(const b2Shape& shape, std::uint32_t layerMask,
                                                       QueryTriggers triggers) {
    PrepareQuery();
    struct Query final : b2QueryCallback {
        const b2Shape* shape = nullptr;
        std::uint32_t mask = 0;
        QueryTriggers triggers{};
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* collider = Eligible(fixture, mask, triggers);
            // Checking for a known collider first spares the costlier overlap test for its
            // remaining fixtures.
            if (!collider || std::find(found.begin(), found.end(), collider) != found.end()) return true;
            const b2Shape* other = fixture->GetShape();
            const b2Transform& xf = fixture->GetBody()->GetTransform();
            for (int child = 0; child < other->GetChildCount(); ++child) {
                if (b2TestOverlap(shape, 0, other, child, b2Transform(b2Vec2_zero, b2Rot(0.0f)), xf)) {
                    found.push_back(collider);
                    break;
                }
            }
            return true;
        }
    } query;
    query.shape = &shape;
    query.mask = layerMask;
    query.triggers = triggers;
    b2AABB box;
    shape.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0.0f)), 0);
    world_->QueryAABB(&query, box);
    // Oldest object first, so the result does not hang on the order in which the tree reports
    // fixtures of different objects.
    std::stable_sort(query.found.begin(), query.found.end(), CreatedBefore);
    return query.found;
}

}  // namespace engine
