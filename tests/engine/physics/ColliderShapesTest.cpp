/*
 * Checks how collider geometry is cut into simple pieces, first on ColliderShapes alone and then
 * through components in a physics world. The parameterized part hands outlines to AddOutline and
 * judges the pieces by winding, convexity, corner count and summed area, so the exact place of the
 * cuts does not matter. The fixture tests go on to point queries, the report of an unusable
 * polygon and the world shapes of a capsule.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/ColliderShapes.hpp"
#include "engine/physics/PolygonCollider2D.hpp"

namespace physics_test {
namespace {

using engine::ColliderShapes;

// Sums the cross products of neighbouring corners, which gives twice the signed area: positive for
// counter-clockwise order, negative for clockwise. The unit square (0,0), (1,0), (1,1), (0,1) adds
// 0 + 1 + 1 + 0 = 2 and yields 1.
float Area(const ColliderShapes::Piece& piece) {
    float twice = 0.0f;
    for (int i = 0; i < piece.pointCount; ++i) {
        const Vector2 a = piece.points[static_cast<std::size_t>(i)];
        const Vector2 b = piece.points[static_cast<std::size_t>((i + 1) % piece.pointCount)];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

// Rejects a right turn between two consecutive edges. It presumes counter-clockwise corners, so a
// clockwise convex piece fails too; the small tolerance lets collinear corners through despite
// rounding.
bool Convex(const ColliderShapes::Piece& piece) {
    for (int i = 0; i < piece.pointCount; ++i) {
        const Vector2 a = piece.points[static_cast<std::size_t>(i)];
        const Vector2 b = piece.points[static_cast<std::size_t>((i + 1) % piece.pointCount)];
        const Vector2 c = piece.points[static_cast<std::size_t>((i + 2) % piece.pointCount)];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
    }
    return true;
}

std::vector<Vector2> RegularPolygon(int corners, float radius) {
    std::vector<Vector2> out;
    for (int i = 0; i < corners; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(corners);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

struct OutlineCase {
    const char* label;
    std::vector<Vector2> outline;
    bool usable;
    float area;
    std::size_t pieces;  // 0: any number
};

class Outlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, SplitIntoConvexPiecesThatCoverTheOutline) {
    const OutlineCase& c = GetParam();
    ColliderShapes shapes;
    EXPECT_EQ(shapes.AddOutline(c.outline), c.usable);
    if (!c.usable) return;
    if (c.pieces) {
        EXPECT_EQ(shapes.pieces().size(), c.pieces);
    }
    float area = 0.0f;
    for (const auto& piece : shapes.pieces()) {
        EXPECT_FALSE(piece.circle);
        EXPECT_LE(piece.pointCount, ColliderShapes::kMaxPolygonPoints);
        EXPECT_GT(Area(piece), 0.0f) << "counter-clockwise";
        EXPECT_TRUE(Convex(piece));
        area += Area(piece);
    }
    EXPECT_NEAR(area, c.area, 1e-3f);
}

// Twelve triangles with two unit sides and 30 degrees between them: 0.5 * 12 * 0.5 = 3.
const float kTwelveGonArea = 0.5f * 12.0f * std::sin(2.0f * 3.14159265f / 12.0f);

// The clockwise square still expects +1, since pieces must come out counter-clockwise whatever the
// input order. The L is 2x1 plus 1x1, hence 3. The bow tie crosses itself, and the signed areas of
// its two halves cancel to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Outlines,
    ::testing::Values(OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 1.0f, 1},
                      OutlineCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 1.0f, 1},
                      OutlineCase{
                          "ClosedWithRepeatedFirstPoint", {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, true, 2.0f, 1},
                      OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true, 3.0f, 4},
                      OutlineCase{"TwelveCorners", RegularPolygon(12, 1.0f), true, kTwelveGonArea, 2},
                      OutlineCase{"Collinear", {{0, 0}, {1, 0}, {2, 0}}, false, 0.0f, 0},
                      OutlineCase{"TwoPoints", {{0, 0}, {1, 1}}, false, 0.0f, 0},
                      OutlineCase{"BowTie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, 0.0f, 0}),
    [](const auto& info) { return std::string(info.param.label); });

using ColliderTest = PhysicsTest;

TEST_F(ColliderTest, ConcavePolygonColliderLeavesItsNotchEmpty) {
    GameObject& go = GameObject::Create("hook");
    go.transform().position(Vector3{10.0f, 0.0f, 0.0f});
    go.AddComponent<engine::PolygonCollider2D>().points({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    auto* collider = go.GetComponent<engine::Collider2D>();
    world.ResolvePending();
    EXPECT_TRUE(collider->OverlapPoint({10.5f, 1.5f}));
    EXPECT_TRUE(collider->OverlapPoint({11.5f, 0.5f}));
    // Local point (1.5, 1.5) lies within the outline's 2x2 bounds but in the notch, so a check
    // against the bounds alone would hit.
    EXPECT_FALSE(collider->OverlapPoint({11.5f, 1.5f}));
}

TEST_F(ColliderTest, BadPolygonIsLoggedOnceAndDoesNotCrash) {
    engine::LogCapture log;
    GameObject& go = GameObject::Create("flat");
    auto& polygon = go.AddComponent<engine::PolygonCollider2D>();
    polygon.points({{0, 0}, {1, 0}, {2, 0}});
    rt.StepFrames(2);
    EXPECT_FALSE(polygon.simulatedShape());
    // Two frames ran with the same bad points; a report repeated every frame would give two lines.
    EXPECT_EQ(log.lines().size(), 1u);
    polygon.points({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(polygon.simulatedShape());
}

TEST_F(ColliderTest, CapsuleIsABoxBetweenTwoCircles) {
    GameObject& go = GameObject::Create("shin");
    go.transform().position(Vector3{0.0f, 2.0f, 0.0f});
    go.transform().localEulerAngles(Vector3{0.0f, 0.0f, 90.0f});  // lying along −x
    go.AddComponent<engine::CapsuleCollider2D>().size({0.4f, 2.0f});
    std::vector<engine::WorldShape2D> shapes;
    world.CollectShapes(shapes);
    ASSERT_EQ(shapes.size(), 3u);
    std::vector<float> circleXs;
    for (const auto& s : shapes) {
        if (!s.circle) continue;
        EXPECT_NEAR(s.radius, 0.2f, 1e-5f);
        EXPECT_NEAR(s.center.y, 2.0f, 1e-5f);
        circleXs.push_back(s.center.x);
    }
    ASSERT_EQ(circleXs.size(), 2u);
    // The radius is half the width, 0.2, and the centres sit 2.0 / 2 - 0.2 = 0.8 to either side of
    // the middle, so 1.6 apart. Distance and sum hold whichever circle is listed first.
    EXPECT_NEAR(std::fabs(circleXs[0] - circleXs[1]), 1.6f, 1e-4f);
    EXPECT_NEAR(circleXs[0] + circleXs[1], 0.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
