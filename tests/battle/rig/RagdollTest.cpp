/*
 * Runs rig figures in a stepped physics world and checks their change from animated figure to
 * ragdoll and back. The fixture builds a figure, the runtime advances it frame by frame, and
 * DropToRagdoll hands its parts over to gravity and hinges. The tests then watch gaps, joint
 * angles and heights over time, compare hinge limits with the rig data, and count objects, bodies
 * and joints after figures are posed again or destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "tests/battle/rig/RigFixture.hpp"

namespace game {
namespace {

using testing::kGroundTop;
using testing::kPlayerPosition;
using testing::RigFixture;

// The work is two-dimensional: the local point is placed at depth zero and the depth of the result
// is dropped.
engine::Vector2 World(const engine::Transform& transform, engine::Vector2 local) {
    return transform.TransformPoint({local.x, local.y, 0}).xy();
}

// How far apart the two halves of a hinge are: its point on this part and its point on the connected part.
float HingeGap(const engine::HingeJoint2D& joint) {
    // Each anchor is stored in the space of its own body, so both are taken to world space before
    // they are compared. An intact hinge gives a distance near zero. The joint must be connected,
    // as the connected body is dereferenced without a check.
    const engine::Vector2 own = World(joint.transform(), joint.anchor());
    const engine::Vector2 other = World(joint.connectedBody()->transform(), joint.connectedAnchor());
    return engine::Vector2::Distance(own, other);
}

// One scenario of the falling test. The label ends up in the test's name, and an impulse of zero
// means the figure is dropped without a knock.
struct Fall {
    const char* what;
    const char* rig;
    bool mirrored;
    float headImpulse;  // along (-1, 1) for the player, (1, 1) for a mirrored enemy, as a killed head is knocked
};

// Joins the rig fixture with a parameter, so each scenario gets a world and a figure of its own.
class RagdollFall : public RigFixture, public ::testing::WithParamInterface<Fall> {};

TEST_P(RagdollFall, FallsUnderGravityWithTheLimbsHeldAtTheirJointsAndLimits) {
    const Fall& fall = GetParam();
    AddGround();
    CharacterRigInstance& figure = Figure(fall.rig, kPlayerPosition, fall.mirrored);
    // Lets the living figure run for a third of a second, so that it drops out of an animated
    // pose.
    runtime_.StepFrames(20);
    engine::GameObject* body = figure.Node("body");
    const float standingY = body->transform().position().y;

    figure.DropToRagdoll();
    if (fall.headImpulse > 0.0f) {
        // The knock comes after the drop because a kinematic body, as the parts of a posed figure
        // are, does not respond to forces. For the player at 30 the impulse is (-30, 30); a
        // mirrored figure gets the same with x turned round.
        figure.Node("head")->GetComponent<engine::Rigidbody2D>()->AddForce(
            engine::Vector2{fall.mirrored ? 1.0f : -1.0f, 1.0f} * fall.headImpulse, engine::ForceMode2D::Impulse);
    }
    EXPECT_FALSE(figure.animator()->enabled()) << "the animation lets go of the limbs";
    for (engine::Rigidbody2D* part : figure.bodies()) EXPECT_EQ(part->bodyType(), engine::RigidbodyType2D::Dynamic);
    for (const auto& zone : figure.zones()) {
        // Zones that are not parts are passed over; only the limbs have to collide with the floor.
        if (zone.isPart) {
            EXPECT_FALSE(zone.collider->isTrigger()) << zone.object->name() << " must land, not sink";
        }
    }

    const auto joints = figure.joints();
    float worstGap = 0.0f;
    float lowestBody = standingY;
    // 180 steps of a sixtieth make three seconds, and the hinges are examined after every step, so
    // a limb that comes loose and snaps back is still noticed.
    for (int frame = 0; frame < 180; ++frame) {
        runtime_.Step(1.0f / 60.0f);
        for (engine::HingeJoint2D* joint : joints) {
            // Must come before HingeGap, which follows the pointer to the connected body.
            ASSERT_TRUE(joint->connected()) << joint->gameObject().name();
            worstGap = std::max(worstGap, HingeGap(*joint));
            const auto limits = joint->limits();
            // The solver corrects a limit after it is passed, so a hard landing may overshoot a
            // little. With limits of -45 and 30, angles from -49 to 34 are accepted.
            EXPECT_GE(joint->jointAngle(), limits.min - 4.0f) << joint->gameObject().name() << " frame " << frame;
            EXPECT_LE(joint->jointAngle(), limits.max + 4.0f) << joint->gameObject().name() << " frame " << frame;
        }
        lowestBody = std::min(lowestBody, body->transform().position().y);
    }
    // Judged on the widest gap of any joint in any frame, not on the final pose.
    EXPECT_LT(worstGap, 0.06f) << "a limb came loose";
    EXPECT_LT(lowestBody, standingY - 0.5f) << "the body did not fall";
    // Three seconds later it lies on the ground: nothing below the floor, nothing still moving fast.
    for (engine::Rigidbody2D* part : figure.bodies()) {
        // The margin leaves room for a part whose origin comes to rest slightly below the surface,
        // yet still catches one that sinks through.
        EXPECT_GT(part->transform().position().y, kGroundTop - 0.3f) << part->gameObject().name();
        EXPECT_LT(part->velocity().magnitude(), 1.0f) << part->gameObject().name();
    }
}

// The lambda turns the label into the end of the test name, as in ".../player_slumps". GoogleTest
// accepts only letters, digits and underscores there, and labels must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Figures, RagdollFall,
                         ::testing::Values(Fall{"player_slumps", "character_player", false, 0.0f},
                                           Fall{"player_headshot", "character_player", false, 30.0f},
                                           Fall{"soldier_mirrored", "enemy_soldier", true, 15.0f},
                                           Fall{"archer_mirrored", "enemy_archer_2", true, 30.0f},
                                           Fall{"mage_mirrored", "enemy_magic", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

// Like Fall but with no impulse, since these figures sink where they stand.
struct KneeFall {
    const char* what;
    const char* rig;
    bool mirrored;
};

class KneeFold : public RigFixture, public ::testing::WithParamInterface<KneeFall> {};

// A figure that drops where it stands folds at the knees on the way down instead of falling stiff-legged, and
// each knee bends only the way a knee bends.
TEST_P(KneeFold, AFallingFigureBendsAtAKneeWithinItsLimits) {
    const KneeFall& fall = GetParam();
    AddGround();
    CharacterRigInstance& figure = Figure(fall.rig, kPlayerPosition, fall.mirrored);
    runtime_.StepFrames(20);
    figure.DropToRagdoll();
    float widestBend = 0.0f;
    // Both knees are checked once up front, because the frame loop dereferences the nodes and
    // hinges without asking again.
    for (const char* shin : {"shin_back", "shin_front"}) {
        engine::GameObject* node = figure.Node(shin);
        ASSERT_TRUE(node) << shin;
        ASSERT_TRUE(node->GetComponent<engine::HingeJoint2D>()) << shin << " has no knee";
    }
    // Two seconds, with the limits checked on both knees after every step.
    for (int frame = 0; frame < 120; ++frame) {
        runtime_.Step(1.0f / 60.0f);
        for (const char* shin : {"shin_back", "shin_front"}) {
            const engine::HingeJoint2D& knee = *figure.Node(shin)->GetComponent<engine::HingeJoint2D>();
            const auto limits = knee.limits();
            EXPECT_GE(knee.jointAngle(), limits.min - 4.0f) << shin << " frame " << frame;
            EXPECT_LE(knee.jointAngle(), limits.max + 4.0f) << shin << " frame " << frame;
            // A mirrored figure bends with the opposite sign, so the size of the angle is what
            // counts: -35 and 35 are the same bend. One knee passing 20 degrees at some moment is
            // enough.
            widestBend = std::max(widestBend, std::abs(knee.jointAngle()));
        }
    }
    EXPECT_GT(widestBend, 20.0f) << "the legs stayed straight";
}

// Knees fold back, elbows forward: for a figure facing +x a knee's limits lie mostly below zero, an elbow's above.
TEST_F(RigFixture, KneesAndElbowsFoldOppositeWays) {
    for (const std::string& name : CharacterRigLibrary::Names()) {
        CharacterRigInstance& figure = Figure(name);
        for (const char* side : {"back", "front"}) {
            // The limits are read from the rig data, not from live hinges, so nothing has to be
            // dropped or mirrored here.
            const RigPart* shin = figure.rig().FindPart(std::string("shin_") + side);
            const RigPart* forearm = figure.rig().FindPart(std::string("forearm_") + side);
            // The order matters: each part is tested for null before its joint is read, and the
            // lines below rely on all four.
            ASSERT_TRUE(shin && shin->joint && forearm && forearm->joint) << name << " " << side;
            // Limits of -130 to 5 would pass for a knee: it can fold back beyond a right angle but
            // hardly forward. The elbow is tested on its upper limit instead.
            EXPECT_LT(shin->joint->minDegrees, -90.0f) << name << " " << side;
            EXPECT_LT(shin->joint->maxDegrees, 20.0f) << name << " " << side;
            EXPECT_GT(forearm->joint->maxDegrees, 30.0f) << name << " " << side;
            // Each lower limb hangs on the upper limb of its own side, so "shin_back" has to name
            // "leg_back".
            EXPECT_EQ(shin->joint->connectedTo, std::string("leg_") + side);
            EXPECT_EQ(forearm->joint->connectedTo, std::string("arm_") + side);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, KneeFold,
                         ::testing::Values(KneeFall{"player", "character_player", false},
                                           KneeFall{"soldier_mirrored", "enemy_soldier", true},
                                           KneeFall{"mage_mirrored", "enemy_magic", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RigFixture, DropKeepsThePoseTheAnimationLeftItIn) {
    CharacterRigInstance& figure = Figure("character_player");
    runtime_.StepFrames(5);
    // Killed mid-throw: the arm is up and the body turned to the aim.
    figure.animator()->enabled(false);
    figure.Node("arm_front")->transform().localEulerAngles({0, 0, 95});
    figure.Node("body")->transform().localEulerAngles({0, 0, 25});
    // One frame passes with the new pose before the positions are noted, so the comparison starts
    // from a settled state.
    runtime_.StepFrames(1);
    std::vector<engine::Vector2> before;
    for (engine::Rigidbody2D* part : figure.bodies()) before.push_back(part->transform().position().xy());
    const float armBefore = figure.Node("arm_front")->transform().eulerAngles().z;

    figure.DropToRagdoll();
    // Just one frame, so that a jump caused by the drop is not mixed up with an ordinary fall.
    runtime_.StepFrames(1);
    const auto parts = figure.bodies();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Positions are paired by index, which relies on bodies() giving the parts in the same
        // order before and after the drop. The allowance covers the first frame of falling.
        EXPECT_LT(engine::Vector2::Distance(parts[i]->transform().position().xy(), before[i]), 0.02f)
            << parts[i]->gameObject().name();
    }
    EXPECT_NEAR(figure.Node("arm_front")->transform().eulerAngles().z, armBefore, 1.0f);
    // The hinges hold the pose they were made on: the arm's angle counts from it.
    for (engine::HingeJoint2D* joint : figure.joints()) EXPECT_NEAR(joint->jointAngle(), 0.0f, 1.0f);
}

TEST_F(RigFixture, AMirroredFigureBendsItsJointsTheMirroredWay) {
    CharacterRigInstance& player = Figure("character_player", {-6, -3.66f});
    CharacterRigInstance& enemy = Figure("enemy_archer_1", {6, -3.66f}, true, 1.5f);
    player.DropToRagdoll();
    enemy.DropToRagdoll();
    // The enemy is measured against the player's data as well, so this test also expects both rigs
    // to give the front leg the same limits.
    const RigJoint& knee = *player.rig().FindPart("leg_front")->joint;
    auto limitsOf = [](CharacterRigInstance& figure, const char* node) {
        return figure.Node(node)->GetComponent<engine::HingeJoint2D>()->limits();
    };
    EXPECT_FLOAT_EQ(limitsOf(player, "leg_front").min, knee.minDegrees);
    EXPECT_FLOAT_EQ(limitsOf(player, "leg_front").max, knee.maxDegrees);
    // Mirroring negates the angles, and the two ends change places so that min stays below max:
    // limits of -40 and 100 become -100 and 40.
    EXPECT_FLOAT_EQ(limitsOf(enemy, "leg_front").min, -knee.maxDegrees);
    EXPECT_FLOAT_EQ(limitsOf(enemy, "leg_front").max, -knee.minDegrees);
}

TEST_F(RigFixture, DroppingTwiceChangesNothingAndPosingRestoresTheLivingState) {
    AddGround();
    CharacterRigInstance& figure = Figure("enemy_soldier", {3, -3.66f}, true);
    runtime_.StepFrames(2);
    engine::GameObject* shadow = figure.Node("shadow");
    ASSERT_TRUE(shadow && shadow->activeSelf());
    figure.DropToRagdoll();
    EXPECT_FALSE(shadow->activeSelf()) << "nothing left to shade where the figure stood";
    const auto limitsOnce = figure.joints()[0]->limits();
    // Goes through the free function, which finds the rig from its game object and still returns
    // true when the figure is already down.
    EXPECT_TRUE(DropToRagdoll(figure.gameObject()));
    // A second mirroring would bring back the unmirrored limits, turning -100 and 40 into -40 and
    // 100 again.
    EXPECT_FLOAT_EQ(figure.joints()[0]->limits().min, limitsOnce.min) << "limits were mirrored twice";
    runtime_.StepFrames(30);
    // Compares the world's own count with the figure's, so hinges created twice by the second drop
    // would show.
    EXPECT_EQ(runtime_.Module<engine::PhysicsWorld>().jointCount(), static_cast<int>(figure.joints().size()));

    figure.PoseRagdoll();
    runtime_.StepFrames(1);
    EXPECT_EQ(runtime_.Module<engine::PhysicsWorld>().jointCount(), 0);
    // Back in the living state the animation moves the parts, so they must be kinematic and keep
    // no speed from the fall.
    for (engine::Rigidbody2D* part : figure.bodies()) {
        EXPECT_EQ(part->bodyType(), engine::RigidbodyType2D::Kinematic);
        EXPECT_EQ(part->velocity().magnitude(), 0.0f);
    }
    // All zones are triggers again, which undoes the solid limbs of the drop.
    for (const auto& zone : figure.zones()) EXPECT_TRUE(zone.collider->isTrigger());
    EXPECT_TRUE(shadow->activeSelf());
    // An object without a rig is answered with false and is not an error.
    EXPECT_FALSE(DropToRagdoll(engine::GameObject::Create("no rig")));
}

// Run under AddressSanitizer in the asan preset: no leak, no use after free.
TEST_F(RigFixture, TenFiguresAreBuiltFallAndAreDestroyedCleanly) {
    AddGround();
    runtime_.StepFrames(1);
    // The baseline is taken after the ground exists and a frame has run, so the ground is in both
    // counts and what remains at the end must come from the figures.
    const std::size_t objectsBefore = runtime_.Objects().size();
    const int bodiesBefore = runtime_.Module<engine::PhysicsWorld>().bodyCount();
    const auto names = CharacterRigLibrary::Names();
    ASSERT_FALSE(names.empty());
    // These references turn false once their object is destroyed, so they can still be tested
    // after the figures are gone.
    std::vector<engine::Ref<engine::GameObject>> roots;
    // The ten stand two units apart from -9 to 9, every second one mirrored. The modulo goes round
    // the rig names again when there are fewer than ten.
    for (int i = 0; i < 10; ++i) {
        CharacterRigInstance& figure =
            Figure(names[static_cast<std::size_t>(i) % names.size()], {-9.0f + 2.0f * i, -3.66f}, i % 2 == 1);
        roots.emplace_back(&figure.gameObject());
    }
    runtime_.StepFrames(10);
    // Only the even ones are dropped, so both fallen and living figures are among those destroyed.
    for (std::size_t i = 0; i < roots.size(); i += 2) ASSERT_TRUE(DropToRagdoll(*roots[i]));
    runtime_.StepFrames(30);
    EXPECT_GT(runtime_.Module<engine::PhysicsWorld>().jointCount(), 0);
    // Some go while their limbs are still falling, others a frame apart, as killed enemies do.
    for (std::size_t i = 0; i < roots.size(); ++i) engine::Destroy(roots[i].get(), i < 5 ? 0.0f : 1.0f / 60.0f);
    // Enough frames for the delayed half to go as well before anything is counted.
    runtime_.StepFrames(3);
    for (const auto& root : roots) EXPECT_FALSE(root);
    // Objects and bodies must return to the baseline and no joint may remain, so a part left
    // behind by a destroyed figure is noticed.
    EXPECT_EQ(runtime_.Objects().size(), objectsBefore);
    EXPECT_EQ(runtime_.Module<engine::PhysicsWorld>().jointCount(), 0);
    EXPECT_EQ(runtime_.Module<engine::PhysicsWorld>().bodyCount(), bodiesBefore);
}

}  // namespace
}  // namespace game
