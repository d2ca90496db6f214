/*
 * Checks a curve between two points that is bent by a control point above the middle, and the
 * fields GetBezier leaves set from its last call.
 */
#include "battle/weapon/Bezier.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Bezier, StartsAndEndsOnItsPointsAndPassesUnderTheControlPoint) {
    Bezier curve;
    const engine::Vector2 from{-3.0f, -2.0f};
    const engine::Vector2 to{6.0f, -2.0f};
    // Over a distance of 9 with the archers' divisor 1.5 the control point lies 6 above the middle.
    const float high = 9.0f / 1.5f;
    EXPECT_EQ(curve.GetBezier(from, to, high, 0.0f), from);
    EXPECT_EQ(curve.vTemp, (engine::Vector2{1.5f, 4.0f}));
    EXPECT_EQ(curve.GetBezier(from, to, high, 1.0f), to);
    // The control point has half the weight here: y = 0.25 × -2 + 0.5 × 4 + 0.25 × -2 = 1.
    const engine::Vector2 middle = curve.GetBezier(from, to, high, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 1.5f);
    EXPECT_FLOAT_EQ(middle.y, -2.0f + high / 2.0f);
    EXPECT_FLOAT_EQ(curve._detal, 0.5f);
    EXPECT_EQ(curve.vBezier, middle);
}

TEST(Bezier, CarriesOnPastTheEndPoint) {
    Bezier curve;
    // The fraction is not clamped: with the control point at (5, 4), 1.2 gives (12, -1.92).
    const engine::Vector2 beyond = curve.GetBezier({0.0f, 0.0f}, {10.0f, 0.0f}, 4.0f, 1.2f);
    EXPECT_GT(beyond.x, 10.0f);
    EXPECT_LT(beyond.y, 0.0f);
}

}  // namespace
}  // namespace game
