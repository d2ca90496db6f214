// Throw plans checked against the aiming preview's flight: the planned path must cross the target, on the lower
// (faster) of its two arcs, and a target out of reach gets no plan.

#include <gtest/gtest.h>

#include "autoplay/ThrowSolver.hpp"
#include "battle/aim/TrajectoryPath.hpp"

namespace autoplay {
namespace {

constexpr float kMaxForce = 35.8f;

struct Shot {
    engine::Vector2 origin;
    engine::Vector2 target;
};

TEST(ThrowSolver, PlannedPathsCrossTheTargetOnTheLowerArc) {
    const Shot shots[] = {
        {{-6.3f, -2.9f}, {-4.0f, -3.2f}},  // a soldier at arm's length
        {{-6.3f, -2.9f}, {2.0f, -2.6f}},   // level ground, mid field
        {{-6.3f, -2.9f}, {10.5f, -3.0f}},  // the far edge
        {{-6.3f, -2.9f}, {5.0f, 3.5f}},    // high up, a fireball on its way
        {{-6.3f, -2.9f}, {-5.5f, -5.0f}},  // just below the hand
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(::testing::Message() << shot.target.x << "," << shot.target.y);
        const std::optional<ThrowPlan> plan = ThrowSolver::Solve(shot.origin, shot.target, kMaxForce);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->force, kMaxForce);
        game::TrajectoryPath path;
        const engine::Vector2 at =
            path.GetTrajectoryPos(shot.origin, plan->angleDegrees, plan->force, plan->flightSeconds);
        EXPECT_NEAR(at.x, shot.target.x, 1e-3f);
        EXPECT_NEAR(at.y, shot.target.y, 1e-3f);
        EXPECT_GT(plan->flightSeconds, 0.0f);
        // On the lower arc a steeper throw passes higher over the target.
        float seconds = 0.0f;
        EXPECT_GT(ThrowSolver::HeightAt(shot.origin, plan->angleDegrees + 1.0f, plan->force, shot.target.x, seconds),
                  shot.target.y);
    }
}

TEST(ThrowSolver, NoPlanForWhatCannotBeReached) {
    const engine::Vector2 origin{-6.3f, -2.9f};
    const Shot shots[] = {
        {origin, {-8.0f, -2.9f}},  // behind the thrower
        {origin, origin},          // the hand itself
        {origin, {40.0f, -2.9f}},  // past the farthest throw
        {origin, {-5.0f, 30.0f}},  // above the highest one
    };
    for (const Shot& shot : shots) {
        EXPECT_FALSE(ThrowSolver::Solve(shot.origin, shot.target, kMaxForce)) << shot.target.x << "," << shot.target.y;
    }
    EXPECT_FALSE(ThrowSolver::Solve(origin, {10.0f, -2.9f}, 5.88f)) << "a weak throw falls short";
}

}  // namespace
}  // namespace autoplay
