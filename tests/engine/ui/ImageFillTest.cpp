/*
 * Checks which part of an image is covered as its fill amount, corner radius and colours change.
 * The first tests call the static Image::FillRegion and measure the polygons it returns with a
 * signed area and a point test. The fixture tests put an Image on the canvas and measure either
 * its rounded outline or the triangles it hands to a recording backend. Draw reads the image
 * member, so a test has to assign it from MakeImage first. The y axis points up throughout, so the
 * top of a rectangle is its larger y.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "UiTestKit.hpp"
#include "engine/ui/Image.hpp"

namespace {

using engine::Image;
using engine::Vector2;
using Pieces = std::vector<std::vector<Vector2>>;

// Shoelace sum over the closed outline: positive when the points run counter-clockwise with y up,
// negative when they run clockwise, and 0 for fewer than three points. The unit square (0,0),
// (1,0), (1,1), (0,1) gives cross products 0 + 1 + 1 + 0 = 2, halved to 1.
float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice * 0.5f;
}

// A point is in a piece when it lies to the left of each edge, which holds only for convex pieces
// wound counter-clockwise; the winding check in the first test backs this up. The small negative
// limit lets a point on an edge count as inside. A piece without points would accept any query,
// because its edge loop never runs.
bool Inside(const Pieces& pieces, Vector2 q) {
    for (const auto& p : pieces) {
        bool in = true;
        for (std::size_t i = 0; i < p.size() && in; ++i) {
            const Vector2 a = p[i];
            const Vector2 b = p[(i + 1) % p.size()];
            in = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) >= -1e-3f;
        }
        if (in) return true;
    }
    return false;
}

// A 200 x 100 rectangle centred on (100, 50): wider than tall, so the radial fill's squashing shows.
const engine::CanvasRect kRect{0, 0, 200, 100};

// One row of the fill table. areaFraction is relative to the whole rectangle, the inside points
// must each be covered and the outside points must each be left bare; either list may be empty.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    float areaFraction;
    std::vector<Vector2> inside;
    std::vector<Vector2> outside;
};

TEST(ImageFill, TheRegionCoversTheFilledFractionFromItsOrigin) {
    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    // Default means a different side for each method: left for horizontal, bottom for vertical,
    // top for radial. Radial angles are measured as if the rectangle were a square, so an eighth
    // (45 degrees) ends exactly in the corner: the triangle (100,50), (100,100), (200,100) has
    // area 2500 of 20000, which is 0.125. In the same case (190,60) is (0.9, 0.2) in half-sizes
    // from the centre, about 77 degrees round, and so stays bare.
    const FillCase cases[] = {
        {"horizontal from the left", M::Horizontal, O::Default, true, 0.3f, 0.3f, {{5, 50}, {55, 95}}, {{65, 50}}},
        {"horizontal from the right", M::Horizontal, O::Right, true, 0.3f, 0.3f, {{195, 50}}, {{135, 50}, {5, 50}}},
        {"vertical from the bottom", M::Vertical, O::Default, true, 0.6f, 0.6f, {{100, 5}, {100, 55}}, {{100, 65}}},
        {"vertical from the top", M::Vertical, O::Top, true, 0.25f, 0.25f, {{10, 80}}, {{10, 70}}},
        {"radial quarter: the top-right quarter",
         M::Radial360,
         O::Default,
         true,
         0.25f,
         0.25f,
         {{101, 51}, {199, 99}, {150, 75}},
         {{99, 75}, {150, 49}}},
        {"radial quarter counter-clockwise: top-left",
         M::Radial360,
         O::Top,
         false,
         0.25f,
         0.25f,
         {{50, 75}},
         {{150, 75}, {50, 25}}},
        {"radial eighth reaches the corner",
         M::Radial360,
         O::Top,
         true,
         0.125f,
         0.125f,
         {{110, 95}, {190, 99}},
         {{190, 60}}},
        {"radial half: the right half", M::Radial360, O::Top, true, 0.5f, 0.5f, {{150, 25}, {150, 75}}, {{50, 50}}},
        {"radial three quarters", M::Radial360, O::Top, true, 0.75f, 0.75f, {{50, 25}, {150, 75}}, {{50, 75}}},
        {"radial quarter from the right: bottom-right",
         M::Radial360,
         O::Right,
         true,
         0.25f,
         0.25f,
         {{150, 25}},
         {{150, 75}}},
        {"full", M::Radial360, O::Top, true, 1.0f, 1.0f, {{1, 1}, {199, 99}}, {}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pieces pieces = Image::FillRegion(kRect, c.method, c.origin, c.clockwise, c.amount);
        // Areas are added piece by piece, so an overlap between two pieces would count twice and
        // push the sum off the expected fraction.
        float area = 0.0f;
        for (const auto& piece : pieces) {
            EXPECT_GT(SignedArea(piece), 0.0f) << "pieces wind counter-clockwise";
            EXPECT_LE(piece.size(), 8u) << "fits a renderer clip polygon";
            area += SignedArea(piece);
        }
        EXPECT_NEAR(area / (kRect.width * kRect.height), c.areaFraction, 1e-4f);
        for (const Vector2 p : c.inside) EXPECT_TRUE(Inside(pieces, p)) << p.x << "," << p.y;
        for (const Vector2 p : c.outside) EXPECT_FALSE(Inside(pieces, p)) << p.x << "," << p.y;
    }
}

// An amount of 0.05 sweeps 18 degrees and 0.1 sweeps 36, so the probe at 30 degrees (30 / 360 =
// 0.083) must change from bare to covered. Amount 0 has to give no pieces at all, not pieces of
// zero area.
TEST(ImageFill, RadialFillGrowsClockwiseFromTheTop) {
    // A point 30 degrees clockwise of straight up (in the squashed square) is reached between 0.05 and 0.1.
    const float s = std::sin(30.0f * engine::kDeg2Rad);
    const float c = std::cos(30.0f * engine::kDeg2Rad);
    // Each axis is scaled by its own half-size, 100 and 50, and the 0.5 keeps the probe halfway
    // out: (125, 71.65). Its true angle in the rectangle is about 49 degrees, so a sweep that
    // ignored the squashing would not reach it at 0.1.
    const Vector2 probe{100 + s * 0.5f * 100, 50 + c * 0.5f * 50};
    const auto covered = [&](float amount) {
        return Inside(Image::FillRegion(kRect, Image::FillMethod::Radial360, Image::FillOrigin::Top, true, amount),
                      probe);
    };
    EXPECT_FALSE(covered(0.05f));
    EXPECT_TRUE(covered(0.1f));
    EXPECT_TRUE(Image::FillRegion(kRect, Image::FillMethod::Radial360, Image::FillOrigin::Top, true, 0.0f).empty());
}

class ImageDrawTest : public uitest::UiFixture {
  protected:
    // Does not set the image member; the caller stores the returned reference there. At the
    // fixture's 1920 x 1080 screen one canvas unit is one pixel, so the sizes given here can be
    // compared with drawn pixels.
    Image& MakeImage(Vector2 size) {
        engine::GameObject& object = uitest::MakeElement(*canvasObject, "image", {}, size);
        return object.AddComponent<Image>();
    }
    // Starts a new backend for each call, so the triangles of an earlier draw never add to a later
    // measurement. The caller has to keep the returned pointer while it holds a reference to the
    // backend.
    std::unique_ptr<uitest::RecordingBackend> Draw() {
        auto backend = std::make_unique<uitest::RecordingBackend>(1920, 1080);
        image->Draw(*backend, image->rectTransform().localToScreen(), 1.0f);
        return backend;
    }
    Image* image = nullptr;
};

TEST_F(ImageDrawTest, TheDrawnGeometryFollowsFillAmount) {
    image = &MakeImage({400, 400});  // centred on the screen centre (960, 540)
    image->fillMethod(Image::FillMethod::Radial360);

    image->fillAmount(1.0f);
    // The tolerance of 1600 square pixels equals a band one pixel wide along the 1600 pixel
    // perimeter, which leaves room for soft edges.
    EXPECT_NEAR(Draw()->CoveredArea(), 400.0f * 400.0f, 400.0f * 4);

    image->fillAmount(0.25f);
    const auto quarterBackend = Draw();
    const uitest::RecordingBackend& quarter = *quarterBackend;
    // With the origin left at its default the quarter runs clockwise from the top and fills the
    // 200 x 200 top-right block, whose centre is 100 right of and 100 above the image's centre.
    // The vertex checks allow 1.5 pixels of edge past the centre lines.
    EXPECT_NEAR(quarter.CoveredArea(), 400.0f * 400.0f / 4, 400.0f * 4);
    EXPECT_NEAR(quarter.CoveredCentroid().x, 960 + 100, 3.0f);
    EXPECT_NEAR(quarter.CoveredCentroid().y, 540 + 100, 3.0f);
    for (const auto& t : quarter.triangles) {
        for (const engine::Vertex* v : {&t.a, &t.b, &t.c}) {
            EXPECT_GE(v->position.x, 960 - 1.5f);
            EXPECT_GE(v->position.y, 540 - 1.5f);
        }
    }

    image->fillAmount(0.0f);
    EXPECT_EQ(Draw()->CoveredArea(), 0.0f);

    // The left half is 200 wide, so its centre lies 100 to the left of the image's.
    image->fillMethod(Image::FillMethod::Horizontal);
    image->fillAmount(0.5f);
    const auto halfBackend = Draw();
    const uitest::RecordingBackend& half = *halfBackend;
    EXPECT_NEAR(half.CoveredArea(), 400.0f * 200.0f, 400.0f * 4);
    EXPECT_NEAR(half.CoveredCentroid().x, 960 - 100, 3.0f);
}

TEST_F(ImageDrawTest, RoundedCornersCutTheCornersAway) {
    image = &MakeImage({200, 100});
    image->cornerRadius(30);
    const std::vector<Vector2> outline = image->RoundedOutline(1.0f);
    const float area = SignedArea(outline);
    // Each rounded corner loses a square of side r minus a quarter disc, (4 - pi) * r * r for all
    // four: about 773 of 20000 here, leaving about 19227.
    const float expected = 200.0f * 100.0f - (4.0f - 3.14159265f) * 30 * 30;
    EXPECT_NEAR(area, expected, expected * 0.01f);
    for (const Vector2 p : outline) {
        EXPECT_LE(std::fabs(p.x), 100.0f + 1e-3f);
        EXPECT_LE(std::fabs(p.y), 50.0f + 1e-3f);
    }
    image->cornerRadius(500);  // more than half the height: a capsule, never a bow tie
    EXPECT_GT(SignedArea(image->RoundedOutline(1.0f)), 0.0f);
    // The radius is limited to half the height, 50, so the shape is a 100 x 100 square with a half
    // disc at each end, about 17854. The argument 4 does not enlarge the outline: the expected
    // area stays in the image's own units.
    EXPECT_NEAR(SignedArea(image->RoundedOutline(4.0f)), 100.0f * 100.0f + 3.14159265f * 50 * 50, 60.0f);
}

TEST_F(ImageDrawTest, TheColourAndTheStateTintMultiply) {
    image = &MakeImage({100, 100});
    image->color({1.0f, 0.5f, 1.0f, 1.0f});
    image->stateTint({0.5f, 1.0f, 1.0f, 0.5f});
    const auto drawn = Draw();
    const uitest::RecordingBackend& backend = *drawn;
    ASSERT_FALSE(backend.triangles.empty());
    engine::Color32 inner{};
    for (const auto& t : backend.triangles) {
        // Only a triangle with the same non-zero alpha at its three corners shows the plain fill
        // colour; one that fades out at the edge is skipped. If none qualified, inner would stay
        // zero and the checks below would fail.
        if (t.a.color.a == t.b.color.a && t.b.color.a == t.c.color.a && t.a.color.a > 0) inner = t.a.color;
    }
    // 1.0 * 0.5 * 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(inner.r, 128, 1);
    EXPECT_NEAR(inner.g, 128, 1);
    EXPECT_EQ(inner.b, 255);
    EXPECT_NEAR(inner.a, 128, 1);
}

}  // namespace
