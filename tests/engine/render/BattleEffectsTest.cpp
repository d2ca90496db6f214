// Additive blending, outlined world text and camera shake, as the battle uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "tests/engine/render/RenderTestKit.hpp"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::GameObject;
using rendertest::OffscreenTest;
using rendertest::Rgba;
using rendertest::ToRgba;

// A dim red over the blue clear colour (0.2, 0.4, 0.6): "over" replaces the blue, "additive" adds to it.
constexpr Color kArt{0.5f, 0.0f, 0.0f, 1.0f};

// The expected value is the pixel at the world origin after kArt has been drawn over the clear
// colour in this mode.
struct BlendCase {
    const char* name;
    BlendMode mode;
    Rgba expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failures,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.name; }

// Worked per channel over (0.2, 0.4, 0.6): opaque alpha blending leaves just the art, while
// additive gives 0.2 + 0.5 = 0.7 red and keeps 0.4 green and 0.6 blue.
const BlendCase kBlendCases[] = {
    {"alpha", BlendMode::Alpha, ToRgba({0.5f, 0.0f, 0.0f, 1.0f})},
    {"additive", BlendMode::Additive, ToRgba({0.7f, 0.4f, 0.6f, 1.0f})},
};

class BlendPixels : public OffscreenTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendPixels, SpriteRendererCombinesWithTheBackgroundByItsBlendMode) {
    GameObject& go = GameObject::Create("glow");
    // The sprite is white so that the tint alone decides the colour: white times kArt is kArt, the
    // same input the particle test uses.
    auto& renderer = go.AddComponent<engine::SpriteRenderer>(rendertest::SquareSprite("blend_square", "#FFFFFF", 2.0f));
    renderer.color(kArt);
    renderer.blendMode(GetParam().mode);
    RenderFrame();
    const Rgba centre = PixelAtWorld({0.0f, 0.0f});
    EXPECT_TRUE(centre.Near(GetParam().expected)) << centre << " expected " << GetParam().expected;
}

TEST_P(BlendPixels, ParticleEmitterCombinesWithTheBackgroundByItsBlendMode) {
    engine::ParticleSettings s;
    // One motionless particle of size 2 with a ten-second life sits on the origin, so the sampled
    // pixel is covered for certain. The gradient has the same colour at both ends, which keeps the
    // result independent of the particle's age.
    s.maxParticles = s.burstCount = 1;
    s.speedMin = s.speedMax = 0.0f;
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    s.startSizeMin = s.startSizeMax = 2.0f;
    s.shape = engine::ParticleShape::Square;
    s.colorOverLife = engine::Gradient(kArt, kArt);
    GameObject& go = GameObject::Create("spark");
    go.AddComponent<engine::ParticleEmitter>(s).blendMode(GetParam().mode);
    RenderFrame();
    const Rgba centre = PixelAtWorld({0.0f, 0.0f});
    EXPECT_TRUE(centre.Near(GetParam().expected)) << centre << " expected " << GetParam().expected;
}

INSTANTIATE_TEST_SUITE_P(Modes, BlendPixels, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WorldTextPixels : public OffscreenTest {
  protected:
    // Pixels around a white "88" that are much darker than the clear colour.
    int DarkPixelsAroundText(float outlineWidth) {
        // Builds the text, draws one frame, counts, then removes the object, so a test can call
        // this repeatedly with different widths and compare the counts.
        GameObject& go = GameObject::Create("damage");
        auto& text = go.AddComponent<engine::TextMesh>("88");
        text.characterSize(1.5f);
        text.bold(true);
        text.outlineColor({0.0f, 0.0f, 0.0f, 1.0f});
        text.outlineWidth(outlineWidth);
        RenderFrame();
        int dark = 0;
        // The scanned block is 160 by 120 pixels around (640, 360), the middle of the window,
        // where the text stands at the origin.
        for (int y = 300; y < 420; ++y) {
            for (int x = 560; x < 720; ++x) {
                const Rgba p = Pixel(x, y);
                // The clear colour is about (51, 102, 153) in bytes, so each limit is near 40% of
                // its channel. White glyph edges blended with that blue only get lighter, which
                // leaves the black outline as the one thing that can pass.
                if (p.r < 20 && p.g < 40 && p.b < 60) ++dark;
            }
        }
        // Without the removal, the text of an earlier call would still be on screen and its rim
        // would count towards the next width.
        engine::Destroy(&go);
        RenderFrame();
        return dark;
    }
};

TEST_F(WorldTextPixels, OutlineDrawsARimOfItsColourAroundTheGlyphs) {
    // The zero-width call is the baseline: it shows that the glyphs and the background add nothing
    // to the count, so the later numbers measure the outline alone.
    EXPECT_EQ(DarkPixelsAroundText(0.0f), 0) << "no outline, nothing dark";
    const int thin = DarkPixelsAroundText(0.03f);
    const int wide = DarkPixelsAroundText(0.08f);
    EXPECT_GT(thin, 100);
    EXPECT_GT(wide, thin) << "a wider outline covers more";
}

TEST_F(WorldTextPixels, OutlineFadesWithTheText) {
    GameObject& go = GameObject::Create("fading");
    auto& text = go.AddComponent<engine::TextMesh>("88");
    text.characterSize(1.5f);
    text.outlineWidth(0.08f);
    // Only the text colour is made transparent; the outline keeps its own colour and a width of
    // 0.08, which is plainly visible on opaque text. If the outline ignored the text's alpha, a
    // rim would remain and the whole-window comparison below would find it.
    text.color({1.0f, 1.0f, 1.0f, 0.0f});
    RenderFrame();
    EXPECT_EQ(CountDiffering(0, 0, width, height, ToRgba(kClearColor), 12), 0);
}

class CameraShake : public OffscreenTest {
  protected:
    // The x of the red square's left edge on the middle row, in pixels; -1 when not found.
    int RedLeftEdge() const {
        for (int x = 0; x < width; ++x) {
            if (Pixel(x, height / 2).Near({255, 0, 0, 255}, 40)) return x;
        }
        return -1;
    }
    void PlaceSquare() {
        GameObject& go = GameObject::Create("target");
        go.AddComponent<engine::SpriteRenderer>(rendertest::SquareSprite("shake_square", "#FF0000", 2.0f));
    }
};

TEST_F(CameraShake, MovesTheDrawnFrameButNotScreenToWorldAndComesToRest) {
    PlaceSquare();
    RenderFrame();
    const int restingEdge = RedLeftEdge();
    ASSERT_GE(restingEdge, 0);
    // An off-centre screen point 10 units ahead of the camera, converted before and during the
    // shake. Aiming relies on this conversion, so it has to give the same world point while the
    // picture moves.
    const engine::Vector3 aim{900.0f, 500.0f, 10.0f};
    const engine::Vector3 worldBefore = camera->ScreenToWorldPoint(aim);
    const engine::Vector3 cameraBefore = camera->transform().position();

    camera->Shake(0.5f, 0.5f);
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        RenderFrame();
        // Kept as a running "or" because the offset may be close to zero in a single frame; one
        // shift of at least 3 pixels in ten frames is enough.
        moved = moved || std::abs(RedLeftEdge() - restingEdge) >= 3;
        const engine::Vector3 world = camera->ScreenToWorldPoint(aim);
        ASSERT_FLOAT_EQ(world.x, worldBefore.x) << "frame " << i;
        ASSERT_FLOAT_EQ(world.y, worldBefore.y) << "frame " << i;
        ASSERT_EQ(camera->transform().position(), cameraBefore);
    }
    EXPECT_TRUE(moved) << "the drawn frame never moved";
    EXPECT_TRUE(camera->isShaking());

    for (int i = 0; i < 30; ++i) RenderFrame();  // past half a second
    EXPECT_FALSE(camera->isShaking());
    // Exact equality, with no tolerance: a leftover offset big enough to move the edge by one
    // pixel fails here.
    EXPECT_EQ(RedLeftEdge(), restingEdge);
}

TEST_F(CameraShake, FadesOutRatherThanStoppingAtFullStrength) {
    camera->Shake(1.0f, 1.0f);
    float early = 0.0f, late = 0.0f;
    for (int i = 0; i < 60; ++i) {
        RenderFrame();
        const float size = camera->shakeOffset().magnitude();
        // Peaks over a stretch of frames are compared, not single frames, since the offset can
        // pass near zero even at full strength. The first ten frames must reach above 0.3 and the
        // last fifteen stay below 0.1.
        if (i < 10) early = std::max(early, size);
        if (i >= 45) late = std::max(late, size);
    }
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, 0.1f);
}

TEST_F(CameraShake, InGameTimeItFreezesWhileTheGameIsPausedAndUnscaledItDoesNot) {
    engine::Time::timeScale(0.0f);
    camera->Shake(0.5f, 0.2f, /*inGameTime=*/true);
    for (int i = 0; i < 30; ++i) RenderFrame();
    EXPECT_TRUE(camera->isShaking()) << "a game-time shake waits out the pause";

    // The frozen shake is still active here, so it is ended first; otherwise the check below could
    // not tell which of the two shakes it is seeing.
    camera->StopShake();
    camera->Shake(0.5f, 0.2f);
    for (int i = 0; i < 30; ++i) RenderFrame();
    EXPECT_FALSE(camera->isShaking()) << "an unscaled shake runs through the pause";
    // The scale is set through a static call rather than on this fixture, so it is put back to
    // normal before the test ends.
    engine::Time::timeScale(1.0f);
}

}  // namespace
