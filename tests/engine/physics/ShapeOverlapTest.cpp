#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/ShapeOverlap.hpp"

namespace {

b2PolygonShape Box(float halfWidth, float halfHeight, float angle = 0.0f, b2Vec2 center = {0.0f, 0.0f}) {
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight, center, angle);
    return box;
}

b2PolygonShape Triangle() {
    const b2Vec2 corners[3] = {{-0.3f, -0.2f}, {0.4f, -0.1f}, {0.0f, 0.5f}};
    b2PolygonShape triangle;
    triangle.Set(corners, 3);
    return triangle;
}

b2CircleShape Circle(float radius, b2Vec2 center = {0.0f, 0.0f}) {
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = center;
    return circle;
}

struct Shape {
    std::string name;
    const b2Shape* shape;
};

// Pieces as the battle has them (a wide flat ground, hit zones, the rounded ends of a capsule, a limb slanted
// in its body) are walked past each other in small steps and turns, through deep overlap, grazing contact and
// clear separation; every answer must be Box2D's own.
TEST(ShapeOverlap, AgreesWithBox2dAtEveryPoseFromDeepInsideToFarApart) {
    const b2PolygonShape ground = Box(20.0f, 0.5f);
    const b2PolygonShape zone = Box(0.15f, 0.3f);
    const b2PolygonShape slanted = Box(0.1f, 0.4f, 0.7f, {0.05f, 0.2f});
    const b2PolygonShape triangle = Triangle();
    const b2CircleShape head = Circle(0.2f);
    const b2CircleShape capsuleEnd = Circle(0.1f, {0.0f, 0.3f});
    const std::vector<Shape> shapes = {{"ground", &ground},     {"zone", &zone}, {"slanted", &slanted},
                                       {"triangle", &triangle}, {"head", &head}, {"capsuleEnd", &capsuleEnd}};
    int overlapping = 0;
    int apart = 0;
    for (const Shape& a : shapes) {
        for (const Shape& b : shapes) {
            const b2Transform xfA({3.0f, -2.0f}, b2Rot(0.0f));
            for (float dy = -1.2f; dy <= 1.2f; dy += 0.0125f) {
                for (float dx = -1.0f; dx <= 1.0f; dx += 0.125f) {
                    for (float angle : {0.0f, 0.3f, 1.5707964f, 2.9f, -0.8f}) {
                        // Level with the top of the ground and its rounding, where pieces graze it.
                        const float y = -2.0f + 0.5f + dy;
                        const b2Transform xfB({3.0f + dx, y}, b2Rot(angle));
                        const bool box2d = b2TestOverlap(a.shape, 0, b.shape, 0, xfA, xfB);
                        ASSERT_EQ(engine::ShapesOverlap(*a.shape, xfA, *b.shape, xfB), box2d)
                            << a.name << " against " << b.name << " at dx " << dx << " dy " << dy << " angle " << angle;
                        (box2d ? overlapping : apart)++;
                    }
                }
            }
        }
    }
    // The walk went through both answers, not only one of them.
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(apart, 1000);
}

// Right at the edge, closer than the plane tests decide, the answer is still Box2D's: touching within its
// tolerance counts as overlapping, and a hair beyond it as apart.
TEST(ShapeOverlap, GrazingPairsGetBox2dsAnswer) {
    const b2PolygonShape ground = Box(20.0f, 0.5f);
    const b2PolygonShape zone = Box(0.15f, 0.3f);
    const float rounding = 2.0f * b2_polygonRadius;
    for (float gap : {-1e-4f, -1e-6f, 0.0f, 1e-6f, 1e-5f, 1e-4f, 5e-4f}) {
        const b2Transform xfGround({0.0f, 0.0f}, b2Rot(0.0f));
        const b2Transform xfZone({1.0f, 0.5f + 0.3f + rounding + gap}, b2Rot(0.0f));
        EXPECT_EQ(engine::ShapesOverlap(ground, xfGround, zone, xfZone),
                  b2TestOverlap(&ground, 0, &zone, 0, xfGround, xfZone))
            << "gap " << gap;
    }
}

}  // namespace
