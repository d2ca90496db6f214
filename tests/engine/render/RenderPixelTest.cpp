#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestKit.hpp"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using rendertest::OffscreenTest;
using rendertest::Rgba;
using rendertest::ToRgba;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

class SpritePixels : public OffscreenTest {
  protected:
    SpriteRenderer& Place(const char* name, const char* hex, float size, engine::Vector3 position) {
        GameObject& go = GameObject::Create(name);
        go.transform().position(position);
        return go.AddComponent<SpriteRenderer>(rendertest::SquareSprite(name, hex, size));
    }
};

TEST_F(SpritePixels, SpriteColourLandsWhereTheCameraMathsPutIt) {
    Place("red", "#FF0000", 1.0f, {3.0f, 2.0f, 0.0f});
    RenderFrame();
    const engine::Vector3 centre = camera->WorldToScreenPoint({3.0f, 2.0f, 0.0f});
    // 1280×720 shows 13.5 units of height: 53.3 px per unit, so (3, 2) is at (800, 466.7).
    EXPECT_NEAR(centre.x, 800.0f, 0.01f);
    EXPECT_NEAR(centre.y, 466.67f, 0.01f);
    EXPECT_TRUE(Pixel(800, 466).Near(kRed)) << Pixel(800, 466);
    // Just inside and just outside each edge (half a unit is 26.7 px).
    EXPECT_TRUE(Pixel(800 + 24, 466).Near(kRed)) << Pixel(824, 466);
    EXPECT_TRUE(Pixel(800 + 30, 466).Near(ToRgba(kClearColor))) << Pixel(830, 466);
    EXPECT_TRUE(Pixel(800, 466 - 30).Near(ToRgba(kClearColor))) << Pixel(800, 436);
    // The rest of the window is the camera's clear colour.
    EXPECT_TRUE(Pixel(100, 100).Near(ToRgba(kClearColor))) << Pixel(100, 100);
}

TEST_F(SpritePixels, TransformScaleRotationAndFlipApply) {
    // A 2×0.5 bar, rotated 90° and with its parent scaled by 2: it covers x ±0.5, y ±2 around (−5, 0).
    GameObject& parent = GameObject::Create("parent");
    parent.transform().position({-5.0f, 0.0f, 0.0f});
    parent.transform().localScale({2.0f, 2.0f, 1.0f});
    GameObject& child = GameObject::Create("bar");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().localEulerAngles({0, 0, 90});
    child.AddComponent<SpriteRenderer>(rendertest::MakeSprite(
        "bar",
        R"({"shapes": [{"type": "polygon", "color": "#00FF00", "points": [[-1,-0.25],[1,-0.25],[1,0.25],[-1,0.25]]}]})"));
    // An L-shaped marker whose long arm points to +x; flipX makes it point to −x.
    SpriteRenderer& arrow = Place("arrow", "#0000FF", 0.2f, {5.0f, 0.0f, 0.0f});
    arrow.sprite(rendertest::MakeSprite(
        "arrow",
        R"({"shapes": [{"type": "polygon", "color": "#0000FF", "points": [[0,-0.1],[1,-0.1],[1,0.1],[0,0.1]]}]})"));
    arrow.flipX(true);
    RenderFrame();
    EXPECT_TRUE(PixelAtWorld({-5.0f, 1.8f}).Near(kGreen)) << PixelAtWorld({-5.0f, 1.8f});
    EXPECT_TRUE(PixelAtWorld({-5.0f, -1.8f}).Near(kGreen)) << PixelAtWorld({-5.0f, -1.8f});
    EXPECT_FALSE(PixelAtWorld({-4.3f, 0.0f}).Near(kGreen));
    EXPECT_TRUE(PixelAtWorld({4.5f, 0.0f}).Near(kBlue)) << PixelAtWorld({4.5f, 0.0f});
    EXPECT_FALSE(PixelAtWorld({5.5f, 0.0f}).Near(kBlue));
}

TEST_F(SpritePixels, SortingOrderThenDepthDecideWhatIsOnTop) {
    // Same place: the higher sorting order wins whatever the creation order and z.
    Place("low", "#FF0000", 1.0f, {-6.0f, 0.0f, -5.0f}).sortingOrder(1);
    Place("high", "#00FF00", 1.0f, {-6.0f, 0.0f, 5.0f}).sortingOrder(2);
    // Equal order: the one nearer the camera (smaller z) is drawn last.
    Place("near", "#0000FF", 1.0f, {0.0f, 0.0f, -1.0f});
    Place("far", "#FF0000", 1.0f, {0.0f, 0.0f, 1.0f});
    // Equal order and z: creation order.
    Place("first", "#FF0000", 1.0f, {6.0f, 0.0f, 0.0f});
    Place("second", "#00FF00", 1.0f, {6.0f, 0.0f, 0.0f});
    RenderFrame();
    EXPECT_TRUE(PixelAtWorld({-6.0f, 0.0f}).Near(kGreen)) << PixelAtWorld({-6.0f, 0.0f});
    EXPECT_TRUE(PixelAtWorld({0.0f, 0.0f}).Near(kBlue)) << PixelAtWorld({0.0f, 0.0f});
    EXPECT_TRUE(PixelAtWorld({6.0f, 0.0f}).Near(kGreen)) << PixelAtWorld({6.0f, 0.0f});
}

TEST_F(SpritePixels, ColourAlphaMultipliesTheArtAndDisabledRenderersVanish) {
    SpriteRenderer& faded = Place("faded", "#FF000080", 1.0f, {-3.0f, 0.0f, 0.0f});
    faded.color({1.0f, 1.0f, 1.0f, 0.5f});
    SpriteRenderer& hidden = Place("hidden", "#00FF00", 1.0f, {3.0f, 0.0f, 0.0f});
    hidden.enabled(false);
    RenderFrame();
    // 0x80/255 × 0.5 ≈ 25% red over the clear colour.
    const Rgba expected =
        ToRgba({0.25f * 1.0f + 0.75f * kClearColor.r, 0.75f * kClearColor.g, 0.75f * kClearColor.b, 1});
    EXPECT_TRUE(PixelAtWorld({-3.0f, 0.0f}).Near(expected, 6)) << PixelAtWorld({-3.0f, 0.0f}) << " vs " << expected;
    EXPECT_TRUE(PixelAtWorld({3.0f, 0.0f}).Near(ToRgba(kClearColor)));
    EXPECT_EQ(runtime->Module<engine::Renderer>().lastDrawnCount(), 1);
}

TEST_F(SpritePixels, EdgesAreFeatheredNotStairStepped) {
    // A square turned 30°: along its slanted edges a hard-edged rasteriser gives only pure red or pure clear
    // pixels; feathering gives a band of blends roughly one pixel wide all the way along.
    SpriteRenderer& square = Place("square", "#FF0000", 4.0f, {0.0f, 0.0f, 0.0f});
    square.transform().localEulerAngles({0, 0, 30});
    RenderFrame();
    const Rgba clear = ToRgba(kClearColor);
    int blended = 0, scanned = 0;
    for (int y = 300; y < 420; ++y) {
        for (int x = 640; x < 900; ++x) {
            const Rgba p = Pixel(x, y);
            ++scanned;
            if (!p.Near(kRed, 10) && !p.Near(clear, 10)) ++blended;
        }
    }
    // The right-hand edges cross about 120 rows here; expect at least one blended pixel per row crossed.
    EXPECT_GT(blended, 100) << "of " << scanned;
    // Each blended pixel is a true mix of the two colours (one coverage for all channels), not a dark fringe.
    for (int y = 300; y < 420; ++y) {
        for (int x = 640; x < 900; ++x) {
            const Rgba p = Pixel(x, y);
            const float tr = (p.r - clear.r) / float(255 - clear.r);
            const float tg = (clear.g - p.g) / float(clear.g);
            const float tb = (clear.b - p.b) / float(clear.b);
            ASSERT_NEAR(tr, tg, 0.06f) << "at " << x << "," << y << ": " << p;
            ASSERT_NEAR(tr, tb, 0.06f) << "at " << x << "," << y << ": " << p;
        }
    }
}

struct BarCase {
    int width, height;
    // A pixel that must be a black bar, and one that must show the camera.
    int barX, barY, insideX, insideY;
};

class BlackBars : public OffscreenTest, public ::testing::WithParamInterface<BarCase> {
  protected:
    void SetUp() override {}
};

TEST_P(BlackBars, OutsideTheSixteenByNineAreaIsBlack) {
    const BarCase& c = GetParam();
    Open(c.width, c.height);
    RenderFrame();
    EXPECT_TRUE(Pixel(c.barX, c.barY).IsBlack()) << Pixel(c.barX, c.barY);
    EXPECT_TRUE(Pixel(c.insideX, c.insideY).Near(ToRgba(kClearColor))) << Pixel(c.insideX, c.insideY);
    // The game fits the camera itself and adds a black camera behind; the picture is the same.
    camera->rect(c.width * 9 > c.height * 16 ? engine::ViewportRect{(1 - c.height * 16.0f / 9.0f / c.width) / 2, 0,
                                                                    c.height * 16.0f / 9.0f / c.width, 1}
                                             : engine::ViewportRect{0, (1 - c.width * 9.0f / 16.0f / c.height) / 2, 1,
                                                                    c.width * 9.0f / 16.0f / c.height});
    GameObject& black = GameObject::Create("BlackCamera");
    auto& blackCamera = black.AddComponent<engine::Camera>();
    blackCamera.depth(-3);
    blackCamera.cullingMask(0);
    blackCamera.backgroundColor(engine::Color::black());
    RenderFrame();
    EXPECT_TRUE(Pixel(c.barX, c.barY).IsBlack()) << Pixel(c.barX, c.barY);
    EXPECT_TRUE(Pixel(c.insideX, c.insideY).Near(ToRgba(kClearColor))) << Pixel(c.insideX, c.insideY);
}

INSTANTIATE_TEST_SUITE_P(Windows, BlackBars,
                         ::testing::Values(BarCase{960, 720, 480, 80, 480, 100},  // 4:3: bars top and bottom (90 px)
                                           BarCase{960, 720, 10, 700, 480, 620},
                                           BarCase{1440, 720, 70, 360, 90, 360},  // 2:1: bars left and right (80 px)
                                           BarCase{1440, 720, 1370, 10, 1350, 10}));

TEST_F(SpritePixels, ScreenshotWritesThePictureAsPng) {
    Place("red", "#FF0000", 1.0f, {0.0f, 0.0f, 0.0f});
    RenderFrame();
    const auto file = std::filesystem::temp_directory_path() / "spearstand_screenshot_test.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(engine::Display::Screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    auto at = [&](int x, int yUp) {
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + (rgba->h - 1 - yUp) * rgba->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(at(640, 360).Near(kRed)) << at(640, 360);
    EXPECT_TRUE(at(20, 20).Near(ToRgba(kClearColor))) << at(20, 20);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
    // Once shown, a GPU back buffer is undefined: the screenshot is refused rather than written from garbage. The
    // software renderer keeps its picture.
    engine::Display::Present();
    EXPECT_EQ(engine::Display::Screenshot(file), engine::Display::rendererName() == "software");
    std::filesystem::remove(file);
    engine::Display::Close();
    EXPECT_FALSE(engine::Display::Screenshot(file));
}

}  // namespace
