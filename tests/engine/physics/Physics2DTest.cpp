/*
 * Checks the static queries of Physics2D, that is rays, ray lists and circle or box overlaps,
 * against one small scene that SetUp builds anew for each test. Two tables of cases each feed a
 * single test body, which asks the query and compares names, order and geometry with the row.
 * Nearly all of these tests ask without stepping the runtime first, so they also rely on queries
 * seeing objects that were only just made. Results are compared by object name, which turns a null
 * collider into an empty string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Physics2D;
using engine::QueryTriggers;
using engine::RaycastHit2D;
using Names = std::vector<std::string>;

constexpr std::uint32_t kAll = Physics2D::kAllLayers;

// A row of colliders along y = 0 over a floor:
//   floor   static box, top at y = −1.5, x −10…10
//   zone    kinematic trigger box, x 2.5…3.5
//   crate   dynamic box on layer 5, x 5.5…6.5, y −0.5…0.5
//   ball    static circle of radius 0.5 at (9, 0)
//   shaft   horizontal capsule (three pieces) x 11…13
//   hidden  an inactive box at (1, 0)
// made in another order than they stand, so that neither order passes for the other.
class SceneFixture : public PhysicsTest {
  protected:
    // Gravity is off so that the crate, the one dynamic body here, stays at y = 0 when a test
    // steps. The order of the calls is part of the expected results: overlap lists come in
    // creation order, ball, crate, zone, floor, shaft, while a ray to the right meets zone, crate,
    // ball, shaft. Moving a block here means reordering the names in the AreaCase rows.
    void SetUp() override {
        Physics2D::gravity({0.0f, 0.0f});
        GameObject& ball = GameObject::Create("ball");
        ball.transform().position(Vector3{9.0f, 0.0f, 0.0f});
        ball.AddComponent<engine::CircleCollider2D>().radius(0.5f);
        GameObject& crate = DynamicBox("crate", {6.0f, 0.0f});
        // The other objects stay off layer 5, so LayerBit(5) selects the crate alone and its
        // complement leaves out just the crate.
        crate.layer(5);
        KinematicBox("zone", {3.0f, 0.0f}, {1.0f, 2.0f}, /*trigger=*/true);
        StaticBox("floor", {0.0f, -2.0f}, {20.0f, 1.0f});
        GameObject& shaft = GameObject::Create("shaft");
        shaft.transform().position(Vector3{12.0f, 0.0f, 0.0f});
        auto& capsule = shaft.AddComponent<engine::CapsuleCollider2D>();
        capsule.direction(engine::CapsuleDirection2D::Horizontal);
        // Length 2 around x = 12 puts the tips at 11 and 13, the distances that the ray cases
        // count on.
        capsule.size({2.0f, 0.5f});
        // It spans x 0.5 to 1.5, between the origin and the zone, so a query that counted inactive
        // objects would report it at 0.5, ahead of the zone at 2.5.
        StaticBox("hidden", {1.0f, 0.0f}).SetActive(false);
    }
    // Null gives an empty name, so a query that found nothing can be compared, or printed in a
    // failure message, without being dereferenced.
    static std::string NameOf(const Collider2D* collider) { return collider ? collider->gameObject().name() : ""; }
    // Keeps order and duplicates, so comparing the result checks both as well as membership.
    static Names NamesOf(const std::vector<Collider2D*>& colliders) {
        Names names;
        for (const Collider2D* c : colliders) names.push_back(NameOf(c));
        return names;
    }
};

// One ray and what it should hit. The hit distance is in world units from the origin, not in
// multiples of the direction's length. Where expected is null, the test returns before it reads
// point, normal and hitDistance, so those rows leave them empty.
struct RayCase {
    const char* label;
    Vector2 origin;
    Vector2 direction;
    float distance;
    std::uint32_t mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: nothing
    Vector2 point;
    Vector2 normal;
    float hitDistance;
};

class RaycastFinds : public SceneFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastFinds, TheNearestColliderOnTheRay) {
    const RayCase& c = GetParam();
    const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(hit) << NameOf(hit.collider);
        return;
    }
    // Stops the test on a miss, since the checks below would compare the fields of an empty hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), c.expected);
    // The bound is 1e-4 for hits within one unit, 5.5e-4 at 5.5 and about 0.05 at 505.5.
    const float tolerance = 1e-4f * std::max(1.0f, c.hitDistance);  // float rounding far from the origin
    EXPECT_NEAR(hit.point.x, c.point.x, tolerance);
    EXPECT_NEAR(hit.point.y, c.point.y, tolerance);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit.distance, c.hitDistance, tolerance);
    // The fraction is relative to the ray's length, capped at kMaxRayDistance: a hit at 2.5 on a
    // ray of 20 gives 0.125.
    const float length = std::min(c.distance, Physics2D::kMaxRayDistance);
    EXPECT_NEAR(hit.fraction, c.hitDistance / length, 1e-5f);
}

constexpr QueryTriggers kWith = QueryTriggers::Include;
constexpr QueryTriggers kWithout = QueryTriggers::Ignore;

// Lengths 2.4 and 2.6 bracket the zone's near face at 2.5. The slanted ray runs from (6, 3)
// straight at the ball's centre, 3√2 ≈ 4.243 away, so it stops one radius earlier at 3.743, at
// about (8.646, 0.354). A ray that starts inside a collider reports distance 0, its own origin as
// the point and the reversed direction as the normal. The long ray covers 500 + 5.5 = 505.5 and
// passes the zone because triggers are ignored. Labels become test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastFinds,
    ::testing::Values(
        RayCase{"TriggersCount", {0, 0}, {1, 0}, 20, kAll, kWith, "zone", {2.5f, 0}, {-1, 0}, 2.5f},
        RayCase{"TriggersLeftOut", {0, 0}, {1, 0}, 20, kAll, kWithout, "crate", {5.5f, 0}, {-1, 0}, 5.5f},
        RayCase{"MaskLeavesOutLayer5",
                {0, 0},
                {1, 0},
                20,
                ~Physics2D::LayerBit(5),
                kWithout,
                "ball",
                {8.5f, 0},
                {-1, 0},
                8.5f},
        RayCase{"OnlyLayer5", {0, 0}, {1, 0}, 20, Physics2D::LayerBit(5), kWith, "crate", {5.5f, 0}, {-1, 0}, 5.5f},
        RayCase{"TooShort", {0, 0}, {1, 0}, 2.4f, kAll, kWith, nullptr, {}, {}, 0},
        RayCase{"JustLongEnough", {0, 0}, {1, 0}, 2.6f, kAll, kWith, "zone", {2.5f, 0}, {-1, 0}, 2.5f},
        RayCase{"DownOntoTheFloor", {0, 3}, {0, -1}, 20, kAll, kWith, "floor", {0, -1.5f}, {0, 1}, 4.5f},
        RayCase{"DirectionOfAnyLength", {0, 3}, {0, -5}, 20, kAll, kWith, "floor", {0, -1.5f}, {0, 1}, 4.5f},
        RayCase{"OntoTheTopOfTheBall", {9, 3}, {0, -1}, 20, kAll, kWith, "ball", {9, 0.5f}, {0, 1}, 2.5f},
        RayCase{"SlantedOntoTheBall",
                {9 - 3, 3},
                {1, -1},
                20,
                kAll,
                kWith,
                "ball",
                {9 - 0.5f * std::sqrt(0.5f), 0.5f * std::sqrt(0.5f)},
                {-std::sqrt(0.5f), std::sqrt(0.5f)},
                3 * std::sqrt(2.0f) - 0.5f},
        RayCase{"FromTheRight", {20, 0}, {-1, 0}, 20, kAll, kWith, "shaft", {13, 0}, {1, 0}, 7},
        RayCase{"StartingInsideTheCrate", {6, 0}, {1, 0}, 20, kAll, kWith, "crate", {6, 0}, {-1, 0}, 0},
        RayCase{"InactiveObjectsAreNotThere", {1, 3}, {0, -1}, 20, kAll, kWith, "floor", {1, -1.5f}, {0, 1}, 4.5f},
        RayCase{"UnboundedByDefault",
                {-500, 0},
                {1, 0},
                Physics2D::kMaxRayDistance,
                kAll,
                kWithout,
                "crate",
                {5.5f, 0},
                {-1, 0},
                505.5f},
        RayCase{"ZeroDirection", {0, 0}, {0, 0}, 20, kAll, kWith, nullptr, {}, {}, 0},
        RayCase{"UpIntoNothing", {0, 0}, {0, 1}, 20, kAll, kWith, nullptr, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

using QueryTest = SceneFixture;

TEST_F(QueryTest, RaycastAllListsEveryColliderOnceNearestFirst) {
    // Mask and trigger setting are left to their defaults; the zone in the result shows that
    // triggers count by default.
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f);
    Names names;
    std::vector<float> distances;
    for (const RaycastHit2D& hit : hits) {
        names.push_back(NameOf(hit.collider));
        distances.push_back(hit.distance);
    }
    EXPECT_EQ(names, (Names{"zone", "crate", "ball", "shaft"}));  // the capsule's three pieces count once
    // Must hold before the indexing below, because a failed EXPECT on the names would let the test
    // run on.
    ASSERT_EQ(distances.size(), 4u);
    EXPECT_NEAR(distances[0], 2.5f, 1e-4f);
    EXPECT_NEAR(distances[1], 5.5f, 1e-4f);
    EXPECT_NEAR(distances[2], 8.5f, 1e-4f);
    EXPECT_NEAR(distances[3], 11.0f, 1e-4f);

    // Of the colliders the ray starts in, and then leftwards.
    const auto back = Physics2D::RaycastAll({6.0f, 0.0f}, {-1.0f, 0.0f}, 20.0f, kAll, QueryTriggers::Ignore);
    // The zone to the left is a trigger and the hidden box is inactive, which leaves the crate
    // around the starting point.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(NameOf(back[0].collider), "crate");
    EXPECT_EQ(back[0].distance, 0.0f);
}

TEST_F(QueryTest, QueriesSeeWhatCodeMovedOrMadeSinceTheLastStep) {
    rt.StepFrames(1);
    GameObject& crate = *GameObject::Find("crate");
    // Writes just the transform, with no step before the query. The crate now spans x 1 to 2, so
    // it hides the zone at 2.5; at its old place the ray would report the zone.
    MoveTo(crate, {1.5f, 0.0f});
    EXPECT_EQ(NameOf(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}).collider), "crate");
    StaticBox("post", {0.0f, 2.0f});
    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({0.0f, 2.0f}, 0.1f)), "post");
    // And they leave the simulation as it was: nothing was woken or moved by asking.
    EXPECT_EQ(crate.transform().position().x, 1.5f);
}

// The box flag decides which fields are read: radius for a circle, size and angleDegrees for a
// box. The fields of the other shape are left at zero in the rows.
struct AreaCase {
    const char* label;
    bool box;  // otherwise a circle
    Vector2 center;
    float radius;  // circle
    Vector2 size;  // box
    float angleDegrees;
    std::uint32_t mask;
    QueryTriggers triggers;
    Names expected;  // in the order the objects were made
};

class OverlapArea : public SceneFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(OverlapArea, ListsTheCollidersInsideInCreationOrder) {
    const AreaCase& c = GetParam();
    const std::vector<Collider2D*> all =
        c.box ? Physics2D::OverlapBoxAll(c.center, c.size, c.angleDegrees, c.mask, c.triggers)
              : Physics2D::OverlapCircleAll(c.center, c.radius, c.mask, c.triggers);
    EXPECT_EQ(NamesOf(all), c.expected);
    // The single-result call must return the first entry of the list, the oldest object, or null
    // when the list is empty.
    const Collider2D* first = c.box ? Physics2D::OverlapBox(c.center, c.size, c.angleDegrees, c.mask, c.triggers)
                                    : Physics2D::OverlapCircle(c.center, c.radius, c.mask, c.triggers);
    EXPECT_EQ(NameOf(first), c.expected.empty() ? "" : c.expected.front());
}

// Several rows lie just either side of an edge. The circle at 4.55 with radius 0.97 reaches 5.52,
// past the crate's face at 5.5, while the one in the gap covers 3.6 to 5.4 and touches nothing.
// The boxes at x = 2 end at 2.48 and 2.52 around the zone's face at 2.5. The bar lies flat at y
// 1.4 to 1.6, above the crate; turned by 45° its lower end comes down to about (6.37, 0.37),
// inside the crate. The last box reaches down to −1.7, below the floor's top at −1.5.
INSTANTIATE_TEST_SUITE_P(
    Areas, OverlapArea,
    ::testing::Values(
        AreaCase{"CircleOnTheZone", false, {3, 0}, 0.6f, {}, 0, kAll, kWith, {"zone"}},
        AreaCase{"CircleOnTheZoneWithoutTriggers", false, {3, 0}, 0.6f, {}, 0, kAll, kWithout, {}},
        AreaCase{"CircleInTheGap", false, {4.5f, 0}, 0.9f, {}, 0, kAll, kWith, {}},
        AreaCase{"CircleJustReachingTheCrate", false, {4.55f, 0}, 0.97f, {}, 0, kAll, kWith, {"crate"}},
        AreaCase{"WideCircle", false, {6, 0}, 3.6f, {}, 0, kAll, kWith, {"ball", "crate", "zone", "floor"}},
        AreaCase{"WideCircleMasked", false, {6, 0}, 3.6f, {}, 0, ~Physics2D::LayerBit(5), kWithout, {"ball", "floor"}},
        AreaCase{"CircleOnTheCapsuleEnd", false, {13.2f, 0}, 0.3f, {}, 0, kAll, kWith, {"shaft"}},
        AreaCase{"CircleOnTheInactiveObject", false, {1, 0}, 0.3f, {}, 0, kAll, kWith, {}},
        AreaCase{"SmallBoxInsideTheCrate", true, {6, 0}, 0, {0.2f, 0.2f}, 0, kAll, kWith, {"crate"}},
        AreaCase{"FlatBarAboveTheCrate", true, {7.5f, 1.5f}, 0, {3.2f, 0.2f}, 0, kAll, kWith, {}},
        AreaCase{"TurnedBarOntoTheCratesCorner", true, {7.5f, 1.5f}, 0, {3.2f, 0.2f}, 45, kAll, kWith, {"crate"}},
        AreaCase{"BoxEdgeShortOfTheZone", true, {2.0f, 0}, 0, {0.96f, 0.5f}, 0, kAll, kWith, {}},
        AreaCase{"BoxEdgeOnTheZone", true, {2.0f, 0}, 0, {1.04f, 0.5f}, 0, kAll, kWith, {"zone"}},
        AreaCase{"BoxOverEverything",
                 true,
                 {6, 0},
                 0,
                 {16, 3.4f},
                 0,
                 kAll,
                 kWith,
                 {"ball", "crate", "zone", "floor", "shaft"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace physics_test
