/*
 * Checks that a sprite drawn through the atlas looks like the same sprite tessellated directly,
 * and that the atlas neither rasterises needlessly nor outgrows its memory. LargestDifference
 * draws both versions in one frame and compares the picture read back, and CachedLook feeds it
 * several maps with their own tolerances. The remaining tests change a SpriteRenderer between
 * frames and read the backend's counters, which are only meaningful after RenderFrame has drawn
 * the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestKit.hpp"

namespace {

using engine::Affine2D;
using engine::GameObject;
using engine::RenderBackend;
using engine::Renderer;
using engine::SpriteAtlas;
using engine::SpriteRenderer;
using rendertest::OffscreenTest;
using rendertest::Rgba;

// Curves, a turned ellipse, a thin line and a sub-pixel dot: everything the feathering has to get right.
constexpr const char* kHead = R"({"shapes": [
    {"type": "circle", "center": [0, 0], "radius": 0.27, "color": "#E0B08A"},
    {"type": "ellipse", "center": [0, 0.17], "radii": [0.3, 0.14], "rotation": -8, "color": "#6B7079"},
    {"type": "line", "points": [[-0.2,-0.12],[0.05,-0.16],[0.2,-0.1]], "width": 0.02, "color": "#402010"},
    {"type": "circle", "center": [0.1, 0.03], "radius": 0.035, "color": "#222222"}]})";

class SpriteAtlasPixels : public OffscreenTest {
  protected:
    // Draws the sprite through the cache on the left and tessellated on the right, the same map shifted by a whole
    // number of pixels, and returns the largest channel difference between a cached pixel and the closest of the
    // tessellated pixels around its place.
    int LargestDifference(const engine::Sprite& sprite, const Affine2D& map, int& comparedPixels) {
        // A whole number keeps both copies at the same sub-pixel position, and 400 keeps them
        // apart: the head is at most about 174 pixels wide here, at 290 pixels per unit.
        constexpr float kShift = 400.0f;
        Renderer& renderer = runtime->Module<Renderer>();
        // The overlay holds references to the sprite and the map, so it is removed again right
        // after the one frame that needs it.
        const auto overlay = renderer.AddOverlay(0, [&](RenderBackend& backend) {
            backend.DrawSprite(sprite, map);
            backend.DrawSpriteGeometry(sprite, Affine2D::Translation({kShift, 0.0f}) * map);
        });
        RenderFrame();
        renderer.RemoveOverlay(overlay);

        const engine::SpriteBounds& b = sprite.bounds();
        // All four corners are mapped, because after a turn or a mirroring any of them can be the
        // outermost one.
        const engine::Vector2 corners[4] = {map.Apply(b.min), map.Apply({b.max.x, b.min.y}), map.Apply(b.max),
                                            map.Apply({b.min.x, b.max.y})};
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const auto& c : corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        // Filtering may move an edge by up to a pixel; the software renderer also copies to whole pixels and
        // rotates by its own resampler.
        const int reach = engine::Display::rendererName() == "software" ? 2 : 1;
        int largest = 0;
        comparedPixels = 0;
        // Two extra pixels on each side take in the soft edge and catch anything drawn just
        // outside the bounds.
        for (int y = static_cast<int>(y0) - 2; y <= static_cast<int>(y1) + 2; ++y) {
            for (int x = static_cast<int>(x0) - 2; x <= static_cast<int>(x1) + 2; ++x) {
                const Rgba cached = Pixel(x, y);
                // The worst channel counts for one neighbour, the best neighbour for one pixel,
                // and the worst pixel for the result. If one neighbour differs by (3, 10, 4) and
                // another by (2, 1, 0), the pixel scores 2. So an edge moved by a pixel passes,
                // while a colour found nowhere nearby does not.
                int best = 255;
                for (int dy = -reach; dy <= reach; ++dy) {
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const Rgba drawn = Pixel(x + static_cast<int>(kShift) + dx, y + dy);
                        best = std::min(best, std::max({std::abs(cached.r - drawn.r), std::abs(cached.g - drawn.g),
                                                        std::abs(cached.b - drawn.b)}));
                    }
                }
                largest = std::max(largest, best);
                ++comparedPixels;
            }
        }
        return largest;
    }
};

struct LookCase {
    const char* name;
    float pixelsPerUnit;
    float degrees;
    bool flipped;
    int tolerance;          // largest channel difference allowed at any pixel
    int softwareTolerance;  // the same on SDL's software renderer, whose copies resample less exactly
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class CachedLook : public SpriteAtlasPixels, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CachedLook, MatchesTheTessellatedSpriteWithinASmallTolerance) {
    const LookCase& c = GetParam();
    const auto sprite = rendertest::MakeSprite("atlas_head", kHead);
    // The map goes straight to pixels, with no camera between: at 256 pixels per unit the head's
    // radius of 0.27 is about 69 pixels. The fractional position keeps the sprite off the pixel
    // grid, where filtering shows most.
    Affine2D map = Affine2D::TRS({300.3f, 360.6f}, c.degrees, {c.pixelsPerUnit, c.pixelsPerUnit});
    // Multiplied on the right, the mirroring acts in sprite space before the move, so the head
    // flips about its own pivot and stays in place.
    if (c.flipped) map = map * Affine2D::Scale({-1.0f, 1.0f});
    int compared = 0;
    const int largest = LargestDifference(*sprite, map, compared);
    // Guards against a tiny box, with which the comparison below would pass while proving little.
    EXPECT_GT(compared, 100);
    EXPECT_LE(largest, engine::Display::rendererName() == "software" ? c.softwareTolerance : c.tolerance) << c.name;
    // Without a raster both copies would have been tessellated and would match for the wrong
    // reason.
    EXPECT_GE(Renderer::backend().stats().spriteRasters, 1u) << "the left copy did not come from the atlas";
}

INSTANTIATE_TEST_SUITE_P(Maps, CachedLook,
                         ::testing::Values(LookCase{"on a scale step", 256.0f, 0.0f, false, 36, 90},
                                           LookCase{"between scale steps", 290.0f, 0.0f, false, 44, 90},
                                           LookCase{"turned", 256.0f, 33.0f, false, 44, 100},
                                           LookCase{"mirrored", 256.0f, 0.0f, true, 40, 90}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(SpriteAtlasPixels, SteadyFramesRasteriseNothingAndOnlyALargeScaleChangeRasterisesAgain) {
    GameObject& go = GameObject::Create("head");
    go.AddComponent<SpriteRenderer>(rendertest::MakeSprite("atlas_steady", kHead));
    RenderFrame();
    // Later counts are compared with this reading, so the test does not depend on how many rasters
    // the first frame takes.
    const auto first = Renderer::backend().stats().spriteRasters;
    RenderFrame();
    RenderFrame();
    EXPECT_EQ(Renderer::backend().stats().spriteRasters, first);

    go.transform().localScale({1.03f, 1.03f, 1.0f});  // an idle breathing animation
    RenderFrame();
    const auto afterSmall = Renderer::backend().stats().spriteRasters;
    // Either count is right, since 1.03 may stay in the first scale step or fall into the next.
    // Going down to 0.98 afterwards must then reuse what is already there.
    EXPECT_LE(afterSmall, first + 1);
    go.transform().localScale({0.98f, 0.98f, 1.0f});
    RenderFrame();
    EXPECT_EQ(Renderer::backend().stats().spriteRasters, afterSmall) << "back and forth within one step";

    go.transform().localScale({2.0f, 2.0f, 1.0f});
    RenderFrame();
    // Doubling the size must cost exactly one new raster: more would be waste, and none would mean
    // the small picture was stretched.
    EXPECT_EQ(Renderer::backend().stats().spriteRasters, afterSmall + 1);
}

TEST_F(SpriteAtlasPixels, ManySpritesStayWithinTheMemoryCapAndStillDrawTheirOwnArt) {
    // Each square fills most of a page, so these need three times the cap.
    const int kSprites = SpriteAtlas::kMaxPages * 3;
    GameObject& go = GameObject::Create("square");
    SpriteRenderer& renderer = go.AddComponent<SpriteRenderer>();
    go.transform().localScale({0.5f, 0.5f, 1.0f});
    for (int i = 0; i < kSprites; ++i) {
        // Neighbouring sprites differ in colour, so a sprite shown with the art of the one before
        // it fails at the centre pixel.
        const bool red = i % 2 == 0;
        renderer.sprite(
            rendertest::SquareSprite("atlas_many_" + std::to_string(i), red ? "#FF0000" : "#00FF00", 11.0f));
        RenderFrame();
        const Rgba centre = PixelAtWorld({0.0f, 0.0f});
        ASSERT_TRUE(centre.Near(red ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255})) << "sprite " << i << ": " << centre;
        const engine::RenderStats stats = Renderer::backend().stats();
        // Four bytes for each pixel of a page. The check runs after each frame, so the cap may not
        // be passed even for a moment between sprites.
        ASSERT_LE(stats.spriteAtlasBytes, static_cast<std::size_t>(SpriteAtlas::kMaxPages) * SpriteAtlas::kPageSize *
                                              SpriteAtlas::kPageSize * 4);
    }
    // Together these two show that art was dropped: each square was rasterised at least once, yet
    // fewer remain cached than were drawn.
    EXPECT_GE(Renderer::backend().stats().spriteRasters, static_cast<std::uint64_t>(kSprites));
    EXPECT_LT(Renderer::backend().stats().cachedSprites, static_cast<std::size_t>(kSprites));
}

}  // namespace
