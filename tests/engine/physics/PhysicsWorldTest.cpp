/*
 * Checks that the physics world keeps its bodies, joints, shapes and touching pairs in line with
 * the game objects as these are destroyed, deactivated, parented, scaled or given a body late. A
 * test builds objects, steps the runtime, then reads the world's counts or asks which collider
 * lies at a point. Destruction is read after a further step, whereas switching an object off or on
 * is expected to show in the body count at once. The point queries also settle which of several
 * stacked colliders wins.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/HingeJoint2D.hpp"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Physics2D;

using WorldTest = PhysicsTest;

// Counts before and after each removal show whether something was left behind: a body, a joint or
// a touching pair.
TEST_F(WorldTest, DestroyedObjectsTakeTheirBodiesAndJointsAlong) {
    StaticBox("ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    // The crates start at x −3, −1, 1 and 3, each one unit higher than the last, so they land one
    // after another and not on top of each other.
    for (int i = 0; i < 4; ++i) DynamicBox("crate", {static_cast<float>(i) * 2.0f - 3.0f, 2.0f + i});
    // A two-part figure whose parts are children of the root; the root's destruction takes both.
    GameObject& figure = DynamicBox("figure", {0.0f, 6.0f});
    GameObject& arm = DynamicBox("arm", {0.0f, 0.0f}, {0.2f, 0.6f});
    arm.transform().SetParent(&figure.transform(), false);
    arm.transform().localPosition(Vector3{0.6f, 0.0f, 0.0f});
    auto& shoulder = arm.AddComponent<engine::HingeJoint2D>();
    // Body() dereferences the component it looks up, so the figure must already have its
    // Rigidbody2D; DynamicBox has added it.
    shoulder.connectedBody(&Body(figure));
    rt.StepFrames(30);
    // Ground, four crates, figure and arm make 7, so a collider without a Rigidbody2D counts as a
    // body too. Without figure and arm 5 remain, and the hinge between them goes as well.
    EXPECT_EQ(world.bodyCount(), 7);
    EXPECT_EQ(world.jointCount(), 1);

    engine::Destroy(&figure);
    rt.StepFrames(1);
    EXPECT_EQ(world.bodyCount(), 5);
    EXPECT_EQ(world.jointCount(), 0);
    rt.StepFrames(60);  // under AddressSanitizer this shows that nothing points at the freed bodies
    // Ground and crates go in the same frame, so a pair that is still touching loses both sides
    // together and must not stay in the count.
    for (GameObject* go : rt.Objects()) engine::Destroy(go);
    rt.StepFrames(2);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.touchingPairCount(), 0u);
}

TEST_F(WorldTest, DestroyingOneSideOfATouchingPairMidContactIsSafe) {
    GameObject& ground = StaticBox("ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    // The crate's underside starts at 0.4, inside the ground whose top is at 0.5, so the pair is
    // touching within the first few steps.
    GameObject& crate = DynamicBox("crate", {0.0f, 0.9f});
    rt.StepFrames(5);
    ASSERT_EQ(world.touchingPairCount(), 1u);
    engine::Destroy(&ground);
    rt.StepFrames(30);
    EXPECT_EQ(world.touchingPairCount(), 0u);
    // Falling below 0 shows that no trace of the ground still holds the crate up. Half a second of
    // free fall covers about 1.2 units from 0.9.
    EXPECT_LT(crate.transform().position().y, 0.0f);
}

// Only the root is switched off and on; the child's body must follow because its object is
// inactive under an inactive parent.
TEST_F(WorldTest, DeactivatingAnObjectTakesItsBodiesOutOfTheSimulation) {
    GameObject& root = DynamicBox("root", {0.0f, 0.0f});
    GameObject& child = DynamicBox("child", {3.0f, 0.0f});
    child.transform().SetParent(&root.transform(), true);
    Body(root).gravityScale(0.0f);
    Body(child).gravityScale(0.0f);
    Body(child).velocity({0.0f, 6.0f});
    rt.StepFrames(10);
    EXPECT_EQ(world.bodyCount(), 2);
    // No step follows before the counts are read, here and at the reactivation below, so both
    // changes must reach the world immediately.
    root.SetActive(false);
    EXPECT_EQ(world.bodyCount(), 0);
    // Ten frames at 6 units per second took the child from y = 0 to 1, so this is the middle of
    // its box, which a leftover shape would still cover.
    EXPECT_EQ(world.OverlapPoint({3.0f, 1.0f}, Physics2D::kAllLayers), nullptr);
    const Vector3 parked = child.transform().position();
    rt.StepFrames(10);
    EXPECT_EQ(child.transform().position(), parked);
    root.SetActive(true);
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_NEAR(Body(child).velocity().y, 6.0f, 1e-4f);  // picks up where it stopped
    rt.StepFrames(10);
    // Ten more frames add 6 · 10/60 = 1 unit, counted from the parked height: the time spent
    // inactive adds no movement.
    EXPECT_NEAR(child.transform().position().y, parked.y + 1.0f, 1e-3f);
}

struct PointCase {
    const char* label;
    Vector2 point;
    std::uint32_t mask;
    const char* expected;  // nullptr: nothing there
};

class OverlapPointPicks : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {
  protected:
    // Builds stacks of colliders for the point cases. The builders place objects at z = 0, so
    // depth is set afterwards, and the smaller z counts as nearer: front at −1 covers back at 1.
    // The two boxes at (0, 6) share place and depth, which leaves their order of creation to
    // decide, so they must be made in this order.
    void SetUp() override {
        GameObject& back = StaticBox("back", {0.0f, 0.0f}, {4.0f, 4.0f});
        back.transform().position(Vector3{0.0f, 0.0f, 1.0f});
        GameObject& front = KinematicBox("front", {1.0f, 0.0f}, {2.0f, 2.0f});
        front.transform().position(Vector3{1.0f, 0.0f, -1.0f});
        front.layer(5);
        StaticBox("sensor", {6.0f, 0.0f}, {1.0f, 1.0f}, /*trigger=*/true);
        GameObject& hidden = StaticBox("hidden", {-6.0f, 0.0f}, {1.0f, 1.0f});
        hidden.SetActive(false);
        StaticBox("older", {0.0f, 6.0f}, {1.0f, 1.0f});
        StaticBox("newer", {0.0f, 6.0f}, {1.0f, 1.0f});
        // A collider on a child of a body, found as itself.
        GameObject& body = KinematicBox("body", {6.0f, 6.0f}, {0.5f, 0.5f});
        // The hand has no Rigidbody2D of its own. Its circle around (7, 6) spans x 6.7 to 7.3,
        // clear of the body's box, which ends at 6.25, so a hit there can come only from the
        // child's collider.
        GameObject& hand = GameObject::Create("hand");
        hand.transform().SetParent(&body.transform(), false);
        hand.transform().localPosition(Vector3{1.0f, 0.0f, 0.0f});
        hand.AddComponent<engine::CircleCollider2D>().radius(0.3f);
    }
};

TEST_P(OverlapPointPicks, TheTopmostColliderUnderThePoint) {
    const PointCase& c = GetParam();
    Collider2D* hit = Physics2D::OverlapPoint(c.point, c.mask);
    if (!c.expected) {
        // The message is evaluated only when the check fails, that is when hit is not null, so the
        // dereference never meets a null pointer.
        EXPECT_EQ(hit, nullptr) << hit->gameObject().name();
        return;
    }
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), c.expected);
}

// The point (1.5, 0.5) lies in both large boxes, so depth picks the front until the mask leaves
// out layer 5; LayerBit(0) then finds the back, which keeps the default layer. At x = −1.5 only
// the back is present, since the front begins at 0, so a mask of layer 5 finds nothing there.
INSTANTIATE_TEST_SUITE_P(
    Points, OverlapPointPicks,
    ::testing::Values(PointCase{"OnlyTheBack", {-1.5f, 0.0f}, Physics2D::kAllLayers, "back"},
                      PointCase{"FrontIsNearer", {1.5f, 0.5f}, Physics2D::kAllLayers, "front"},
                      PointCase{"MaskSkipsTheFront", {1.5f, 0.5f}, Physics2D::LayerBit(0), "back"},
                      PointCase{"MaskOfTheFrontOnly", {-1.5f, 0.0f}, Physics2D::LayerBit(5), nullptr},
                      PointCase{"TriggersCount", {6.2f, 0.3f}, Physics2D::kAllLayers, "sensor"},
                      PointCase{"InactiveObjectsDoNot", {-6.0f, 0.0f}, Physics2D::kAllLayers, nullptr},
                      PointCase{"EqualDepthNewestWins", {0.0f, 6.0f}, Physics2D::kAllLayers, "newer"},
                      PointCase{"ChildColliderOfABody", {7.1f, 6.0f}, Physics2D::kAllLayers, "hand"},
                      PointCase{"Empty", {20.0f, 20.0f}, Physics2D::kAllLayers, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WorldTest, OverlapPointAllListsTopmostFirst) {
    GameObject& back = StaticBox("back", {0.0f, 0.0f}, {4.0f, 4.0f});
    back.transform().position(Vector3{0.0f, 0.0f, 2.0f});
    StaticBox("front", {0.0f, 0.0f});
    const auto all = Physics2D::OverlapPointAll({0.0f, 0.0f});
    // Stops here on a wrong count, as the next lines index both entries.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject().name(), "front");
    EXPECT_EQ(all[1]->gameObject().name(), "back");
}

// The scales of parent and child multiply: 2 · 1 across and 1 · 3 up turn the unit box into one
// with half extents 1 and 1.5. The points probed lie 0.1 inside or outside those edges.
TEST_F(WorldTest, TransformScaleScalesTheShapeAndAChangeRebuildsIt) {
    GameObject& parent = GameObject::Create("boss");
    parent.transform().localScale(Vector3{2.0f, 1.0f, 1.0f});
    GameObject& head = StaticBox("head", {0.0f, 0.0f});
    head.transform().SetParent(&parent.transform(), false);
    head.transform().localScale(Vector3{1.0f, 3.0f, 1.0f});
    auto* collider = head.GetComponent<Collider2D>();
    // Applies the waiting changes without a step, because the collider is asked directly below and
    // not through a world query.
    world.ResolvePending();
    EXPECT_TRUE(collider->OverlapPoint({0.9f, 1.4f}));
    EXPECT_FALSE(collider->OverlapPoint({1.1f, 0.0f}));
    EXPECT_FALSE(collider->OverlapPoint({0.0f, 1.6f}));
    // Only the parent changes, yet the child's shape must be rebuilt: its half width drops to 0.5
    // while the half height stays 1.5.
    parent.transform().localScale(Vector3{1.0f, 1.0f, 1.0f});
    rt.StepFrames(1);
    EXPECT_FALSE(collider->OverlapPoint({0.9f, 0.0f}));
    EXPECT_TRUE(collider->OverlapPoint({0.4f, 1.4f}));
}

TEST_F(WorldTest, ColliderOnAChildThatTheAnimationMovesFollowsWithinItsBody) {
    GameObject& figure = KinematicBox("figure", {0.0f, 0.0f}, {0.5f, 0.5f});
    GameObject& hand = GameObject::Create("hand");
    hand.transform().SetParent(&figure.transform(), false);
    hand.AddComponent<engine::CircleCollider2D>().radius(0.2f);
    hand.transform().localPosition(Vector3{1.0f, 0.0f, 0.0f});
    rt.StepFrames(1);
    auto* collider = hand.GetComponent<Collider2D>();
    EXPECT_TRUE(collider->OverlapPoint({1.0f, 0.0f}));
    // Moves the child alone while the figure stands still, so the circle has to be placed anew
    // within the body. The old place is checked too, in case the earlier shape stayed.
    hand.transform().localPosition(Vector3{0.0f, 2.0f, 0.0f});
    rt.StepFrames(1);
    EXPECT_FALSE(collider->OverlapPoint({1.0f, 0.0f}));
    EXPECT_TRUE(collider->OverlapPoint({0.0f, 2.0f}));
    EXPECT_EQ(collider->attachedRigidbody(), &Body(figure));
}

// Follows one collider through three states: static without a body, part of a falling body, then
// static again at the height where the body was disabled.
TEST_F(WorldTest, CollidersJoinABodyAddedLaterAndFallBackToStaticWhenItGoes) {
    GameObject& crate = StaticBox("crate", {0.0f, 3.0f});
    auto* collider = crate.GetComponent<Collider2D>();
    rt.StepFrames(5);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(crate.transform().position().y, 3.0f);
    auto& body = crate.AddComponent<engine::Rigidbody2D>();
    rt.StepFrames(10);
    EXPECT_EQ(collider->attachedRigidbody(), &body);
    EXPECT_LT(crate.transform().position().y, 3.0f);
    body.enabled(false);
    // Read after the body is disabled and before the next step, so the exact comparison below
    // shows that nothing moved it since.
    const float y = crate.transform().position().y;
    rt.StepFrames(10);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(crate.transform().position().y, y);
    EXPECT_EQ(world.OverlapPoint({0.0f, y}, Physics2D::kAllLayers), collider);
}

TEST_F(WorldTest, PrefabBuiltInAnyComponentOrderGetsOneBodyWithAllItsShapes) {
    const engine::Prefab prefab("spear", [](GameObject& root) {
        // One collider comes before the body and one after it, on a child. Both must end up on the
        // single body.
        root.AddComponent<engine::BoxCollider2D>().size({0.1f, 1.0f});  // before the body
        root.AddComponent<engine::Rigidbody2D>().gravityScale(3.0f);
        GameObject& tip = GameObject::Create("tip");
        tip.transform().SetParent(&root.transform(), false);
        tip.transform().localPosition(Vector3{0.0f, 0.5f, 0.0f});
        tip.AddComponent<engine::CircleCollider2D>().radius(0.1f);
    });
    GameObject* spear = engine::Instantiate(prefab, Vector3{2.0f, 1.0f, 0.0f});
    ASSERT_NE(spear, nullptr);
    rt.StepFrames(1);
    EXPECT_EQ(world.bodyCount(), 1);
    auto& body = Body(*spear);
    EXPECT_EQ(body.attachedColliders().size(), 2u);
    // Only x is compared, because the step has already let the spear fall a little from y = 1.
    EXPECT_NEAR(body.position().x, 2.0f, 1e-4f);
    std::vector<engine::WorldShape2D> shapes;
    world.CollectShapes(shapes);
    EXPECT_EQ(shapes.size(), 2u);
    // A shape still registered from before the body was added would show up here as a static one,
    // or as a third entry above.
    for (const auto& s : shapes) EXPECT_EQ(s.bodyType, RigidbodyType2D::Dynamic);
}

TEST_F(WorldTest, PhysicsOutlivesNothingWhenTheRuntimeGoesFirst) {
    // Objects still alive when the runtime ends are taken down before the world; nothing may dangle.
    auto other = std::make_unique<engine::Runtime>();
    // Create takes no runtime. The fixture's rt exists as well, and the crate is expected to
    // belong to the runtime made last, which is the one stepped and ended here.
    engine::GameObject& crate = engine::GameObject::Create("crate");
    crate.AddComponent<engine::Rigidbody2D>();
    crate.AddComponent<engine::BoxCollider2D>();
    const engine::Ref<engine::GameObject> ref(&crate);
    other->StepFrames(3);
    // From here on crate is a dangling reference; only ref may be used, since it turns false once
    // its object is gone.
    other.reset();
    // The object was removed with the runtime (and, under ASan, nothing touched the freed world).
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace physics_test
