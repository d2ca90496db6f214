/*
 * Checks how a Text label turns its settings into measurements and into the calls a backend
 * receives. Alignment and wrapping are read from the label itself through StyleAt and
 * preferredSize. The drawing test passes it recording backends and looks at the strings, styles
 * and boxes they kept, with a new backend for each draw so that the counts start at zero.
 */
#include <gtest/gtest.h>

#include "UiTestKit.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Text.hpp"

namespace {

using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

class TextTest : public uitest::UiFixture {
  protected:
    // The label is centred on the canvas and belongs to its game object; the returned reference is
    // only for setting it up.
    Text& MakeText(Vector2 size, const char* content) {
        engine::GameObject& object = uitest::MakeElement(*canvasObject, "label", {}, size);
        Text& text = object.AddComponent<Text>();
        text.text(content);
        return text;
    }
};

TEST_F(TextTest, NineAlignmentsMapToTheBackendsTwoAxes) {
    struct Case {
        TextAnchor anchor;
        engine::TextAlign horizontal;
        engine::TextVerticalAlign vertical;
    };
    using H = engine::TextAlign;
    using V = engine::TextVerticalAlign;
    const Case cases[] = {
        {TextAnchor::UpperLeft, H::Left, V::Top},         {TextAnchor::UpperCenter, H::Center, V::Top},
        {TextAnchor::UpperRight, H::Right, V::Top},       {TextAnchor::MiddleLeft, H::Left, V::Middle},
        {TextAnchor::MiddleCenter, H::Center, V::Middle}, {TextAnchor::MiddleRight, H::Right, V::Middle},
        {TextAnchor::LowerLeft, H::Left, V::Bottom},      {TextAnchor::LowerCenter, H::Center, V::Bottom},
        {TextAnchor::LowerRight, H::Right, V::Bottom},
    };
    // One label serves all nine rows, so each pass also shows that a later alignment replaces the
    // earlier one.
    Text& text = MakeText({100, 100}, "x");
    for (const Case& c : cases) {
        text.alignment(c.anchor);
        const engine::TextStyle style = text.StyleAt(20, engine::Color::white());
        EXPECT_EQ(style.align, c.horizontal) << static_cast<int>(c.anchor);
        EXPECT_EQ(style.verticalAlign, c.vertical) << static_cast<int>(c.anchor);
    }
}

// The second sample has no spaces, so wrapping cannot rely on them to find a place to break.
TEST_F(TextTest, LongTextWrapsToTheRectangleWidthInBothScripts) {
    const char* samples[] = {
        "Enemies froze for ten seconds while you were protected by the shield",
        "敌人被冻结了十秒钟，你在这段时间里受到护盾的保护",
    };
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        Text& text = MakeText({300, 400}, sample);
        text.fontSize(32);
        // Measured unwrapped first: this proves that the sample is too long for the box and gives
        // the height of one line, against which the wrapped height is compared.
        text.wrap(false);
        const Vector2 oneLine = text.preferredSize();
        ASSERT_GT(oneLine.x, 300.0f) << "the sample must be longer than the box";
        text.wrap(true);
        const Vector2 wrapped = text.preferredSize();
        EXPECT_LE(wrapped.x, 300.0f + 0.5f);
        EXPECT_GE(wrapped.y, 2.0f * oneLine.y - 1.0f) << "at least two lines";
        text.gameObject().SetActive(false);
    }
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheirOnScreenSizeWithOutlineAndShadowBehind) {
    engine::Screen::SetSize(1280, 720);  // two thirds of the reference size
    Text& text = MakeText({300, 60}, "Level 5");
    text.fontSize(36);
    uitest::RecordingBackend plain(1280, 720);
    text.Draw(plain, text.rectTransform().localToScreen(), 1.0f);
    ASSERT_EQ(plain.textStyles.size(), 1u);
    // The scale is 1280 / 1920 = 2/3, so a font size of 36 is drawn at 24 pixels and the box width
    // of 300 becomes 200.
    EXPECT_EQ(plain.textStyles[0].sizePixels, 24.0f);
    EXPECT_NEAR(plain.textBoxes[0].x, 200.0f, 0.01f);

    text.outline().enabled = true;
    text.shadow().enabled = true;
    text.color({1, 1, 0, 1});
    uitest::RecordingBackend decorated(1280, 720);
    text.Draw(decorated, text.rectTransform().localToScreen(), 0.5f);
    // Order matters: later entries are drawn over earlier ones, so the shadow has to be first and
    // the text itself last.
    ASSERT_EQ(decorated.texts.size(), 6u) << "shadow, four outline copies, then the text";
    // The 0.5 passed to Draw multiplies the label's own alpha of 1 and leaves its colour channels
    // as they were.
    EXPECT_EQ(decorated.textStyles.back().color, (engine::Color{1, 1, 0, 0.5f}));
    EXPECT_NEAR(decorated.textStyles.front().color.a, 0.25f, 1e-5f) << "the effects fade with the text";

    text.text("");
    uitest::RecordingBackend empty(1280, 720);
    text.Draw(empty, text.rectTransform().localToScreen(), 1.0f);
    EXPECT_TRUE(empty.texts.empty());
}

}  // namespace
