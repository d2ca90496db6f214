#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Physics2D;
using Names = std::vector<std::string>;

enum class Meeting {
    SolidDynamicAgainstStatic,   // Box2D's own contact, a collision
    DynamicInsideStaticTrigger,  // Box2D's own contact, a trigger
    KinematicTriggerInKinematic  // found by our scan
};

struct IgnoreCase {
    const char* label;
    Meeting meeting;
};

class IgnoredPair : public PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {
  protected:
    // Two objects overlapping from the start, nothing else moving them (no gravity).
    void SetUp() override {
        Physics2D::gravity({0.0f, 0.0f});
        switch (GetParam().meeting) {
            case Meeting::SolidDynamicAgainstStatic:
                mover = &DynamicBox("mover", {0.0f, 0.0f});
                other = &StaticBox("other", {0.8f, 0.0f});
                break;
            case Meeting::DynamicInsideStaticTrigger:
                mover = &DynamicBox("mover", {0.0f, 0.0f});
                other = &StaticBox("other", {0.5f, 0.0f}, {1.0f, 1.0f}, /*trigger=*/true);
                break;
            case Meeting::KinematicTriggerInKinematic:
                mover = &KinematicBox("mover", {0.0f, 0.0f}, {0.5f, 0.2f}, /*trigger=*/true);
                other = &KinematicBox("other", {0.2f, 0.0f});
                break;
        }
        moverLog = &Recorder(*mover);
        otherLog = &Recorder(*other);
    }
    Collider2D& MoverCollider() { return *mover->GetComponent<Collider2D>(); }
    Collider2D& OtherCollider() { return *other->GetComponent<Collider2D>(); }
    // What each side has heard, of the kind this pair reports.
    const Names& MoverHeard() const {
        return GetParam().meeting == Meeting::SolidDynamicAgainstStatic ? moverLog->collisions : moverLog->triggers;
    }
    const Names& OtherHeard() const {
        return GetParam().meeting == Meeting::SolidDynamicAgainstStatic ? otherLog->collisions : otherLog->triggers;
    }
    std::size_t Heard() const { return moverLog->collisions.size() + moverLog->triggers.size(); }

    GameObject* mover = nullptr;
    GameObject* other = nullptr;
    ContactRecorder* moverLog = nullptr;
    ContactRecorder* otherLog = nullptr;
};

TEST_P(IgnoredPair, NeitherTouchesNorReportsUntilUnignoredAndThenMeetsAgain) {
    Physics2D::IgnoreCollision(MoverCollider(), OtherCollider());
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(OtherCollider(), MoverCollider()));
    rt.StepFrames(5);
    EXPECT_EQ(Heard(), 0u);
    EXPECT_EQ(world.touchingPairCount(), 0u);
    EXPECT_EQ(mover->transform().position().x, 0.0f);  // not pushed out of the static box either

    Physics2D::IgnoreCollision(MoverCollider(), OtherCollider(), false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(MoverCollider(), OtherCollider()));
    rt.StepFrames(5);
    EXPECT_EQ(MoverHeard(), Names{"other"});
    EXPECT_EQ(OtherHeard(), Names{"mover"});
    EXPECT_EQ(world.touchingPairCount(), 1u);

    // Ignored again while touching: the contact ends, and begins again once it is allowed.
    Physics2D::IgnoreCollision(OtherCollider(), MoverCollider());
    rt.StepFrames(5);
    EXPECT_EQ(world.touchingPairCount(), 0u);
    EXPECT_EQ(Heard(), 1u);
    Physics2D::IgnoreCollision(OtherCollider(), MoverCollider(), false);
    rt.StepFrames(5);
    EXPECT_EQ(MoverHeard(), (Names{"other", "other"}));
    EXPECT_EQ(OtherHeard(), (Names{"mover", "mover"}));
    EXPECT_EQ(world.ignoredPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Meetings, IgnoredPair,
    ::testing::Values(IgnoreCase{"SolidDynamicAgainstStatic", Meeting::SolidDynamicAgainstStatic},
                      IgnoreCase{"DynamicInsideStaticTrigger", Meeting::DynamicInsideStaticTrigger},
                      IgnoreCase{"KinematicTriggerInKinematic", Meeting::KinematicTriggerInKinematic}),
    [](const auto& info) { return std::string(info.param.label); });

using IgnoreCollisionTest = PhysicsTest;

TEST_F(IgnoreCollisionTest, OnlyTheGivenPairIsIgnored) {
    GameObject& ground = StaticBox("ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    GameObject& own = DynamicBox("own", {-3.0f, 2.0f});
    GameObject& others = DynamicBox("others", {3.0f, 2.0f});
    Physics2D::IgnoreCollision(*own.GetComponent<Collider2D>(), *ground.GetComponent<Collider2D>());
    rt.StepFrames(90);
    EXPECT_LT(own.transform().position().y, -2.0f);             // fell through
    EXPECT_NEAR(others.transform().position().y, 1.0f, 0.02f);  // landed
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(*others.GetComponent<Collider2D>(), *ground.GetComponent<Collider2D>()));
}

TEST_F(IgnoreCollisionTest, ThrowersOwnProjectilePassesItUntilAllowedAgain) {
    // The thrower's body stands in the spear's way; for the first moments the spear may not hit it.
    GameObject& thrower = KinematicBox("thrower", {0.0f, 0.0f}, {0.6f, 2.0f}, /*trigger=*/true);
    GameObject& spear = DynamicBox("spear", {-0.2f, 0.0f}, {0.8f, 0.1f});
    auto& throwerLog = Recorder(thrower);
    Body(spear).gravityScale(0.0f);
    Physics2D::IgnoreCollision(*spear.GetComponent<Collider2D>(), *thrower.GetComponent<Collider2D>());
    Body(spear).velocity({6.0f, 0.0f});
    rt.StepFrames(30);  // out and away
    EXPECT_TRUE(throwerLog.triggers.empty());
    Physics2D::IgnoreCollision(*spear.GetComponent<Collider2D>(), *thrower.GetComponent<Collider2D>(), false);
    Body(spear).velocity({-6.0f, 0.0f});  // comes back
    rt.StepFrames(30);
    EXPECT_EQ(throwerLog.triggers, Names{"spear"});
}

TEST_F(IgnoreCollisionTest, DestroyedColliderTakesItsIgnoredPairsAlong) {
    GameObject& ground = StaticBox("ground", {0.0f, 0.0f}, {20.0f, 1.0f});
    GameObject& spear = DynamicBox("spear", {0.0f, 2.0f});
    GameObject& shield = KinematicBox("shield", {3.0f, 2.0f});
    Collider2D& spearCollider = *spear.GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(spearCollider, *ground.GetComponent<Collider2D>());
    Physics2D::IgnoreCollision(*shield.GetComponent<Collider2D>(), spearCollider);
    EXPECT_EQ(world.ignoredPairCount(), 2u);
    rt.StepFrames(2);
    engine::Destroy(&spear);
    rt.StepFrames(1);
    EXPECT_EQ(world.ignoredPairCount(), 0u);

    // Also when the collider was disabled (out of the simulation) at the time; under ASan nothing is left
    // pointing at either.
    GameObject& arrow = DynamicBox("arrow", {0.0f, 4.0f});
    Physics2D::IgnoreCollision(*arrow.GetComponent<Collider2D>(), *shield.GetComponent<Collider2D>());
    arrow.SetActive(false);
    EXPECT_EQ(world.ignoredPairCount(), 1u);  // kept while disabled
    engine::Destroy(&arrow);
    engine::Destroy(&shield);
    rt.StepFrames(1);
    EXPECT_EQ(world.ignoredPairCount(), 0u);

    // The ground ignores nothing any more: a new crate lands on it.
    GameObject& crate = DynamicBox("crate", {0.0f, 2.0f});
    rt.StepFrames(90);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
}

TEST_F(IgnoreCollisionTest, IgnoredPairsOutliveTheirObjectsNeverTheWorld) {
    auto other = std::make_unique<engine::Runtime>();
    GameObject& a = StaticBox("a", {0.0f, 0.0f});
    GameObject& b = DynamicBox("b", {0.0f, 0.5f});
    Physics2D::IgnoreCollision(*a.GetComponent<Collider2D>(), *b.GetComponent<Collider2D>());
    other->StepFrames(2);
    EXPECT_EQ(other->Module<engine::PhysicsWorld>().ignoredPairCount(), 1u);
    const engine::Ref<GameObject> refA(&a);
    const engine::Ref<GameObject> refB(&b);
    other.reset();  // under ASan: the colliders go with the runtime and must not reach into a freed world
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
}

}  // namespace
}  // namespace physics_test
