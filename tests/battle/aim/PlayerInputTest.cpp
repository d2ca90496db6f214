// The aiming input driven through real pointer events on a headless battlefield.

#include <gtest/gtest.h>

#include "battle/aim/TrajectoryPath.hpp"
#include "tests/battle/aim/AimFixture.hpp"

namespace game::testing {
namespace {

struct Drag {
    float length;
    float distance;
    float force;
};

class PowerTest : public AimFixture, public ::testing::WithParamInterface<Drag> {};

TEST_P(PowerTest, DragLengthSetsDistanceAndForce) {
    const Drag drag = GetParam();
    // Pressed well right of the player and dragged straight up, so the finger stays right of the player.
    const engine::Vector2 down{0.0f, -2.0f};
    Press(down);
    HoldAt({down.x, down.y + drag.length});
    // Screen pixels round the finger's position; a pixel is 24/1280 world units.
    EXPECT_NEAR(input_.fDistance, drag.distance, 3.5f * 0.02f + 1e-4f);
    EXPECT_NEAR(input_.GetShottingForece(), drag.force, 4.4f * 3.5f * 0.02f + 1e-3f);
    EXPECT_GE(input_.fDistance, 0.2f);
    EXPECT_LE(input_.fDistance, 7.0f);
    // A throw planned for this drag expects the force the release gives.
    EXPECT_NEAR(input_.ForceForDrag(drag.length), input_.GetShottingForece(), 4.4f * 3.5f * 0.02f + 1e-3f);
    EXPECT_NEAR(input_.ForceForDrag(drag.length), drag.force, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PowerTest,
                         ::testing::Values(Drag{1.0f, 3.5f, 20.4f}, Drag{3.0f, 7.0f, 35.8f}, Drag{0.0f, 0.2f, 5.88f},
                                           Drag{2.0f, 7.0f, 35.8f}));

TEST_F(AimFixture, ForceFormulaAtTheLimitsAndInBetween) {
    struct Case {
        float distance;
        float force;
    };
    for (const Case c :
         {Case{3.5f, 20.4f}, Case{7.0f, 35.8f}, Case{0.2f, 5.88f}, Case{0.01f, 5.88f}, Case{12.0f, 35.8f}}) {
        input_.fDistance = c.distance;
        EXPECT_NEAR(input_.GetShottingForece(), c.force, 1e-4f) << c.distance;
    }
}

TEST_F(AimFixture, FingerRightAndBelowGivesANegativeAngleAndDrawsTheDots) {
    Press({-3.0f, -3.0f});
    const engine::Vector2 finger{player_.position.x + 1.0f, player_.position.y - 1.0f};
    HoldAt(finger);
    EXPECT_NEAR(input_.fCurrentAngleOfShotting, -45.0f, 1.0f);
    const engine::Vector2 direction = input_.GetShottingDirection();
    EXPECT_NEAR(direction.magnitude(), 1.0f, 1e-5f);

    TrajectoryPath reference;
    const float force = input_.GetShottingForece();
    for (int i = 0; i < input_.m_DrawTrajectoryPath.iTotalPoint; ++i) {
        const float t = (static_cast<float>(i) + 0.1f) * 0.02f;
        const engine::Vector2 expected =
            reference.GetTrajectoryPos(player_.attackPoint, input_.fCurrentAngleOfShotting, force, t);
        EXPECT_NEAR(Dot(i).x, expected.x, 1e-4f);
        EXPECT_NEAR(Dot(i).y, expected.y, 1e-4f);
    }
}

TEST_F(AimFixture, FingerNotRightOfThePlayerLeavesAngleAndDotsAlone) {
    // x −6 lands on a whole screen pixel, so the finger can be exactly above the player.
    player_.position = {-6.0f, -3.66f};
    Press({-3.0f, 0.0f});
    // Exactly above the player: nothing is drawn and the distance is not limited.
    HoldAt({player_.position.x, 3.0f});
    EXPECT_EQ(Dot(0), (engine::Vector2{1000.0f, 1000.0f}));
    EXPECT_EQ(input_.fCurrentAngleOfShotting, 0.0f);
    EXPECT_GT(input_.fDistance, 7.0f);
}

TEST_F(AimFixture, PressFrameOnlyRecordsThePressPoint) {
    Press({2.0f, 1.0f});
    EXPECT_TRUE(input_.isTouching);
    EXPECT_NEAR(input_.vInputDown.x, 2.0f, 0.02f);
    EXPECT_NEAR(input_.vInputDown.y, 1.0f, 0.02f);
    EXPECT_EQ(input_.vInputUp, (engine::Vector2{}));
    EXPECT_EQ(Dot(0), (engine::Vector2{1000.0f, 1000.0f}));
}

TEST_F(AimFixture, ReleasePostsOneShotHidesTheDotsAndClearsTheFlag) {
    Press({0.0f, 0.0f});
    HoldAt({0.5f, 0.5f});
    HoldAt({1.0f, 1.0f});
    EXPECT_NEAR(input_.fTouchingTime, 2.0f * kFrame, 1e-5f);
    ASSERT_NE(Dot(0), (engine::Vector2{1000.0f, 1000.0f}));
    Release();
    EXPECT_EQ(host_->shots, 1);
    EXPECT_FALSE(input_.isTouching);
    EXPECT_FALSE(shotTouching_);
    EXPECT_EQ(input_.fTouchingTime, 0.0f);
    EXPECT_EQ(Dot(0), (engine::Vector2{1000.0f, 1000.0f}));
}

TEST_F(AimFixture, PressOffThePlayAreaNeverAimsNorShoots) {
    // A press the play area did not take (a popup was open): the controller's flag stays false.
    engine::Input::InjectDown(Screen({0.0f, 0.0f}));
    runtime_.Step(kFrame);
    HoldAt({1.0f, 1.0f});
    EXPECT_FALSE(input_.isTouching);
    EXPECT_EQ(input_.vInputUp, (engine::Vector2{}));
    Release();
    EXPECT_EQ(host_->shots, 0);
}

TEST_F(AimFixture, TapWithoutAHeldFrameShootsWithThePreviousAim) {
    Press({0.0f, 0.0f});
    HoldAt({1.0f, 1.5f});
    Release();
    const engine::Vector2 aimed = input_.vInputUp;
    const float distance = input_.fDistance;
    // Press and release arrive in the same frame's events: a press frame, then a release frame.
    Press({5.0f, -5.0f});
    Release();
    EXPECT_EQ(host_->shots, 2);
    EXPECT_EQ(input_.vInputUp, aimed);
    EXPECT_EQ(input_.fDistance, distance);
}

TEST_F(AimFixture, DeadPlayerDoesNothingAndTheDotsStay) {
    Press({0.0f, 0.0f});
    HoldAt({1.0f, 1.0f});
    const engine::Vector2 drawn = Dot(0);
    player_.dead = true;
    HoldAt({3.0f, 3.0f});
    Release();
    EXPECT_EQ(host_->shots, 0);
    EXPECT_TRUE(input_.isTouching);
    EXPECT_EQ(Dot(0), drawn);
}

TEST_F(AimFixture, PopupStopsAimingUntilAFifthOfASecondAfterItCloses) {
    TheEventManager::PostGameEvent_OnShowPopup();
    EXPECT_FALSE(input_.bAllowDraw);
    Press({0.0f, 0.0f});
    HoldAt({1.0f, 1.0f});
    EXPECT_FALSE(input_.isTouching);

    TheEventManager::PostGameEvent_OnHidePopup();
    runtime_.StepFrames(10);  // 0.167 s
    EXPECT_FALSE(input_.bAllowDraw);
    runtime_.StepFrames(3);  // 0.217 s
    EXPECT_TRUE(input_.bAllowDraw);
}

}  // namespace
}  // namespace game::testing
