/*
 * Checks the shape helpers by arithmetic alone: each test builds a shape from plain numbers,
 * passes it through Outline, Inked or MirroredX, and reads the fields of the shape that comes
 * back. Nothing is drawn. Polygons are judged by the distance of each grown corner from the
 * original edges, while the other kinds are compared field by field.
 */
#include "engine/render/SpriteShapes.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr Color kInk{0.1f, 0.05f, 0.02f, 1.0f};
constexpr Color kFill{0.8f, 0.2f, 0.2f, 1.0f};

// Signed distance of `p` from the line through a and b, positive on the side away from `inside`.
float OutwardDistance(Vector2 a, Vector2 b, Vector2 inside, Vector2 p) {
    const Vector2 d = (b - a).normalized();
    // The normal is the edge direction turned a quarter turn left, so it points inward or outward
    // depending on the winding. The sign taken from `inside` cancels that. For the edge (0,0) to
    // (4,0) with inside (2.5,1.75), the normal is (0,1) and the sign is -1, so (0,-0.25) measures
    // +0.25. Walking the edge backwards flips both and gives the same result.
    const Vector2 normal{-d.y, d.x};
    const float sideOfInside = Vector2::Dot(inside - a, normal) < 0.0f ? 1.0f : -1.0f;
    return sideOfInside * Vector2::Dot(p - a, normal);
}

TEST(SpriteShapesOutline, APolygonGrowsEveryEdgeByTheWidthWhicheverWayItWinds) {
    const std::vector<Vector2> counterClockwise{{0.0f, 0.0f}, {4.0f, 0.0f}, {5.0f, 3.0f}, {1.0f, 4.0f}};
    const std::vector<Vector2> clockwise(counterClockwise.rbegin(), counterClockwise.rend());
    for (const auto& points : {counterClockwise, clockwise}) {
        const SpriteShape shape = Polygon(points, kFill);
        const SpriteShape outline = Outline(shape, 0.25f, kInk);
        // This has to stop the test on a mismatch, because the loop below indexes both point lists
        // with the same i.
        ASSERT_EQ(outline.points.size(), points.size());
        EXPECT_EQ(outline.color, kInk);
        EXPECT_EQ(shape.color, kFill) << "the shape itself is left as it was";
        // The mean of the corners, here (2.5, 1.75), lies inside because this quad is convex. With
        // a concave polygon it could fall outside and turn the expected sign around.
        Vector2 centroid;
        for (Vector2 p : points) centroid += p / static_cast<float>(points.size());
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = points[i];
            // The modulo closes the loop: with four points, i = 3 pairs the last point with point
            // 0.
            const Vector2 b = points[(i + 1) % n];
            // Both ends of the grown edge lie on the original edge's line moved out by the width.
            for (Vector2 p : {outline.points[i], outline.points[(i + 1) % n]})
                EXPECT_NEAR(OutwardDistance(a, b, centroid, p), 0.25f, 1e-4f) << "edge " << i;
        }
    }
}

TEST(SpriteShapesOutline, AVerySharpCornerIsCutShortInsteadOfSpikingOut) {
    // The corner at (6,0) has an angle of about 9.5 degrees. A full miter reaches width / sin(half
    // angle), or 0.25 / 0.082, which is about 3. The limit of 1.25 checked below is five widths.
    const SpriteShape outline = Outline(Polygon({{0.0f, 0.0f}, {6.0f, 0.0f}, {0.0f, 1.0f}}, kFill), 0.25f, kInk);
    const Vector2 tip = outline.points[1];
    EXPECT_GT(tip.x, 6.0f) << "still outside the shape";
    EXPECT_LT((tip - Vector2{6.0f, 0.0f}).magnitude(), 1.25f) << "a true miter would reach three units out";
}

TEST(SpriteShapesOutline, RoundShapesAndStrokesGrowByTheWidthOnEverySide) {
    const float w = 0.5f;
    const SpriteShape circle = Outline(Circle({1.0f, 2.0f}, 3.0f, kFill), w, kInk);
    EXPECT_FLOAT_EQ(circle.radius, 3.5f);
    EXPECT_EQ(circle.center, (Vector2{1.0f, 2.0f}));

    const SpriteShape capsule = Outline(Capsule({0.0f, 0.0f}, {2.0f, 1.0f}, 0.3f, kFill), w, kInk);
    EXPECT_FLOAT_EQ(capsule.radius, 0.8f);
    EXPECT_EQ(capsule.to, (Vector2{2.0f, 1.0f}));

    const SpriteShape ellipse = Outline(Ellipse({0.0f, 0.0f}, {2.0f, 1.0f}, kFill, 30.0f), w, kInk);
    EXPECT_EQ(ellipse.radii, (Vector2{2.5f, 1.5f}));
    EXPECT_FLOAT_EQ(ellipse.rotationDegrees, 30.0f);

    // The box moves out by 0.5 and the corner radius grows by the same 0.5, so the lower-left arc
    // keeps its centre: -1 + 0.5 before and -1.5 + 1.0 after are both -0.5.
    const SpriteShape rect = Outline(RoundRect({-1.0f, -2.0f}, {3.0f, 4.0f}, 0.5f, kFill), w, kInk);
    EXPECT_EQ(rect.min, (Vector2{-1.5f, -2.5f}));
    EXPECT_EQ(rect.max, (Vector2{3.5f, 4.5f}));
    EXPECT_FLOAT_EQ(rect.radius, 1.0f) << "the corners stay concentric";

    // A line's width spans both of its sides, so it grows by twice the outline: 0.2 + 2 * 0.5 =
    // 1.2. Radii grow by it only once.
    const SpriteShape line = Outline(Line({{0.0f, 0.0f}, {1.0f, 1.0f}}, 0.2f, kFill, true), w, kInk);
    EXPECT_FLOAT_EQ(line.width, 1.2f);
    EXPECT_TRUE(line.closed);
    for (const SpriteShape* s : {&circle, &capsule, &ellipse, &rect, &line}) EXPECT_EQ(s->color, kInk);
}

TEST(SpriteShapesInked, AllOutlinesComeBeforeAllShapesInTheirOrder) {
    const std::vector<SpriteShape> shapes{Circle({0.0f, 0.0f}, 1.0f, kFill),
                                          RoundRect({0.0f, 0.0f}, {2.0f, 1.0f}, 0.2f, kFill)};
    const std::vector<SpriteShape> inked = Inked(shapes, 0.1f, kInk);
    ASSERT_EQ(inked.size(), 4u);
    // Slots 0 and 1 hold the grown ink copies, slots 2 and 3 the untouched fills. Painted in list
    // order, no shape's ink can cover a neighbour's fill.
    EXPECT_EQ(inked[0].type, SpriteShapeType::Circle);
    EXPECT_FLOAT_EQ(inked[0].radius, 1.1f);
    EXPECT_EQ(inked[1].type, SpriteShapeType::RoundRect);
    EXPECT_EQ(inked[1].color, kInk);
    EXPECT_EQ(inked[2].color, kFill);
    EXPECT_FLOAT_EQ(inked[2].radius, 1.0f);
    EXPECT_EQ(inked[3].max, (Vector2{2.0f, 1.0f}));
}

TEST(SpriteShapesMirror, AShapeTurnsToFaceTheOtherWayAndBack) {
    // Negating x alone would leave min.x at -1 and max.x at -3, so the two x values must also
    // trade places.
    const SpriteShape rect = MirroredX(RoundRect({1.0f, -1.0f}, {3.0f, 2.0f}, 0.4f, kFill));
    EXPECT_EQ(rect.min, (Vector2{-3.0f, -1.0f})) << "min stays the lower-left corner";
    EXPECT_EQ(rect.max, (Vector2{-1.0f, 2.0f}));

    // A reflection reverses the sense of rotation, so the angle changes sign along with the
    // centre's x.
    const SpriteShape ellipse = MirroredX(Ellipse({2.0f, 1.0f}, {1.0f, 0.5f}, kFill, 25.0f));
    EXPECT_EQ(ellipse.center, (Vector2{-2.0f, 1.0f}));
    EXPECT_FLOAT_EQ(ellipse.rotationDegrees, -25.0f);

    const SpriteShape capsule = MirroredX(Capsule({1.0f, 0.0f}, {2.0f, 3.0f}, 0.2f, kFill));
    EXPECT_EQ(capsule.from, (Vector2{-1.0f, 0.0f}));
    EXPECT_EQ(capsule.to, (Vector2{-2.0f, 3.0f}));

    const SpriteShape polygon = Polygon({{0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 1.0f}}, kFill);
    const SpriteShape twice = MirroredX(MirroredX(polygon));
    EXPECT_EQ(MirroredX(polygon).points[1], (Vector2{-2.0f, 0.0f}));
    // Comparing the vectors also checks point order, so mirroring twice must restore each corner
    // at its own index.
    EXPECT_EQ(twice.points, polygon.points);
}

}  // namespace
}  // namespace engine
