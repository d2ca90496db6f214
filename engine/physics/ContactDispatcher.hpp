#pragma once
// Contact bookkeeping between Box2D and the behaviours (internal to the physics module).
//
// Box2D reports fixture contacts during its step; this class turns them into collider pairs, counts how many
// fixture contacts keep each pair touching (a capsule is three fixtures), queues the pairs that begin, and
// calls the behaviours after the step. Box2D never pairs two bodies that are both non-dynamic, so trigger
// overlaps among kinematic and static bodies are found here after each step by box tests among them, layer by layer,
// and an exact overlap test; they share the same counts, so a body that turns dynamic while touching does not begin
// again. Box2D also only looks at where a trigger is after a step, so a fast continuous body (a projectile)
// could cross a thin trigger zone between two steps unseen; those bodies are swept from their pose before the
// step to their pose after it, and every trigger zone met and already left on the way is reported then.
//
// Delivery order never depends on where objects sit in memory: each pair is told earlier-made collider first
// (by object creation order, then by collider creation order), and the pairs of one step are told in that
// order too, after the contacts Box2D found, then the sweeps' passes (earliest first), then the scan's pairs.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collision2D.hpp"

class b2Body;
class b2Fixture;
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

    /// Before a step: `body` (continuous, not static) is to be swept from `fromPosition` (its origin, world units)
    /// and `fromAngle` (radians, whole turns kept) to wherever the step leaves it.
    void AddBulletPath(b2Body* body, b2Vec2 fromPosition, float fromAngle);
    /// After the step: begins the trigger pairs each bullet met on its way and no longer overlaps, earliest
    /// first; pairs that still overlap are left to Box2D and the scan, which find them as usual.
    void SweepBullets(b2World& world);
    /// Finds the trigger overlaps Box2D leaves out, among `colliders`, and begins or ends their pairs.
    void ScanNonDynamicTriggers(const std::vector<Collider2D*>& colliders);
    /// The scan's candidates (which fixtures, their bodies' types and enabled flags, layers, trigger flags, the
    /// colliders' order) may have changed: the next scan collects them again instead of only reading their boxes.
    /// The world calls it on every such change; a change it misses leaves the scan on stale fixtures.
    void ScanCandidatesChanged() { scanCandidatesStale_ = true; }
    /// Calls the behaviours for every pair that began since the last call.
    void Dispatch();
    /// Drops every pair of a collider whose fixtures are gone.
    void Forget(const Collider2D& collider);

    /// Two colliders that must never touch, whatever their layers; true when that changed the list. Pairs
    /// touching now end once Box2D refilters them (the caller refilters) or at the next scan.
    bool IgnorePair(const Collider2D& a, const Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    /// Drops the ignored pairs of a collider that is being destroyed.
    void ForgetIgnoredPairs(const Collider2D& collider);
    std::size_t ignoredPairCount() const { return ignored_.size(); }

    std::size_t touchingPairCount() const { return touching_.size(); }

  private:
    /// Where a collider stands in creation order: its object's id, then its own serial.
    using CreationOrder = std::pair<std::uint64_t, std::uint64_t>;
    static CreationOrder OrderOf(const Collider2D& collider);
    static bool CreatedBefore(const Collider2D& a, const Collider2D& b) { return OrderOf(a) < OrderOf(b); }

    struct Pair {
        const Collider2D* first;  // made before second
        const Collider2D* second;
        bool operator==(const Pair&) const = default;
        /// Creation order of first, then of second; the colliders must be alive.
        bool operator<(const Pair& o) const;
    };
    struct PairHash {
        std::size_t operator()(const Pair& p) const noexcept;
    };
    struct BulletPath {
        b2Body* body;
        b2Sweep sweep;  // from the pose before the step to the pose after it
    };
    /// A non-dynamic fixture the trigger scan may pair, with its broad-phase box as the step left it.
    struct ScanFixture {
        Collider2D* collider;
        b2Fixture* fixture;
        b2Body* body;
        b2AABB aabb;
        bool trigger;
        bool isStatic;
    };
    /// One fixture of a layer's list in the order along x: its box's left edge (a NaN edge sorts last) and its
    /// place in the list, which stays in collection order.
    struct ScanKey {
        float start;
        std::uint32_t index;
    };
    struct ScanLayerList {
        std::vector<ScanFixture> fixtures;
        std::vector<ScanKey> alongX;
    };
    struct Pass {
        float time;  // fraction of the step at which the shapes first met
        Collider2D* bullet;
        Collider2D* other;
    };
    /// Who found a pair; the pairs of one step are told in this order.
    enum class Finder { Box2d, Sweep, Scan };
    struct Began {
        Ref<Collider2D> a;  // made before b
        Ref<Collider2D> b;
        CreationOrder orderA;
        CreationOrder orderB;
        Finder finder = Finder::Box2d;
        float time = 0.0f;  // for sweeps: fraction of the step at which the pair met
        bool trigger = false;
        Vector2 velocityOfBRelativeToA;
        std::array<ContactPoint2D, Collision2D::kMaxContacts> points{};  // normals point from a to b
        int pointCount = 0;
    };

    static Pair MakePair(const Collider2D* a, const Collider2D* b) {
        return CreatedBefore(*a, *b) ? Pair{a, b} : Pair{b, a};
    }
    /// Puts the earlier-made collider on side a, turning the relative velocity and normals to match, and
    /// records both creation orders.
    static void PutEarlierFirst(Began& began);
    /// The layer matrix lets the two touch and they are not an ignored pair.
    bool MayTouch(const Collider2D& a, const Collider2D& b) const;
    bool StillTriggerOverlap(const Pair& pair) const;
    /// Sorts the enabled non-dynamic fixtures of `colliders` by layer for the scan, each layer along x, and
    /// counts the triggers.
    void CollectNonDynamicFixtures(const std::vector<Collider2D*>& colliders);
    /// The same lists when the candidates are unchanged: only their boxes are read again, and sorted.
    void RefreshNonDynamicFixtures();
    /// Tests every pair of fixtures within one layer whose boxes overlap along x.
    void ScanLayer(const ScanLayerList& layer);
    /// Tests every pair of one fixture of `first` and one of `second` whose boxes overlap along x.
    void ScanLayerPair(const ScanLayerList& first, const ScanLayerList& second);
    /// Adds the pair of two scanned fixtures to the scan's finds when they may touch and overlap.
    void ScanFixturePair(const ScanFixture& a, const ScanFixture& b);
    /// Where `body` went during the step: its own path when it is a bullet, otherwise standing where it is now.
    b2Sweep SweepOf(const b2Body& body) const;
    /// Appends every trigger pair that one fixture of a bullet meets along its path.
    void SweepFixture(b2World& world, const BulletPath& path, b2Fixture& fixture);
    /// Adds one touching fixture contact to the pair; true when that begins the pair.
    bool Touch(const Pair& pair);
    void Untouch(const Pair& pair);
    void Deliver(const Began& began);

    const std::array<std::uint32_t, 32>& layerMasks_;
    std::unordered_map<Pair, int, PairHash> touching_;
    std::unordered_set<Pair, PairHash> ignored_;  // the colliders are alive: each forgets its pairs as it goes
    std::vector<Pair> scanned_;                   // pairs the last scan found touching, sorted
    std::vector<Pair> scanScratch_;
    std::array<ScanLayerList, 32> scanLayers_;  // scan scratch: non-dynamic fixtures by layer
    std::array<int, 32> scanLayerTriggers_{};   // scan scratch: how many trigger colliders each layer has
    std::uint32_t scanLayersInUse_ = 0;         // bit l: scanLayers_[l] holds fixtures
    bool scanCandidatesStale_ = true;
    std::vector<Began> began_;
    std::vector<Began> dispatching_;  // the batch Dispatch is telling; empty between calls
    std::vector<BulletPath> bulletPaths_;
    std::vector<Pass> passes_;               // scratch for SweepBullets
    std::vector<Ref<Behaviour>> receivers_;  // scratch for Deliver
};

}  // namespace engine
