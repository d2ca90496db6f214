// The preview dots against the real flight of a thrown body: a unit mass launched by an impulse equal to the
// throw force, falling with gravity scale 3 (29.4 units/s²), as the player's projectiles are set up.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/aim/DrawTrajectoryPath.hpp"
#include "battle/aim/TrajectoryPath.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {
namespace {

// The angle is in degrees, counterclockwise from the +x axis, so −20 is a throw aimed below the
// horizontal.
struct Throw {
    float angleDegrees;
    float force;
};

class FlightTest : public ::testing::TestWithParam<Throw> {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Runtime runtime_;
};

TEST_P(FlightTest, FormulaFollowsTheThrownBodyWithinOnePercent) {
    const Throw shot = GetParam();
    const engine::Vector2 start{-6.2f, -3.1f};
    engine::GameObject& spear = engine::GameObject::Create("spear");
    spear.transform().position({start.x, start.y, 0.0f});
    auto& body = spear.AddComponent<engine::Rigidbody2D>();
    body.mass(1.0f);
    body.gravityScale(3.0f);
    const float radians = shot.angleDegrees * engine::kDeg2Rad;
    body.velocity({0.0f, 0.0f});
    // With a mass of 1 the impulse becomes the launch velocity unchanged: 30° at 20.4 gives about
    // (17.67, 10.2) units/s.
    body.AddForce(engine::Vector2{std::cos(radians), std::sin(radians)} * shot.force, engine::ForceMode2D::Impulse);

    TrajectoryPath path;
    // Frame 0 is left out because nothing has travelled yet and the tolerance below would be zero;
    // 45 frames cover 0.75 s of flight.
    for (int frame = 1; frame <= 45; ++frame) {
        runtime_.Step(kFrame);
        const float t = static_cast<float>(frame) * kFrame;
        const engine::Vector2 predicted = path.GetTrajectoryPos(start, shot.angleDegrees, shot.force, t);
        const engine::Vector3 actual = spear.transform().position();
        const float travelled = engine::Vector2::Distance(predicted, start);
        const float error = engine::Vector2::Distance(predicted, {actual.x, actual.y});
        // The tolerance grows with the straight-line distance from the start, so the first frames
        // are the strictest. The level throw at 5.88 has moved about 0.098 after one frame, which
        // allows an error of about 0.001. Its true drop is then 0.0041; a step that applied the
        // whole frame's gravity before moving would drop 0.0082 and fail.
        ASSERT_LE(error, 0.01f * travelled) << "frame " << frame << " at " << t << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Throws, FlightTest,
                         ::testing::Values(Throw{0.0f, 5.88f}, Throw{30.0f, 20.4f}, Throw{45.0f, 35.8f},
                                           Throw{70.0f, 12.0f}, Throw{-20.0f, 25.0f}));

TEST(TrajectoryPath, GivesTheParabolaAndKeepsTheLastResult) {
    TrajectoryPath path;
    const engine::Vector2 p = path.GetTrajectoryPos({1.0f, 2.0f}, 90.0f, 10.0f, 0.5f);
    // Straight up at 10 units/s for 0.5 s: 5 up, less 0.5 × 29.4 × 0.25 = 3.675.
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f + 5.0f - 3.675f, 1e-5f);
    // The returned point is also kept in _POS, where it can be read until the next call.
    EXPECT_EQ(path._POS, p);
}

TEST(DrawTrajectoryPath, PlacesEachDotATenthOfAStepIntoItsTwoHundredthsOfASecond) {
    engine::Runtime runtime;
    DrawTrajectoryPath dots;
    dots.objprefabBall = engine::Prefab("ball", [](engine::GameObject&) {});
    // The count has to be set before Init, which fills LIST_BALL with that many dots.
    dots.iTotalPoint = 5;
    dots.Init();
    ASSERT_EQ(dots.LIST_BALL.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dots.Ball(i)->position(), (engine::Vector3{1000.0f, 1000.0f, 0.0f}));

    const engine::Vector2 from{-6.2f, -3.1f};
    dots.Draw(from, 40.0f, 30.0f);
    TrajectoryPath reference;
    for (int i = 0; i < 5; ++i) {
        // The times run from 0.002 s for dot 0 to 0.082 s for dot 4, so even the first dot sits
        // slightly ahead of the throw point.
        const float t = (static_cast<float>(i) + 0.1f) * 0.02f;
        const engine::Vector2 expected = reference.GetTrajectoryPos(from, 40.0f, 30.0f, t);
        const engine::Vector3 at = dots.Ball(i)->position();
        EXPECT_FLOAT_EQ(at.x, expected.x) << "dot " << i;
        EXPECT_FLOAT_EQ(at.y, expected.y) << "dot " << i;
    }
    // The last dot shows the flight 0.082 s in.
    EXPECT_EQ(dots._vBallPos, reference.GetTrajectoryPos(from, 40.0f, 30.0f, (4.0f + 0.1f) * 0.02f));

    // Hiding moves the dots back to the parking position Init gave them; they stay in the list, so
    // Ball(i) remains usable.
    dots.HidePoint();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dots.Ball(i)->position(), (engine::Vector3{1000.0f, 1000.0f, 0.0f}));
}

}  // namespace
}  // namespace game
