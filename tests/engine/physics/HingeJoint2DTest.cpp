#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/HingeJoint2D.hpp"

namespace physics_test {
namespace {

using engine::HingeJoint2D;
using engine::JointAngleLimits2D;

class HingeTest : public PhysicsTest {
  protected:
    // A fixed upper part and a dynamic lower part hanging below it, not yet joined.
    void SetUp() override {
        upper = &KinematicBox("upper", {0.0f, 5.0f}, {1.0f, 1.0f});
        lower = &DynamicBox("lower", {0.0f, 4.0f}, {0.3f, 1.0f});
        hinge = &lower->AddComponent<HingeJoint2D>();
        hinge->anchor({0.0f, 0.5f});  // the top of the lower part, the bottom of the upper one
        hinge->connectedBody(&Body(*upper));
        hinge->enabled(false);
    }
    float AnchorGap() const {
        const Vector3 a = lower->transform().TransformPoint(Vector3{hinge->anchor()});
        const Vector3 b = upper->transform().TransformPoint(Vector3{hinge->connectedAnchor()});
        return Vector2::Distance(a.xy(), b.xy());
    }
    GameObject* upper = nullptr;
    GameObject* lower = nullptr;
    HingeJoint2D* hinge = nullptr;
};

TEST_F(HingeTest, EnabledAtRunTimeHoldsTheBodiesTogetherAndDisabledLetsThemPart) {
    EXPECT_FALSE(hinge->connected());
    EXPECT_EQ(world.jointCount(), 0);
    hinge->enabled(true);
    EXPECT_TRUE(hinge->connected());
    EXPECT_EQ(world.jointCount(), 1);
    Body(*lower).velocity({4.0f, 0.0f});  // swing it
    float worstGap = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        rt.StepFrames(1);
        worstGap = std::max(worstGap, AnchorGap());
    }
    EXPECT_LT(worstGap, 0.02f);
    EXPECT_GT(std::fabs(hinge->jointAngle()), 1.0f);  // it did swing

    hinge->enabled(false);
    EXPECT_EQ(world.jointCount(), 0);
    rt.StepFrames(60);
    EXPECT_GT(AnchorGap(), 1.0f);
}

struct LimitCase {
    bool useLimits;
    float min;
    float max;
    float lowestAtLeast;  // degrees the arm may swing down to
    float lowestAtMost;   // and must reach
};

class HingeLimits : public HingeTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimits, HoldTheAngle) {
    const LimitCase c = GetParam();
    // A horizontal arm pinned at its left end: gravity swings it down (clockwise, negative angles).
    MoveTo(*lower, {1.0f, 5.0f});
    lower->GetComponent<engine::BoxCollider2D>()->size({2.0f, 0.2f});
    hinge->anchor({-1.0f, 0.0f});
    hinge->useLimits(c.useLimits);
    hinge->limits({c.min, c.max});
    MoveTo(*upper, {-0.6f, 5.0f});
    upper->GetComponent<engine::BoxCollider2D>()->size({0.5f, 0.5f});
    rt.StepFrames(1);
    hinge->enabled(true);
    float lowest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        rt.StepFrames(1);
        lowest = std::min(lowest, hinge->jointAngle());
    }
    EXPECT_GE(lowest, c.lowestAtLeast);
    EXPECT_LE(lowest, c.lowestAtMost);
    EXPECT_NEAR(Body(*lower).rotation(), hinge->jointAngle(), 0.5f);  // the upper part does not turn
}

INSTANTIATE_TEST_SUITE_P(Limits, HingeLimits,
                         ::testing::Values(LimitCase{true, -30.0f, 30.0f, -32.0f, -28.0f},
                                           LimitCase{true, 10.0f, -60.0f, -62.0f, -58.0f},  // given swapped
                                           LimitCase{false, 0.0f, 0.0f, -200.0f, -80.0f}));

TEST_F(HingeTest, PinnedToTheWorldWithoutAConnectedBody) {
    hinge->connectedBody(nullptr);
    hinge->enabled(true);
    EXPECT_EQ(hinge->connectedAnchor(), (Vector2{0.0f, 4.5f}));  // worked out in world units
    Body(*lower).velocity({3.0f, 0.0f});
    rt.StepFrames(90);
    const Vector3 a = lower->transform().TransformPoint(Vector3{hinge->anchor()});
    EXPECT_LT(Vector2::Distance(a.xy(), {0.0f, 4.5f}), 0.02f);
}

TEST_F(HingeTest, DestroyingTheConnectedBodyRemovesTheJoint) {
    hinge->enabled(true);
    ASSERT_EQ(world.jointCount(), 1);
    engine::Destroy(upper);
    rt.StepFrames(1);
    EXPECT_EQ(world.jointCount(), 0);
    EXPECT_FALSE(hinge->connected());
    rt.StepFrames(30);  // the lower part falls on its own, nothing dangles (ASan build)
    EXPECT_LT(lower->transform().position().y, 3.5f);
}

TEST_F(HingeTest, DisabledBodyTakesItsJointAlongAndBringsItBack) {
    hinge->enabled(true);
    Body(*upper).enabled(false);
    EXPECT_FALSE(hinge->connected());
    Body(*upper).enabled(true);
    rt.StepFrames(1);
    EXPECT_TRUE(hinge->connected());
    rt.StepFrames(60);
    EXPECT_LT(AnchorGap(), 0.02f);
}

// A figure posed by its animation (kinematic parts, joints off) that is released when it dies.
TEST_F(HingeTest, RagdollReleasedFromAnAnimatedPoseKeepsThePoseAndFallsInOnePiece) {
    engine::Destroy(upper);
    engine::Destroy(lower);
    rt.StepFrames(1);
    StaticBox("ground", {0.0f, -3.0f}, {20.0f, 1.0f});

    GameObject& root = GameObject::Create("figure");
    root.transform().position(Vector3{0.0f, 1.0f, 0.0f});
    GameObject& torso = KinematicBox("torso", {0.0f, 0.0f}, {0.6f, 1.2f});
    torso.transform().SetParent(&root.transform(), false);
    GameObject& arm = KinematicBox("arm", {0.0f, 0.0f}, {0.2f, 0.8f});
    arm.transform().SetParent(&torso.transform(), false);
    arm.transform().localPosition(Vector3{0.4f, 0.2f, 0.0f});
    auto& shoulder = arm.AddComponent<HingeJoint2D>();
    shoulder.anchor({0.0f, 0.4f});
    shoulder.connectedBody(&Body(torso));
    shoulder.useLimits(true);
    shoulder.limits({-45.0f, 45.0f});
    shoulder.enabled(false);

    // The animation turns the arm and walks the figure along.
    for (int frame = 0; frame < 10; ++frame) {
        arm.transform().localEulerAngles(Vector3{0.0f, 0.0f, 3.0f * frame});
        root.transform().Translate(Vector3{0.1f, 0.0f, 0.0f});
        rt.StepFrames(1);
    }
    EXPECT_NEAR(Body(arm).rotation(), 27.0f, 1e-3f);
    EXPECT_NEAR(Body(torso).position().x, 1.0f, 1e-4f);

    Body(torso).bodyType(RigidbodyType2D::Dynamic);
    Body(arm).bodyType(RigidbodyType2D::Dynamic);
    shoulder.enabled(true);
    EXPECT_NEAR(shoulder.jointAngle(), 0.0f, 1e-3f);  // the pose at release is the joint's rest
    float worstGap = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        rt.StepFrames(1);
        const Vector3 a = arm.transform().TransformPoint(Vector3{shoulder.anchor()});
        const Vector3 b = torso.transform().TransformPoint(Vector3{shoulder.connectedAnchor()});
        worstGap = std::max(worstGap, Vector2::Distance(a.xy(), b.xy()));
        EXPECT_GE(shoulder.jointAngle(), -47.0f);
        EXPECT_LE(shoulder.jointAngle(), 47.0f);
    }
    EXPECT_LT(worstGap, 0.1f);  // a joint gives a few centimetres when the figure hits the ground
    EXPECT_LT(torso.transform().position().y, -1.5f);  // lying on the ground (top at −2.5)
    EXPECT_GT(torso.transform().position().y, -2.5f);
}

}  // namespace
}  // namespace physics_test
