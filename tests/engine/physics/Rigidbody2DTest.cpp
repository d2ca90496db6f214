/*
 * Checks how a Rigidbody2D moves and how it stays in step with its object's transform, by
 * comparing poses and velocities with values worked out by hand at 60 steps per second. Data flows
 * both ways: a transform changed by code is taken over by the body in the next step, and a step
 * writes the body's pose back to the transform. Impulses, in contrast, change the velocity at
 * once. Tests that reuse one spot in a loop destroy their object and step once before the next
 * round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.hpp"
#include "engine/core/Math.hpp"

namespace physics_test {
namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;

// The angle is measured from +x, so a negative one throws downwards.
struct Launch {
    float speed;
    float angleDegrees;
    bool continuous = false;  // swept projectiles fly the same parabola
};

class BallisticLaunch : public PhysicsTest, public ::testing::WithParamInterface<Launch> {};

// The aiming preview draws x = v·cos(a)·t, y = v·sin(a)·t − 14.7·t² for a weapon of gravity scale 3.
TEST_P(BallisticLaunch, ImpulseLaunchFollowsTheAimingParabola) {
    const Launch launch = GetParam();
    GameObject& spear = GameObject::Create("spear");
    auto& body = spear.AddComponent<Rigidbody2D>();
    // With mass 1 the impulse equals the launch speed, so the mass must be set before AddForce.
    body.mass(1.0f);
    // Three times a gravity of 9.8 is 29.4; half of that is the 14.7 in the parabola.
    body.gravityScale(3.0f);
    if (launch.continuous) body.collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    spear.AddComponent<engine::CircleCollider2D>().radius(0.1f);
    const float a = launch.angleDegrees * engine::kDeg2Rad;
    body.AddForce(Vector2{std::cos(a), std::sin(a)} * launch.speed, ForceMode2D::Impulse);

    for (const float t : {0.1f, 0.5f}) {
        // The times are absolute, so the steps already taken are subtracted: 6 frames for t = 0.1,
        // then 30 − 6 = 24 more for t = 0.5. Rounding keeps a product just below 6 from being cut
        // to 5.
        rt.StepFrames(static_cast<int>(std::lround(t * 60.0f)) - static_cast<int>(world.stepCount()));
        const float x = launch.speed * std::cos(a) * t;
        const float y = launch.speed * std::sin(a) * t - 14.7f * t * t;
        const Vector2 p = body.position();
        EXPECT_NEAR(p.x, x, 0.01f * std::fabs(x)) << "t=" << t;
        // The bound is 1% of the height, which gets tight where the path crosses zero. For speed
        // 10 at 45° and t = 0.5, y is 3.536 − 3.675 = −0.139, which leaves 0.0014. Adding gravity
        // to the velocity first and then moving by it would be off by about 0.12, so a change to
        // the integration shows up here.
        EXPECT_NEAR(p.y, y, 0.01f * std::fabs(y)) << "t=" << t;
        const float vy = launch.speed * std::sin(a) - 29.4f * t;
        // The fixed part keeps the bound from shrinking to nothing where the vertical speed passes
        // through zero near the top of the flight.
        EXPECT_NEAR(body.velocity().y, vy, 0.01f * std::fabs(vy) + 1e-3f) << "t=" << t;
        // The transform shows where the body is.
        EXPECT_NEAR(spear.transform().position().x, p.x, 1e-5f);
        EXPECT_NEAR(spear.transform().position().y, p.y, 1e-5f);
    }
}

// The throw of 20 at 60° appears with and without continuous detection, so both modes are held to
// the same path.
INSTANTIATE_TEST_SUITE_P(Throws, BallisticLaunch,
                         ::testing::Values(Launch{10.0f, 45.0f}, Launch{5.0f, 30.0f}, Launch{20.0f, 60.0f},
                                           Launch{15.0f, 10.0f}, Launch{8.0f, -20.0f}, Launch{25.0f, 80.0f},
                                           Launch{35.8f, 10.0f, true}, Launch{20.0f, 60.0f, true}));

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ImpulseChangesVelocityByImpulseOverTheSetMassWhateverTheShapeSize) {
    struct Case {
        float mass;
        float size;
    };
    // An impulse of 2 should give 2, 0.5 and 4. The heaviest box is the smallest and the lightest
    // the largest, so a mass derived from the shape's area would give clearly different speeds.
    for (const Case c : {Case{1.0f, 1.0f}, Case{4.0f, 0.2f}, Case{0.5f, 3.0f}}) {
        GameObject& go = DynamicBox("box", {0.0f, 0.0f}, {c.size, c.size});
        Rigidbody2D& body = Body(go);
        body.gravityScale(0.0f);
        body.mass(c.mass);
        rt.StepFrames(1);  // the collider joins the body in this step; the mass must stay what was set
        body.AddForce({2.0f, 0.0f}, ForceMode2D::Impulse);
        // Read without a step in between: the impulse must change the velocity immediately.
        EXPECT_NEAR(body.velocity().x, 2.0f / c.mass, 1e-4f) << "mass " << c.mass << " size " << c.size;
        // The next box is made at the same spot, so this one has to be gone first or the two would
        // collide.
        engine::Destroy(&go);
        rt.StepFrames(1);
    }
}

TEST_F(RigidbodyTest, NothingMovesWhileTimeScaleIsZero) {
    GameObject& go = DynamicBox("box", {0.0f, 5.0f});
    Body(go).velocity({3.0f, 0.0f});
    // Frames still run at time scale 0, but the world takes no step, so pose and velocity can be
    // compared exactly.
    rt.timeScale(0.0f);
    rt.StepFrames(30);
    EXPECT_EQ(world.stepCount(), 0u);
    EXPECT_EQ(Body(go).position(), (Vector2{0.0f, 5.0f}));
    EXPECT_EQ(Body(go).velocity(), (Vector2{3.0f, 0.0f}));
    rt.timeScale(1.0f);
    // A single frame must bring a single step; the 30 paused frames are not made up for.
    rt.StepFrames(1);
    EXPECT_EQ(world.stepCount(), 1u);
    EXPECT_GT(Body(go).position().x, 0.0f);
    EXPECT_LT(Body(go).position().y, 5.0f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeMovesTheBody) {
    for (const RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        GameObject& go = Box("box", {0.0f, 0.0f}, {1.0f, 1.0f}, &type);
        // Without gravity the dynamic body stays where the transform puts it, so one expectation
        // fits all three types.
        Body(go).gravityScale(0.0f);
        rt.StepFrames(1);
        go.transform().position(Vector3{4.0f, -2.0f, 0.0f});
        go.transform().localEulerAngles(Vector3{0.0f, 0.0f, 30.0f});
        rt.StepFrames(1);
        EXPECT_NEAR(Body(go).position().x, 4.0f, 1e-4f) << static_cast<int>(type);
        EXPECT_NEAR(Body(go).position().y, -2.0f, 1e-4f) << static_cast<int>(type);
        EXPECT_NEAR(Body(go).rotation(), 30.0f, 1e-3f) << static_cast<int>(type);
        engine::Destroy(&go);
        rt.StepFrames(1);
    }
}

// The wall has no Rigidbody2D, so its collider alone must follow the transform. Both places are
// asked, because a shape copied instead of moved would still be found at the old one.
TEST_F(RigidbodyTest, MovedStaticColliderIsFoundAtItsNewPlace) {
    GameObject& wall = StaticBox("wall", {0.0f, 0.0f});
    rt.StepFrames(1);
    MoveTo(wall, {5.0f, 0.0f});
    rt.StepFrames(1);
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}, engine::Physics2D::kAllLayers), nullptr);
    EXPECT_EQ(world.OverlapPoint({5.0f, 0.0f}, engine::Physics2D::kAllLayers), wall.GetComponent<engine::Collider2D>());
}

TEST_F(RigidbodyTest, ChildBodiesWriteTheirOwnWorldPoseAfterTheirParents) {
    // A ragdoll limb below a torso: each body writes its world pose; the torso's move must not drag the limb.
    // The limb is made first so that only the hierarchy, not the order of creation, puts the torso first.
    GameObject& arm = DynamicBox("arm", {0.0f, 0.0f}, {0.2f, 0.2f});
    GameObject& torso = DynamicBox("torso", {0.0f, 5.0f});
    arm.transform().SetParent(&torso.transform(), false);
    arm.transform().localPosition(Vector3{2.0f, 0.0f, 0.0f});
    Body(torso).gravityScale(0.0f);
    Body(arm).gravityScale(0.0f);
    Body(torso).velocity({6.0f, 0.0f});
    Body(arm).velocity({0.0f, -3.0f});
    rt.StepFrames(20);
    // The arm starts at (2, 5) in the world and moves for a third of a second at −3, ending at (2,
    // 4), while the torso moves 2 to the right. Were the limb dragged along, its transform would
    // show x = 4.
    const Vector2 armBody = Body(arm).position();
    EXPECT_NEAR(armBody.x, 2.0f, 1e-3f);
    EXPECT_NEAR(armBody.y, 4.0f, 1e-3f);
    EXPECT_NEAR(arm.transform().position().x, armBody.x, 1e-4f);
    EXPECT_NEAR(arm.transform().position().y, armBody.y, 1e-4f);
    EXPECT_NEAR(torso.transform().position().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BodyUnderAMirroredParentTurnsTheWayItIsSeen) {
    GameObject& enemy = GameObject::Create("enemy");
    enemy.transform().localScale(Vector3{-1.0f, 1.0f, 1.0f});  // faces left
    GameObject& limb = DynamicBox("limb", {0.0f, 0.0f}, {0.2f, 1.0f});
    limb.transform().SetParent(&enemy.transform(), false);
    Body(limb).gravityScale(0.0f);
    // Drag would slow the turn and miss the 45° that 90° per second gives over 30 frames.
    Body(limb).angularDrag(0.0f);
    Body(limb).angularVelocity(90.0f);
    rt.StepFrames(30);
    EXPECT_NEAR(Body(limb).rotation(), 45.0f, 0.5f);
    // The difference of two world points gives the limb's up direction as it is seen, mirroring
    // included. A turn of 45° takes it from 90° to 135°; writing the angle to the transform
    // without regard to the mirror would give 45° instead.
    const Vector3 up = limb.transform().TransformPoint(Vector3{0.0f, 1.0f, 0.0f}) - limb.transform().position();
    EXPECT_NEAR(std::atan2(up.y, up.x) * engine::kRad2Deg, 135.0f, 0.5f);
}

TEST_F(RigidbodyTest, MovePositionReachesTheTargetInOneStepAndPushesWhatIsInTheWay) {
    engine::Physics2D::gravity({0.0f, 0.0f});
    GameObject& paddle = KinematicBox("paddle", {0.0f, 0.0f});
    // The gap is 0.2: the paddle ends at 0.5 and the ball, a box here, begins at 0.7. The move to
    // 0.6 puts the paddle's face at 1.1, so it has to push the ball.
    GameObject& ball = DynamicBox("ball", {1.2f, 0.0f});
    rt.StepFrames(1);
    Body(paddle).MovePosition({0.6f, 0.0f});
    rt.StepFrames(1);
    EXPECT_NEAR(Body(paddle).position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(paddle.transform().position().x, 0.6f, 1e-4f);
    // The speed needed for the move must not stay on the body, or the next step would carry the
    // paddle past its target; the last check confirms that it stays.
    EXPECT_EQ(Body(paddle).velocity(), (Vector2{0.0f, 0.0f}));
    EXPECT_GT(Body(ball).velocity().x, 0.1f);
    rt.StepFrames(1);
    EXPECT_NEAR(Body(paddle).position().x, 0.6f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyTurnedDynamicStartsToFall) {
    GameObject& limb = KinematicBox("limb", {0.0f, 3.0f});
    rt.StepFrames(10);
    EXPECT_EQ(Body(limb).position().y, 3.0f);
    Body(limb).bodyType(RigidbodyType2D::Dynamic);
    rt.StepFrames(10);
    // Ten steps of free fall cover about 0.14, so the 0.1 asks for a real fall and not just a tiny
    // shift.
    EXPECT_LT(Body(limb).position().y, 3.0f - 0.1f);
    EXPECT_LT(limb.transform().position().y, 3.0f - 0.1f);
}

TEST_F(RigidbodyTest, NotSimulatedBodyStandsStillAndTouchesNothing) {
    GameObject& ground = StaticBox("ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    // The underside is at 0.1, well inside the ground's top at 0.5, so the crate would touch from
    // the first step if it were simulated.
    GameObject& crate = DynamicBox("crate", {0.0f, 0.6f});
    auto& log = Recorder(crate);
    Body(crate).simulated(false);
    rt.StepFrames(30);
    EXPECT_EQ(Body(crate).position(), (Vector2{0.0f, 0.6f}));
    EXPECT_TRUE(log.collisions.empty());
    // The point lies above the ground's top, so only the crate could be found here.
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.6f}, engine::Physics2D::kAllLayers), nullptr);
    Body(crate).simulated(true);
    rt.StepFrames(2);
    // Exactly one entry is expected: the contact held back until now is reported once, although
    // two frames were stepped.
    EXPECT_EQ(log.collisions, std::vector<std::string>{ground.name()});
}

}  // namespace
}  // namespace physics_test
