/*
 * Checks that a symmetric table of layer pairs decides which colliders touch and report, both when
 * set beforehand and when changed during simulation. The parameterized test fills the table,
 * builds two separate pairs on the chosen layers, and compares what the recorders heard and where
 * the crate ended up. The fixture tests then change an object's layer, or the table itself,
 * between steps.
 */
#include <gtest/gtest.h>

#include <utility>

#include "PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using engine::Physics2D;
using Names = std::vector<std::string>;

struct LayerCase {
    const char* label;
    int crateLayer;
    int groundLayer;
    std::vector<std::pair<int, int>> ignored;
    std::vector<std::pair<int, int>> allowedAgain;
    bool collides;
};

class LayerMatrix : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrix, DecidesWhichPairsTouchAndReport) {
    const LayerCase& c = GetParam();
    // Order matters: the ignored pairs are set first, so an entry in allowedAgain can undo one of
    // them. In the AllowedAgain case {5, 31} is ignored and {31, 5} then clears it, with the
    // numbers swapped.
    for (auto [a, b] : c.ignored) Physics2D::IgnoreLayerCollision(a, b, true);
    for (auto [a, b] : c.allowedAgain) Physics2D::IgnoreLayerCollision(a, b, false);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.crateLayer, c.groundLayer), !c.collides);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.groundLayer, c.crateLayer), !c.collides);

    // A dynamic body over a solid floor, and a kinematic trigger inside a kinematic body (found by our own scan).
    GameObject& ground = StaticBox("ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& crate = DynamicBox("crate", {0.0f, 2.0f});
    // At x = 20 this pair is well clear of the ground, which ends at x = 5, so neither pair can
    // disturb the other's log.
    GameObject& target = KinematicBox("target", {20.0f, 0.0f});
    GameObject& arrow = KinematicBox("arrow", {20.0f, 0.0f}, {0.5f, 0.2f}, /*trigger=*/true);
    // Layers are assigned before the first step, so no contact can form under the layers the
    // objects were created with.
    ground.layer(c.groundLayer);
    target.layer(c.groundLayer);
    crate.layer(c.crateLayer);
    arrow.layer(c.crateLayer);
    auto& crateLog = Recorder(crate);
    auto& arrowLog = Recorder(arrow);
    rt.StepFrames(90);

    // Exactly one entry is expected after 90 frames: a contact that lasts must not be logged
    // again.
    EXPECT_EQ(crateLog.collisions, c.collides ? Names{"ground"} : Names{});
    EXPECT_EQ(arrowLog.triggers, c.collides ? Names{"target"} : Names{});
    if (c.collides) {
        // Resting height is the ground's top at 0.5 plus half the crate's height, 0.5.
        EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
    } else {
        EXPECT_LT(crate.transform().position().y, -2.0f);
    }
}

// OtherPairsUntouched ignores 8-8, 9-9 and 0-9 but tests 8-9, so ignoring a layer with itself or
// with a third layer must not spread.
INSTANTIATE_TEST_SUITE_P(Cells, LayerMatrix,
                         ::testing::Values(LayerCase{"DefaultCollides", 0, 0, {}, {}, true},
                                           LayerCase{"IgnoredPair", 8, 0, {{0, 8}}, {}, false},
                                           LayerCase{"IgnoredEitherOrder", 0, 8, {{8, 0}}, {}, false},
                                           LayerCase{"SameLayerIgnored", 8, 8, {{8, 8}}, {}, false},
                                           LayerCase{"OtherPairsUntouched", 8, 9, {{8, 8}, {9, 9}, {0, 9}}, {}, true},
                                           LayerCase{"HighestLayer", 31, 5, {{5, 31}}, {}, false},
                                           LayerCase{"AllowedAgain", 31, 5, {{5, 31}}, {{31, 5}}, true}),
                         [](const auto& info) { return std::string(info.param.label); });

using LayerChangeTest = PhysicsTest;

TEST_F(LayerChangeTest, ChangingAnObjectsLayerAtRunTimeChangesWhatItTouches) {
    Physics2D::IgnoreLayerCollision(0, 8, true);
    GameObject& ground = StaticBox("ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& crate = DynamicBox("crate", {0.0f, 2.0f});
    rt.StepFrames(90);
    ASSERT_NEAR(crate.transform().position().y, 1.0f, 0.02f);  // resting on the ground
    crate.layer(8);
    rt.StepFrames(60);
    EXPECT_LT(crate.transform().position().y, -1.0f);

    // A weapon that starts on layer 0 and moves to layer 8 a moment after the throw, as thrown weapons do.
    Physics2D::IgnoreLayerCollision(0, 9, true);
    GameObject& shield = KinematicBox("shield", {20.0f, 0.0f});
    shield.layer(9);
    GameObject& arrow = KinematicBox("arrow", {20.0f, 0.0f}, {0.5f, 0.2f}, /*trigger=*/true);
    auto& log = Recorder(arrow);
    rt.StepFrames(5);
    EXPECT_TRUE(log.triggers.empty());
    // The two already overlap and nothing moves, so the report can come only from the layer
    // change: 0-9 is ignored, 8-9 is not.
    arrow.layer(8);
    rt.StepFrames(1);
    EXPECT_EQ(log.triggers, Names{"shield"});
    (void)ground;
}

TEST_F(LayerChangeTest, ChangingTheMatrixAtRunTimeAppliesToPairsAlreadyTouching) {
    StaticBox("ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& crate = DynamicBox("crate", {0.0f, 2.0f});
    rt.StepFrames(90);
    ASSERT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
    // Both objects are still on layer 0, so this must end a contact that already exists, not just
    // prevent new ones.
    Physics2D::IgnoreLayerCollision(0, 0, true);
    rt.StepFrames(60);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

}  // namespace
}  // namespace physics_test
