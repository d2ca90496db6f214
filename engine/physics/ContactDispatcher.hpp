#pragma once
// Contact bookkeeping between Box2D and the behaviours (internal to the physics module).
//
// Box2D reports fixture contacts during its step; this class turns them into collider pairs, counts how many
// fixture contacts keep each pair touching (a capsule is three fixtures), queues the pairs that begin, and
// calls the behaviours after the step. Box2D never pairs two bodies that are both non-dynamic, so trigger
// overlaps among kinematic and static bodies are found here after each step with a broad-phase query and an
// exact overlap test; they share the same counts, so a body that turns dynamic while touching does not begin
// again.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collision2D.hpp"

class b2World;

namespace engine {

class Behaviour;
class Collider2D;

class ContactDispatcher final : public b2ContactFilter, public b2ContactListener {
  public:
    /// `layerMasks` is the world's layer collision matrix, read on every test.
    explicit ContactDispatcher(const std::array<std::uint32_t, 32>& layerMasks) : layerMasks_(layerMasks) {}

    // Box2D callbacks (during the step, and when fixtures or bodies are destroyed). They only record.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// Finds the trigger overlaps Box2D leaves out, among `colliders`, and begins or ends their pairs.
    void ScanNonDynamicTriggers(b2World& world, const std::vector<Collider2D*>& colliders);
    /// Calls the behaviours for every pair that began since the last call.
    void Dispatch();
    /// Drops every pair of a collider whose fixtures are gone.
    void Forget(const Collider2D& collider);

    std::size_t touchingPairCount() const { return touching_.size(); }

  private:
    struct Pair {
        const Collider2D* first;
        const Collider2D* second;
        bool operator==(const Pair&) const = default;
        bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
    };
    struct PairHash {
        std::size_t operator()(const Pair& p) const noexcept;
    };
    struct Began {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
        Vector2 velocityOfBRelativeToA;
        std::array<ContactPoint2D, Collision2D::kMaxContacts> points{};  // normals point from a to b
        int pointCount = 0;
    };

    static Pair MakePair(const Collider2D* a, const Collider2D* b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    bool LayersCollide(const Collider2D& a, const Collider2D& b) const;
    bool StillTriggerOverlap(const Pair& pair) const;
    /// Adds one touching fixture contact to the pair; true when that begins the pair.
    bool Touch(const Pair& pair);
    void Untouch(const Pair& pair);
    void Deliver(const Began& began);

    const std::array<std::uint32_t, 32>& layerMasks_;
    std::unordered_map<Pair, int, PairHash> touching_;
    std::vector<Pair> scanned_;  // pairs the last scan found touching, sorted
    std::vector<Pair> scanScratch_;
    std::vector<Began> began_;
    std::vector<Ref<Behaviour>> receivers_;  // scratch for Deliver
};

}  // namespace engine
