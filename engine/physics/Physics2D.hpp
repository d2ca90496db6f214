#pragma once
// Global physics settings and queries of the current runtime's physics world.

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {

class Collider2D;

/// Whether a query counts trigger colliders.
enum class QueryTriggers : std::int32_t {
    Include = 0,
    Ignore = 1,
};

class Physics2D {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    /// The longest ray cast; longer distances (and the default) are cut to it. World units.
    static constexpr float kMaxRayDistance = 10000.0f;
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

    // Queries of the scene as it is now (objects moved or enabled since the last step included), among the
    // simulated colliders on the layers of `layerMask` (bit n: layer n). A query neither touches nor wakes
    // anything; ignored pairs and the layer matrix do not apply to it.

    /// The nearest collider along the ray from `origin` in `direction` (any length but zero) within `distance`
    /// world units; a collider that contains the origin is met at distance 0 with the normal against the ray.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kMaxRayDistance,
                                std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
    /// Every collider along the ray, each once where the ray first meets it, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kMaxRayDistance,
                                                std::uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Include);
    /// The colliders overlapping a circle (world units), in the order their objects were created; polygons
    /// count with the 0.01 skin Box2D simulates them with. The single form returns the first, or nullptr.
    static Collider2D* OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Include);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers,
                                                     QueryTriggers triggers = QueryTriggers::Include);
    /// The same for a box of `size` (world units) around `center`, turned by `angleDegrees` counter-clockwise.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  std::uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Include);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask = kAllLayers,
                                                  QueryTriggers triggers = QueryTriggers::Include);
};

}  // namespace engine
