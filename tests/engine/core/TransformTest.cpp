/*
 * Builds small object hierarchies and checks how local and world position, rotation and scale
 * convert into each other, and what reparenting keeps or changes. Other tests cover sibling order,
 * path lookup, refused parent cycles and the active state inherited from a parent. The last two
 * need no Runtime: they check Euler and quaternion conversion, angle helpers and hex colour
 * parsing.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares per component with a tolerance, since rotations bring in sines and cosines that seldom
// land on exact floats.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
  protected:
    // No test body steps or names it; it is there so that a Runtime is alive while objects are
    // created.
    engine::Runtime rt;
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c");
    parent.transform().localPosition({2, 1, 0});
    parent.transform().localEulerAngles({0, 0, 90});
    parent.transform().localScale({2, 2, 1});
    child.transform().SetParent(&parent.transform(), false);
    child.transform().localPosition({1, 0, 0});
    child.transform().localEulerAngles({0, 0, 30});
    // The parent's scale applies first, then its rotation, then its position: (1,0) becomes (2,0),
    // turns 90 degrees to (0,2), and moves by (2,1) to (2,3).
    ExpectNear(child.transform().position(), {2, 3, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 120.0f, 1e-3f);
    ExpectNear(child.transform().lossyScale(), {2, 2, 1});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {1, 0, 0});
    ExpectNear(child.transform().right(), {-0.5f, 0.8660254f, 0});

    // Setting a world position runs the chain backwards: the origin less (2,1) is (-2,-1), turned
    // by -90 degrees it is (-1,2), and halved it is (-0.5,1).
    child.transform().position({0, 0, 0});
    ExpectNear(child.transform().localPosition(), {-0.5f, 1, 0});
    ExpectNear(child.transform().position(), {0, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOnlyWhenAsked) {
    struct Case {
        bool worldPositionStays;
        Vector3 expectedWorld;
    };
    // When the world pose stays, the child remains at (3,0,0) and its local position has to absorb
    // the parent's offset. Otherwise the local (3,0,0) is kept and added to (5,5,0).
    for (const Case c : {Case{true, {3, 0, 0}}, Case{false, {8, 5, 0}}}) {
        auto& parent = GameObject::Create("p");
        parent.transform().localPosition({5, 5, 0});
        auto& child = GameObject::Create("c");
        child.transform().localPosition({3, 0, 0});
        child.transform().SetParent(&parent.transform(), c.worldPositionStays);
        ExpectNear(child.transform().position(), c.expectedWorld);
        EXPECT_EQ(child.transform().parent(), &parent.transform());
    }
}

TEST_F(TransformTest, UnparentingKeepsWorldScaleAndRotation) {
    auto& parent = GameObject::Create("p");
    parent.transform().localScale({2, 3, 1});
    parent.transform().localEulerAngles({0, 0, 45});
    auto& child = GameObject::Create("c");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().localEulerAngles({0, 0, 10});
    // With no parent left, the inherited values must move into the local ones: the rotation
    // becomes 45 + 10 = 55 degrees and the scale is the per-component product (2,3,1).
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().localScale(), {2, 3, 1});
    EXPECT_NEAR(child.transform().localEulerAngles().z, 55.0f, 1e-3f);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    b.transform().SetParent(&a.transform());
    // Accepting this would close a loop between a and b, and a walk up the parents would never
    // end. The call leaves a without a parent, and parenting to itself is refused likewise.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    a.transform().SetParent(&a.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderFindAndGetChild) {
    auto& root = GameObject::Create("root");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(&GameObject::Create(n));
        kids.back()->transform().SetParent(&root.transform());
    }
    auto& deep = GameObject::Create("deep");
    deep.transform().SetParent(&kids[1]->transform());
    // The children now run b, c, a, while kids keeps creation order, so kids[2] is still c when it
    // is moved to the front below.
    kids[0]->transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0)->gameObject().name(), "b");
    EXPECT_EQ(root.transform().GetChild(2)->gameObject().name(), "a");
    EXPECT_EQ(root.transform().GetChild(3), nullptr);
    kids[2]->transform().SetSiblingIndex(0);
    EXPECT_EQ(kids[2]->transform().GetSiblingIndex(), 0);
    // Each path segment descends one level, so "b/deep" works although "deep" alone does not.
    EXPECT_EQ(root.transform().Find("b/deep"), &deep.transform());
    EXPECT_EQ(root.transform().Find("b/none"), nullptr);
    EXPECT_EQ(root.transform().Find("deep"), nullptr) << "Find looks at direct children only";
}

TEST_F(TransformTest, ReparentingChangesActiveInHierarchy) {
    auto& off = GameObject::Create("off");
    off.SetActive(false);
    auto& c = GameObject::Create("c");
    c.transform().SetParent(&off.transform());
    // c was never switched off itself; the result comes from its parent, which is why detaching it
    // is enough to make it active again.
    EXPECT_FALSE(c.activeInHierarchy());
    c.transform().SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
}

TEST(MathTest, EulerRoundTripsThroughQuaternions) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 350}, {0, 180, 0}, {30, 40, 50}, {10, 200, 300}};
    // Rotations are compared instead of angles because different Euler triples can describe one
    // rotation: (0,180,0) equals (180,0,180).
    for (Vector3 e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        const Quaternion a = Quaternion::Euler(e);
        const Quaternion b = Quaternion::Euler(back);
        // Same rotation (q and -q are the same rotation).
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_NEAR(Quaternion::Euler(0, 0, -30).eulerAngles().z, 330.0f, 1e-3f);
}

TEST(MathTest, AnglesAndColours) {
    EXPECT_NEAR(engine::Vector2::Angle({1, 0}, {0, -1}), 90.0f, 1e-4f);
    EXPECT_NEAR(engine::Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    // The difference takes the short way across 360, giving 20 and not -340.
    EXPECT_NEAR(engine::DeltaAngle(350, 10), 20.0f, 1e-4f);
    engine::Color c;
    ASSERT_TRUE(engine::Color::FromHex("#FF800040", c));
    // Each channel is two hex digits divided by 255, with alpha last: 80 is 128 and 40 is 64.
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.a, 64 / 255.0f, 1e-6f);
    for (const char* bad : {"FF8000", "#FF80", "#GG8000", "", "#FF8000401"})
        EXPECT_FALSE(engine::Color::FromHex(bad, c)) << bad;
}

}  // namespace
