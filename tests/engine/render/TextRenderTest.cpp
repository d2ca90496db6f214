/*
 * Covers text from layout to pixels. The first tests ask the shared TextEngine for glyphs, line
 * breaks and sizes, and need a usable font but no drawing. The later ones render offscreen through
 * overlays or a TextMesh, then count pixels that differ from the clear colour. The last one reads
 * the backend's counters to see that cached text is reused and old entries are evicted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlBackend.hpp"
#include "engine/render/TextEngine.hpp"
#include "engine/render/TextMesh.hpp"
#include "tests/engine/render/RenderTestKit.hpp"

namespace {

using engine::TextEngine;
using engine::TextStyle;
using rendertest::OffscreenTest;
using rendertest::Rgba;
using rendertest::ToRgba;

TEST(TextEngine, FindsAFontWithLatinAndChineseGlyphs) {
    TextEngine& text = TextEngine::Instance();
    ASSERT_TRUE(text.available()) << text.error();
    for (char32_t c : {U'关', U'卡', U'金', U'L', U'e', U'5'}) EXPECT_TRUE(text.HasGlyph(c)) << static_cast<int>(c);
    EXPECT_FALSE(text.HasGlyph(0xE000));  // private use: no font has it, so the check can fail
}

TEST(TextEngine, WrapsLatinAtSpacesAndChineseBetweenCharacters) {
    TextEngine& text = TextEngine::Instance();
    ASSERT_TRUE(text.available());
    // The wrap width is measured from the phrase itself, with 0 meaning no limit, so the expected
    // first line holds whatever font was found.
    const int width = text.Layout("the quick brown", 20, false, 0)->width;
    const auto latin = text.Layout("the quick brown fox jumps over the lazy dog", 20, false, width);
    ASSERT_GE(latin->lines.size(), 3u);
    EXPECT_EQ(latin->lines[0], "the quick brown");
    for (const auto& line : latin->lines) {
        // The space at a break belongs to neither line; keeping it would also add to the measured
        // width.
        EXPECT_EQ(line.front() == ' ' || line.back() == ' ', false) << "[" << line << "]";
    }
    for (int w : latin->lineWidths) EXPECT_LE(w, width);

    // At about 20 pixels per character, 102 pixels hold five with 2 to spare, so these 17
    // characters have to break although they contain no spaces.
    const auto chinese = text.Layout("金币不足，请观看视频获得更多金币。", 20, false, 20 * 5 + 2);
    ASSERT_GE(chinese->lines.size(), 3u);
    for (std::size_t i = 0; i < chinese->lines.size(); ++i) {
        EXPECT_LE(chinese->lineWidths[i], 20 * 5 + 2);
        // Closing punctuation never begins a line.
        EXPECT_NE(chinese->lines[i].rfind("，", 0), 0u) << chinese->lines[i];
        // Searching backwards from position 0 can match only at the very start, which makes rfind
        // a prefix test.
        EXPECT_NE(chinese->lines[i].rfind("。", 0), 0u) << chinese->lines[i];
    }
    std::string joined;
    // Joining without separators works only because this text has no spaces; the Latin sample
    // would come back without those dropped at its breaks.
    for (const auto& line : chinese->lines) joined += line;
    EXPECT_EQ(joined, "金币不足，请观看视频获得更多金币。");  // nothing lost or repeated

    const auto lines = text.Layout("one\ntwo\n\nfour", 20, false, 0);
    EXPECT_EQ(lines->lines.size(), 4u);
    // The blank line counts as a line, so four lines span three line skips plus the height of the
    // last one.
    EXPECT_EQ(lines->height, lines->lineSkip * 3 + text.Layout("x", 20, false, 0)->height);
}

TEST(TextEngine, MeasureAgreesWithLayoutAndScalesWithSize) {
    TextEngine& text = TextEngine::Instance();
    ASSERT_TRUE(text.available());
    TextStyle style;
    style.sizePixels = 24;
    const engine::Vector2 small = text.Measure("关卡 5", style, 0);
    EXPECT_FLOAT_EQ(small.x, static_cast<float>(text.Layout("关卡 5", 24, false, 0)->width));
    style.sizePixels = 48;
    const engine::Vector2 large = text.Measure("关卡 5", style, 0);
    // Glyph widths are fitted to whole pixels at each size, so doubling the size only roughly
    // doubles the width.
    EXPECT_NEAR(large.x / small.x, 2.0f, 0.15f);
    EXPECT_EQ(text.Measure("", style, 0).x, 0.0f);
    // Headless runs measure with the same font, so their layouts match the window's.
    engine::NullBackend headless;
    // The style still holds size 48 here, which is why the result is compared with `large`.
    EXPECT_EQ(headless.MeasureText("关卡 5", style), large);
    // The longer string cannot fit in 120 pixels, so it must wrap; two lines or more exceed one
    // and a half times the single-line height.
    EXPECT_GT(headless.MeasureText("关卡 5 and a long tail of words", style, 120.0f).y, large.y * 1.5f);
}

class TextPixels : public OffscreenTest {};

// The label doubles as the generated test's name, so it may contain only letters, digits and
// underscores.
struct GlyphCase {
    const char* text;
    const char* label;
};

// The parameter comes in through WithParamInterface because OffscreenTest already supplies the
// test base class.
class VisibleGlyphs : public OffscreenTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(VisibleGlyphs, TextDrawnThroughTheBackendLightsPixelsInItsBox) {
    const char* text = GetParam().text;
    const engine::RectPixels box{100, 300, 600, 120};
    // The overlay runs during RenderFrame, so the locals it captures by reference must outlive
    // that call.
    runtime->Module<engine::Renderer>().AddOverlay(0, [&](engine::RenderBackend& backend) {
        TextStyle style;
        style.sizePixels = 64;
        style.color = engine::Color::white();
        backend.DrawText(text, style, box);
    });
    RenderFrame();
    // The box starts at (100, 300) and measures 600 by 120, so its far corner is (700, 420). The
    // tolerance of 60 ignores faint edge pixels.
    const int lit = CountDiffering(100, 300, 700, 420, ToRgba(kClearColor), 60);
    EXPECT_GT(lit, 400) << GetParam().label;
    // Top-left aligned: nothing spills outside the box.
    EXPECT_EQ(CountDiffering(0, 0, width, 290, ToRgba(kClearColor), 60), 0);
    // Both outer regions stay 10 pixels clear of the box, 290 against 300 and 710 against 700,
    // leaving room for soft edges.
    EXPECT_EQ(CountDiffering(710, 0, width, height, ToRgba(kClearColor), 60), 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, VisibleGlyphs,
                         ::testing::Values(GlyphCase{"关卡 5", "Chinese"}, GlyphCase{"Level 5", "Latin"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TextPixels, ChineseGlyphsAreRealShapesNotMissingGlyphBoxes) {
    // Each character in its own box; a font without them would draw the same empty box for both.
    const char* characters[] = {"关", "卡"};
    runtime->Module<engine::Renderer>().AddOverlay(0, [&](engine::RenderBackend& backend) {
        TextStyle style;
        style.sizePixels = 96;
        for (int i = 0; i < 2; ++i)
            backend.DrawText(characters[i], style, engine::RectPixels{100.0f + 200 * i, 300, 120, 120});
    });
    RenderFrame();
    // Both counts are needed: two identical missing-glyph boxes would light plenty of pixels but
    // differ in almost none, and blank output would light none.
    int differences = 0, lit = 0;
    for (int y = 300; y < 420; ++y) {
        for (int x = 100; x < 220; ++x) {
            const bool a = !Pixel(x, y).Near(ToRgba(kClearColor), 60);
            // The second box sits 200 pixels to the right, so x + 200 is the same spot within its
            // own box.
            const bool b = !Pixel(x + 200, y).Near(ToRgba(kClearColor), 60);
            lit += a;
            differences += a != b;
        }
    }
    EXPECT_GT(lit, 300);
    EXPECT_GT(differences, 300);
}

TEST_F(TextPixels, WorldTextFollowsItsObjectAndAnchor) {
    engine::GameObject& go = engine::GameObject::Create("label");
    go.transform().position({-6.0f, 3.0f, 0.0f});
    auto& mesh = go.AddComponent<engine::TextMesh>("12");
    mesh.characterSize(1.0f);
    mesh.color({1, 1, 0, 1});
    mesh.anchor(engine::TextAnchor::LowerLeft);
    RenderFrame();
    const engine::Vector3 origin = camera->WorldToScreenPoint({-6.0f, 3.0f, 0.0f});
    const int ox = static_cast<int>(origin.x), oy = static_cast<int>(origin.y);
    // Lower-left anchor: the text is above and to the right of the object, none of it below or left.
    EXPECT_GT(CountDiffering(ox, oy, ox + 80, oy + 80, ToRgba(kClearColor), 60), 100);
    // The 2-pixel gap absorbs smoothed edges and the truncation of the origin to whole pixels.
    EXPECT_EQ(CountDiffering(ox - 80, oy - 80, ox - 2, oy + 80, ToRgba(kClearColor), 60), 0);
    EXPECT_EQ(CountDiffering(ox, oy - 80, ox + 80, oy - 2, ToRgba(kClearColor), 60), 0);

    // Only the anchor changes, so the text must move to the opposite quadrant while the object
    // stays put.
    mesh.anchor(engine::TextAnchor::UpperRight);
    RenderFrame();
    EXPECT_GT(CountDiffering(ox - 80, oy - 80, ox, oy, ToRgba(kClearColor), 60), 100);
    EXPECT_EQ(CountDiffering(ox + 2, oy - 80, ox + 80, oy + 80, ToRgba(kClearColor), 60), 0);
}

TEST_F(TextPixels, SteadyFramesCreateNoTexturesAndTheCacheStaysBounded) {
    engine::GameObject& go = engine::GameObject::Create("damage");
    go.AddComponent<engine::TextMesh>("-25").color({1, 0, 0, 1});
    // Captured by reference and advanced by the loop below, so the fade's alpha falls from 1.0 on
    // the first frame to 0.55 at frame 9.
    int frame = 0;
    runtime->Module<engine::Renderer>().AddOverlay(0, [&](engine::RenderBackend& backend) {
        TextStyle style;
        style.sizePixels = 30;
        backend.DrawText("SCORE 1200", style, engine::RectPixels{20, 650, 400, 50});
        backend.DrawText("关卡 5", style, engine::RectPixels{20, 600, 400, 50});
        // Colour changes every frame (a fade) without making new textures.
        style.color = engine::Color::white().WithAlpha(1.0f - frame * 0.05f);
        backend.DrawText("fading", style, engine::RectPixels{20, 550, 400, 50});
    });
    RenderFrame();
    // The first frame fills the cache, so its counters are the baseline that later frames must not
    // exceed.
    const auto after1 = engine::Renderer::backend().stats();
    for (frame = 1; frame < 10; ++frame) RenderFrame();
    const auto after10 = engine::Renderer::backend().stats();
    EXPECT_EQ(after10.texturesCreated, after1.texturesCreated);
    EXPECT_EQ(after10.cachedTexts, after1.cachedTexts);
    // Three overlay strings plus the "-25" mesh make four entries.
    EXPECT_GE(after1.cachedTexts, 4u);

    // A count-up that shows a new number every frame evicts old strings instead of growing without bound.
    int value = 0;
    runtime->Module<engine::Renderer>().AddOverlay(1, [&](engine::RenderBackend& backend) {
        TextStyle style;
        style.sizePixels = 20;
        // Forty new numbers a frame for twenty frames gives 800 different strings.
        for (int i = 0; i < 40; ++i)
            backend.DrawText(std::to_string(value++), style, engine::RectPixels{600, 20, 100, 30});
    });
    for (int i = 0; i < 20; ++i) RenderFrame();
    EXPECT_LE(engine::Renderer::backend().stats().cachedTexts, engine::SdlBackend::kMaxCachedTexts);
    // Proves the cap was really put to the test; with fewer textures than the limit, the check
    // before it would pass without any eviction.
    EXPECT_GT(engine::Renderer::backend().stats().texturesCreated, engine::SdlBackend::kMaxCachedTexts);
}

}  // namespace
