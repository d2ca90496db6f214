#include "autoplay/ThrowSolver.hpp"

#include "battle/aim/TrajectoryPath.hpp"

namespace autoplay {

namespace {

constexpr int kSearchSteps = 40;
constexpr int kBisections = 24;

}  // namespace

float ThrowSolver::HeightAt(engine::Vector2 origin, float angleDegrees, float force, float x, float& seconds) {
    game::TrajectoryPath path;
    // The path's speed along x is what it covers in one second.
    const float speedX = path.GetTrajectoryPos(origin, angleDegrees, force, 1.0f).x - origin.x;
    seconds = speedX > 0.0f ? (x - origin.x) / speedX : 0.0f;
    return path.GetTrajectoryPos(origin, angleDegrees, force, seconds).y;
}

std::optional<ThrowPlan> ThrowSolver::Solve(engine::Vector2 origin, engine::Vector2 target, float force) {
    if (target.x <= origin.x || force <= 0.0f) return std::nullopt;
    float seconds = 0.0f;
    // The height at the target's x rises with the angle up to the highest arc, then falls: find that top first.
    float top = kLowestAngle;
    float topHeight = HeightAt(origin, top, force, target.x, seconds);
    for (int i = 1; i <= kSearchSteps; ++i) {
        const float angle = kLowestAngle + (kHighestAngle - kLowestAngle) * static_cast<float>(i) / kSearchSteps;
        const float height = HeightAt(origin, angle, force, target.x, seconds);
        if (height < topHeight) break;
        top = angle;
        topHeight = height;
    }
    if (topHeight < target.y) return std::nullopt;
    float low = kLowestAngle;
    if (HeightAt(origin, low, force, target.x, seconds) > target.y) return std::nullopt;
    float high = top;
    for (int i = 0; i < kBisections; ++i) {
        const float middle = 0.5f * (low + high);
        (HeightAt(origin, middle, force, target.x, seconds) < target.y ? low : high) = middle;
    }
    ThrowPlan plan;
    plan.angleDegrees = 0.5f * (low + high);
    plan.force = force;
    HeightAt(origin, plan.angleDegrees, force, target.x, plan.flightSeconds);
    return plan;
}

}  // namespace autoplay
