#pragma once
// Plans a throw that passes through a point, with the aiming preview's own flight (TrajectoryPath): the fastest
// flight is the strongest throw on the lower of its two arcs, so the force is the largest the drag can give and
// the angle is searched on the lower arc.

#include <optional>

#include "engine/core/Math.hpp"

namespace autoplay {

struct ThrowPlan {
    /// Degrees from +x, negative below the thrower, as the aiming input measures them.
    float angleDegrees = 0.0f;
    float force = 0.0f;
    /// Seconds from leaving the hand to reaching the target's x.
    float flightSeconds = 0.0f;
};

class ThrowSolver {
  public:
    /// Lowest and highest angle a plan may have, degrees; the finger must stay right of the player.
    static constexpr float kLowestAngle = -75.0f;
    static constexpr float kHighestAngle = 80.0f;

    /// The throw with `force` from `origin` whose path crosses `target`'s x at `target`'s height, on the lower
    /// arc; nothing when the target is not right of the origin or out of reach at that force.
    static std::optional<ThrowPlan> Solve(engine::Vector2 origin, engine::Vector2 target, float force);

    /// Height of the path at `x` for a throw from `origin`; also the seconds it takes to get there.
    static float HeightAt(engine::Vector2 origin, float angleDegrees, float force, float x, float& seconds);
};

}  // namespace autoplay
