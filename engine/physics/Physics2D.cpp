/*
 * Static front for the physics queries and settings, which keeps no state and forwards each call
 * to a PhysicsWorld. Most calls go to the world of the current runtime; those that are given
 * colliders use the runtime of the first one. The single-result circle, box and ray queries run
 * the full query and take its first entry, so the order of that list decides what they return.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {
// Looked up again on each call, so nothing is held over when the current runtime changes.
PhysicsWorld& World() { return Runtime::Current().Module<PhysicsWorld>(); }
}  // namespace

Vector2 Physics2D::gravity() { return World().gravity(); }
void Physics2D::gravity(Vector2 value) { World().gravity(value); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().GetIgnoreLayerCollision(layerA, layerB);
}

void Physics2D::IgnoreCollision(Collider2D& colliderA, Collider2D& colliderB, bool ignore) {
    // The world comes from colliderA alone, so both colliders must belong to the same runtime.
    colliderA.gameObject().runtime().Module<PhysicsWorld>().IgnoreCollision(colliderA, colliderB, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& colliderA, const Collider2D& colliderB) {
    return colliderA.gameObject().runtime().Module<PhysicsWorld>().GetIgnoreCollision(colliderA, colliderB);
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint, std::uint32_t layerMask) {
    return World().OverlapPoint(worldPoint, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint, std::uint32_t layerMask) {
    return World().OverlapPointAll(worldPoint, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                                QueryTriggers triggers) {
    // RaycastAll sorts nearest first, so the front is the closest hit. This costs as much as
    // asking for all of them; a miss returns a default RaycastHit2D.
    const std::vector<RaycastHit2D> hits = World().RaycastAll(origin, direction, distance, layerMask, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    return World().RaycastAll(origin, direction, distance, layerMask, triggers);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask, QueryTriggers triggers) {
    // The first entry is the one whose object was created earliest, not the one closest to the
    // center.
    const std::vector<Collider2D*> all = World().OverlapCircleAll(center, radius, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask,
                                                     QueryTriggers triggers) {
    return World().OverlapCircleAll(center, radius, layerMask, triggers);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, std::uint32_t layerMask,
                                  QueryTriggers triggers) {
    // As with the circle, creation order decides which of several colliders is returned; the angle
    // is passed on in degrees.
    const std::vector<Collider2D*> all = World().OverlapBoxAll(center, size, angleDegrees, layerMask, triggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask, QueryTriggers triggers) {
    return World().OverlapBoxAll(center, size, angleDegrees, layerMask, triggers);
}

}  // namespace engine
