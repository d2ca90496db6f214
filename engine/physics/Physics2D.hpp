#pragma once
// Global physics settings and queries of the current runtime's physics world.

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t LayerBit(int layer) { return 1u << static_cast<std::uint32_t>(layer & 31); }

    /// World units per second squared; (0, −9.8) unless changed.
    static Vector2 gravity();
    static void gravity(Vector2 value);

    /// The layer collision matrix (layers 0..31; both orders of a pair are one cell). Pairs that ignore each other
    /// neither touch nor report contacts of either kind. Every pair collides by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Two colliders that neither touch nor report contacts of either kind while ignored, whatever their layers
    /// (a thrower and its own projectile just after the throw). Touching pairs end at the next step; false lets
    /// them meet again. Kept while the colliders are disabled; forgotten when either is destroyed.
    static void IgnoreCollision(Collider2D& colliderA, Collider2D& colliderB, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& colliderA, const Collider2D& colliderB);

    /// The topmost collider (lowest world z; of equal z, the most recently created object) whose simulated shape
    /// contains the point, among objects on the layers of `layerMask`; triggers count. nullptr when none.
    static Collider2D* OverlapPoint(Vector2 worldPoint, std::uint32_t layerMask = kAllLayers);
    /// All of them, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, std::uint32_t layerMask = kAllLayers);
};

}  // namespace engine
