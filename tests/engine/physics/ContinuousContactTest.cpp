#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

using engine::CollisionDetectionMode2D;
using engine::ForceMode2D;
using Names = std::vector<std::string>;

constexpr float kStep = 1.0f / 60.0f;
// An enemy arrow moved by its curve every frame at 60 units/s, and the player's spear at its top throw.
constexpr float kArrowSpeed = 60.0f;
constexpr float kSpearSpeed = 35.8f;  // impulse 35.8 on 1 kg

enum class Projectile {
    KinematicArrow,  // trigger, kinematic, moved by its transform each frame
    SolidSpear,      // solid, dynamic, launched by an impulse
    TriggerSpear,    // trigger, dynamic, launched by an impulse
};

enum class Zone { KinematicSolid, KinematicTrigger, StaticTrigger, DynamicTrigger };

class BulletFixture : public PhysicsTest {
  protected:
    // A projectile marked continuous: the arrow 0.4 long, the spear's head 0.25 long; both 0.06 thick.
    GameObject& MakeProjectile(const std::string& name, Projectile kind, Vector2 at, float angleDegrees = 0.0f) {
        const bool kinematic = kind == Projectile::KinematicArrow;
        const Vector2 size = kinematic ? Vector2{0.4f, 0.06f} : Vector2{0.25f, 0.06f};
        GameObject& go = Box(name, at, size, kinematic ? &kKinematic : &kDynamic, kind != Projectile::SolidSpear);
        go.transform().localEulerAngles(Vector3{0.0f, 0.0f, angleDegrees});
        Body(go).collisionDetectionMode(CollisionDetectionMode2D::Continuous);
        return go;
    }
    // A thin upright zone, 0.2 wide and 2 tall.
    GameObject& MakeZone(const std::string& name, Zone kind, Vector2 at, Vector2 size = {0.2f, 2.0f}) {
        switch (kind) {
            case Zone::KinematicSolid:
                return KinematicBox(name, at, size);
            case Zone::KinematicTrigger:
                return KinematicBox(name, at, size, /*trigger=*/true);
            case Zone::StaticTrigger:
                return StaticBox(name, at, size, /*trigger=*/true);
            case Zone::DynamicTrigger: {
                GameObject& go = Box(name, at, size, &kDynamic, /*trigger=*/true);
                Body(go).gravityScale(0.0f);
                return go;
            }
        }
        return StaticBox(name, at, size);
    }
    static void Launch(GameObject& spear, Vector2 velocity) {
        Body(spear).mass(1.0f);
        Body(spear).AddForce(velocity, ForceMode2D::Impulse);
    }
};

struct PassCase {
    const char* label;
    Projectile projectile;
    Zone zone;
    float direction;  // +1 flies right, −1 flies left
};

class ThinZonePassedInOneStep : public BulletFixture, public ::testing::WithParamInterface<PassCase> {};

// The zone stands halfway between two of the projectile's step poses, so no pose overlaps it.
TEST_P(ThinZonePassedInOneStep, ReportsOnceOnBothSidesAndLeavesTheFlightAlone) {
    const PassCase& c = GetParam();
    const bool arrow = c.projectile == Projectile::KinematicArrow;
    const float perStep = (arrow ? kArrowSpeed : kSpearSpeed) * kStep;
    const float zoneX = 0.5f;
    const Vector2 start{zoneX - c.direction * 5.5f * perStep, 0.0f};
    GameObject& zone = MakeZone("zone", c.zone, {zoneX, 0.0f});
    GameObject& projectile = MakeProjectile("projectile", c.projectile, start);
    auto& zoneLog = Recorder(zone);
    auto& projectileLog = Recorder(projectile);
    if (!arrow) {
        Body(projectile).gravityScale(3.0f);
        Launch(projectile, {c.direction * kSpearSpeed, 0.0f});
    }
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        if (arrow) MoveTo(projectile, {start.x + c.direction * perStep * static_cast<float>(i), 0.0f});
        rt.StepFrames(1);
    }

    EXPECT_EQ(projectileLog.triggers, Names{"zone"});
    EXPECT_EQ(zoneLog.triggers, Names{"projectile"});
    EXPECT_TRUE(projectileLog.collisions.empty());
    EXPECT_TRUE(zoneLog.collisions.empty());
    EXPECT_EQ(world.touchingPairCount(), 0u);
    // A trigger stops nothing: the projectile is where it would be without the zone.
    const float expectedX = start.x + c.direction * perStep * static_cast<float>(steps);
    EXPECT_NEAR(projectile.transform().position().x, expectedX, 1e-3f);
    const float seconds = static_cast<float>(steps) * kStep;
    EXPECT_NEAR(projectile.transform().position().y, arrow ? 0.0f : -14.7f * seconds * seconds, 1e-3f);
    EXPECT_NEAR(zone.transform().position().x, zoneX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Projectiles, ThinZonePassedInOneStep,
    ::testing::Values(
        PassCase{"ArrowThroughKinematicLimb", Projectile::KinematicArrow, Zone::KinematicSolid, 1.0f},
        PassCase{"ArrowThroughKinematicLimbLeftwards", Projectile::KinematicArrow, Zone::KinematicSolid, -1.0f},
        PassCase{"ArrowThroughKinematicTrigger", Projectile::KinematicArrow, Zone::KinematicTrigger, -1.0f},
        PassCase{"ArrowThroughStaticTrigger", Projectile::KinematicArrow, Zone::StaticTrigger, -1.0f},
        PassCase{"ArrowThroughDynamicTrigger", Projectile::KinematicArrow, Zone::DynamicTrigger, 1.0f},
        PassCase{"SpearThroughKinematicHitZone", Projectile::SolidSpear, Zone::KinematicTrigger, 1.0f},
        PassCase{"SpearThroughKinematicHitZoneLeftwards", Projectile::SolidSpear, Zone::KinematicTrigger, -1.0f},
        PassCase{"SpearThroughStaticTrigger", Projectile::SolidSpear, Zone::StaticTrigger, 1.0f},
        PassCase{"SpearThroughDynamicTrigger", Projectile::SolidSpear, Zone::DynamicTrigger, 1.0f},
        PassCase{"TriggerSpearThroughKinematicLimb", Projectile::TriggerSpear, Zone::KinematicSolid, 1.0f}),
    [](const auto& info) { return std::string(info.param.label); });

struct OrderCase {
    const char* label;
    Projectile projectile;
    float direction;
};

class ZonesOnTheWay : public BulletFixture, public ::testing::WithParamInterface<OrderCase> {};

// Three thin zones crossed within one step, then a wide one the projectile stays inside for a while.
TEST_P(ZonesOnTheWay, ReportInTheOrderTheyAreMetAndTheLastOneOnlyOnce) {
    const OrderCase& c = GetParam();
    const bool arrow = c.projectile == Projectile::KinematicArrow;
    const float perStep = arrow ? 3.0f : 1.8f;  // the spear at 108 units/s, within Box2D's 2 units per step
    const float d = c.direction;
    const Vector2 start{-d * 0.5f, 0.0f};
    // Made in another order than the path meets them, so that order of creation cannot pass for it.
    GameObject& far = MakeZone("far", Zone::KinematicTrigger, {d * 0.6f * perStep, 0.0f}, {0.1f, 2.0f});
    GameObject& near = MakeZone("near", Zone::StaticTrigger, {d * 0.2f * perStep, 0.0f}, {0.1f, 2.0f});
    GameObject& middle = MakeZone("middle", Zone::DynamicTrigger, {d * 0.4f * perStep, 0.0f}, {0.1f, 2.0f});
    MakeZone("wide", Zone::StaticTrigger, {d * (perStep + 4.0f), 0.0f}, {8.0f, 2.0f});
    GameObject& projectile = MakeProjectile("projectile", c.projectile, start);
    auto& log = Recorder(projectile);
    auto& nearLog = Recorder(near);
    auto& middleLog = Recorder(middle);
    auto& farLog = Recorder(far);
    rt.StepFrames(1);  // in place before it flies: its first step only places it
    if (!arrow) {
        Body(projectile).gravityScale(0.0f);
        Launch(projectile, {d * perStep * 60.0f, 0.0f});
    }
    const int steps = 3;  // ends inside the wide zone
    for (int i = 1; i <= steps; ++i) {
        if (arrow) MoveTo(projectile, {start.x + d * perStep * static_cast<float>(i), 0.0f});
        rt.StepFrames(1);
    }
    rt.StepFrames(1);
    EXPECT_EQ(log.triggers, (Names{"near", "middle", "far", "wide"}));
    EXPECT_EQ(nearLog.triggers, Names{"projectile"});
    EXPECT_EQ(middleLog.triggers, Names{"projectile"});
    EXPECT_EQ(farLog.triggers, Names{"projectile"});
}

INSTANTIATE_TEST_SUITE_P(Paths, ZonesOnTheWay,
                         ::testing::Values(OrderCase{"ArrowRightwards", Projectile::KinematicArrow, 1.0f},
                                           OrderCase{"ArrowLeftwards", Projectile::KinematicArrow, -1.0f},
                                           OrderCase{"SpearRightwards", Projectile::SolidSpear, 1.0f},
                                           OrderCase{"SpearLeftwards", Projectile::SolidSpear, -1.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

using BulletTest = BulletFixture;

TEST_F(BulletTest, TwoProjectilesWhosePathsCrossMidStepBothHearOfIt) {
    // The spear flies right along y = 0 and meets the falling arrow at x = −0.3 halfway through step 5; neither
    // pose at either end of that step overlaps the other projectile or its path alone.
    GameObject& spear = MakeProjectile("spear", Projectile::SolidSpear, {-3.0f, 0.0f});
    GameObject& arrow = MakeProjectile("arrow", Projectile::KinematicArrow, {-0.3f, 4.5f}, 90.0f);
    auto& spearLog = Recorder(spear);
    auto& arrowLog = Recorder(arrow);
    Body(spear).gravityScale(0.0f);
    Launch(spear, {36.0f, 0.0f});
    for (int step = 1; step <= 8; ++step) {
        MoveTo(arrow, {-0.3f, 4.5f - static_cast<float>(step)});
        rt.StepFrames(1);
    }
    EXPECT_EQ(spearLog.triggers, Names{"arrow"});
    EXPECT_EQ(arrowLog.triggers, Names{"spear"});
    EXPECT_NEAR(spear.transform().position().x, -3.0f + 8 * 0.6f, 1e-3f);
}

TEST_F(BulletTest, ATurningBarMeetsAZoneItsTipOnlyReachesMidTurn) {
    // A bar 4 long turned about its middle from -40 to +40 degrees in one step: at either end of the step its
    // right tip is at x = 1.53, halfway through the turn it is at x = 2. The near post stands between those, the
    // far one beyond the tip's reach.
    GameObject& bar = MakeProjectile("bar", Projectile::KinematicArrow, {0.0f, 0.0f}, -40.0f);
    bar.transform().localScale(Vector3{10.0f, 1.0f, 1.0f});
    GameObject& nearPost = MakeZone("nearPost", Zone::StaticTrigger, {1.8f, 0.0f}, {0.1f, 0.4f});
    GameObject& farPost = MakeZone("farPost", Zone::StaticTrigger, {2.2f, 0.0f}, {0.1f, 0.4f});
    auto& barLog = Recorder(bar);
    auto& nearLog = Recorder(nearPost);
    auto& farLog = Recorder(farPost);
    rt.StepFrames(1);
    ASSERT_TRUE(barLog.triggers.empty());
    bar.transform().localEulerAngles(Vector3{0.0f, 0.0f, 40.0f});
    rt.StepFrames(1);
    EXPECT_EQ(barLog.triggers, Names{"nearPost"});
    EXPECT_EQ(nearLog.triggers, Names{"bar"});
    EXPECT_TRUE(farLog.triggers.empty());
}

TEST_F(BulletTest, ProjectileThatIsNotContinuousStillSkipsAThinZone) {
    // What the mark is for: the same throw without it passes the zone unseen, as Box2D alone would.
    GameObject& zone = MakeZone("zone", Zone::KinematicTrigger, {0.5f, 0.0f});
    GameObject& spear = MakeProjectile("spear", Projectile::SolidSpear, {0.5f - 5.5f * kSpearSpeed * kStep, 0.0f});
    Body(spear).collisionDetectionMode(CollisionDetectionMode2D::Discrete);
    auto& log = Recorder(zone);
    Launch(spear, {kSpearSpeed, 0.0f});
    rt.StepFrames(12);
    EXPECT_TRUE(log.triggers.empty());
}

TEST_F(BulletTest, TeleportedBeforeItsFirstStepIsPlacedNotSwept) {
    // A pooled projectile is activated where it was parked and then put into the thrower's hand: the way from
    // the parking place is no flight.
    GameObject& zone = MakeZone("zone", Zone::StaticTrigger, {0.0f, 0.0f});
    auto& log = Recorder(zone);
    GameObject& arrow = MakeProjectile("arrow", Projectile::KinematicArrow, {-20.0f, 0.0f});
    MoveTo(arrow, {5.0f, 0.0f});
    rt.StepFrames(3);
    EXPECT_TRUE(log.triggers.empty());
    // Once it has taken part in a step, a move by code is flight.
    MoveTo(arrow, {-5.0f, 0.0f});
    rt.StepFrames(1);
    EXPECT_EQ(log.triggers, Names{"arrow"});
    // Back to the pool and out again on the other side between two steps: placed again.
    arrow.SetActive(false);
    MoveTo(arrow, {5.0f, 0.0f});
    arrow.SetActive(true);
    rt.StepFrames(2);
    EXPECT_EQ(log.triggers, Names{"arrow"});
}

enum class Block { LayerMatrix, IgnoredPair };

class SweptPastABlockedZone : public BulletFixture, public ::testing::WithParamInterface<Block> {
  protected:
    void Set(GameObject& arrow, GameObject& zone, bool blocked) {
        if (GetParam() == Block::LayerMatrix) {
            engine::Physics2D::IgnoreLayerCollision(arrow.layer(), zone.layer(), blocked);
        } else {
            engine::Physics2D::IgnoreCollision(*arrow.GetComponent<engine::Collider2D>(),
                                               *zone.GetComponent<engine::Collider2D>(), blocked);
        }
    }
};

TEST_P(SweptPastABlockedZone, ReportsNothingUntilThePairMayMeet) {
    GameObject& zone = MakeZone("zone", Zone::KinematicSolid, {0.5f, 0.0f});
    zone.layer(9);
    GameObject& arrow = MakeProjectile("arrow", Projectile::KinematicArrow, {0.0f, 0.0f});
    arrow.layer(8);
    auto& log = Recorder(arrow);
    Set(arrow, zone, true);
    rt.StepFrames(1);
    MoveTo(arrow, {1.0f, 0.0f});  // across the zone within one step
    rt.StepFrames(1);
    EXPECT_TRUE(log.triggers.empty());
    Set(arrow, zone, false);
    MoveTo(arrow, {0.0f, 0.0f});  // and back
    rt.StepFrames(1);
    EXPECT_EQ(log.triggers, Names{"zone"});
}

INSTANTIATE_TEST_SUITE_P(Blocks, SweptPastABlockedZone, ::testing::Values(Block::LayerMatrix, Block::IgnoredPair),
                         [](const auto& info) {
                             return std::string(info.param == Block::LayerMatrix ? "LayerMatrix" : "IgnoredPair");
                         });

struct WallCase {
    const char* label;
    bool kinematicWall;
    bool continuous;
    float wallSpeed = 0.0f;  // a kinematic wall coming towards the spear
};

class ThinSolidWall : public BulletFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(ThinSolidWall, StopsTheSpearAndBothHearOfIt) {
    const WallCase& c = GetParam();
    const float wallX = 0.5f;
    GameObject& wall = c.kinematicWall ? KinematicBox("wall", {wallX, 0.0f}, {0.05f, 2.0f})
                                       : StaticBox("wall", {wallX, 0.0f}, {0.05f, 2.0f});
    GameObject& spear = MakeProjectile("spear", Projectile::SolidSpear, {wallX - 5.5f * kSpearSpeed * kStep, 0.0f});
    if (!c.continuous) Body(spear).collisionDetectionMode(CollisionDetectionMode2D::Discrete);
    Body(spear).gravityScale(0.0f);
    auto& wallLog = Recorder(wall);
    auto& spearLog = Recorder(spear);
    if (c.wallSpeed != 0.0f) Body(wall).velocity({-c.wallSpeed, 0.0f});
    Launch(spear, {kSpearSpeed, 0.0f});
    rt.StepFrames(12);
    EXPECT_EQ(spearLog.collisions, Names{"wall"});
    EXPECT_EQ(wallLog.collisions, Names{"spear"});
    EXPECT_TRUE(spearLog.triggers.empty());
    EXPECT_LT(spear.transform().position().x, wall.transform().position().x);
}

INSTANTIATE_TEST_SUITE_P(Walls, ThinSolidWall,
                         ::testing::Values(WallCase{"Static", false, true}, WallCase{"Kinematic", true, true},
                                           WallCase{"StaticWithoutTheMark", false, false},
                                           WallCase{"KinematicWithoutTheMark", true, false},
                                           WallCase{"KinematicComingTowardsIt", true, true, 30.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace physics_test
