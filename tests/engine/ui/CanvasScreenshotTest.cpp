// Draws a small canvas through the real SDL backend on the offscreen driver and checks pixels. Set
// SPEARSTAND_UI_SCREENSHOT to a file name to keep the picture.

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

using engine::Color;
using engine::Vector2;

engine::GameObject& Element(engine::GameObject& parent, const char* name, Vector2 pos, Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = engine::EnsureRectTransform(object);
    rect.sizeDelta(size);
    rect.anchoredPosition(pos);
    return object;
}

engine::Image& Panel(engine::GameObject& parent, const char* name, Vector2 pos, Vector2 size, Color color,
                     float radius) {
    auto& image = Element(parent, name, pos, size).AddComponent<engine::Image>();
    image.color(color);
    image.cornerRadius(radius);
    return image;
}

engine::Text& Label(engine::GameObject& parent, const char* content, float size, Color color,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto& rect = *Element(parent, "label", {}, {}).GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta({-24, -12});
    rect.anchoredPosition({});
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.text(content);
    text.fontSize(size);
    text.color(color);
    text.alignment(anchor);
    return text;
}

struct Rgba {
    int r, g, b, a;
};

class CanvasScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::Display::Open({.headless = false,
                                    .offscreen = true,
                                    .width = kWidth,
                                    .height = kHeight,
                                    .title = "ui test",
                                    .vsync = false})) {
            GTEST_SKIP() << "no offscreen video driver here";
        }
    }
    void TearDown() override { engine::Display::Close(); }

    // Screen pixel (origin bottom left) of the last frame.
    Rgba Pixel(const std::vector<std::uint8_t>& rgba, Vector2 screen) const {
        const int x = static_cast<int>(screen.x);
        const int y = kHeight - 1 - static_cast<int>(screen.y);
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }

    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;
};

TEST_F(CanvasScreenshot, ButtonsRadialFillAndBothScriptsReachThePixels) {
    engine::Runtime rt;
    engine::GameObject& root = engine::GameObject::Create("Canvas");
    engine::AddCanvas(root);
    Panel(root, "background", {}, {1920, 1080}, {0.16f, 0.2f, 0.27f, 1}, 0);

    const Color green{0.2f, 0.65f, 0.3f, 1};
    auto& play = Panel(root, "play", {-500, 250}, {420, 140}, green, 36);
    play.gameObject().AddComponent<engine::Button>();
    Label(play.gameObject(), "Play", 64, Color::white()).outline().enabled = true;
    auto& shop = Panel(root, "shop", {0, 250}, {420, 140}, {0.85f, 0.55f, 0.15f, 1}, 36);
    shop.gameObject().AddComponent<engine::Button>();
    Label(shop.gameObject(), "商店 Shop", 60, Color::white()).shadow().enabled = true;
    auto& off = Panel(root, "disabled", {500, 250}, {420, 140}, {0.3f, 0.45f, 0.85f, 1}, 36);
    off.gameObject().AddComponent<engine::Button>().interactable(false);
    Label(off.gameObject(), "设置 Settings", 56, Color::white());

    // A support button cooling down: the dark overlay still covers three quarters, turning clockwise from the top.
    auto& support = Panel(root, "support", {-500, -180}, {240, 240}, {0.9f, 0.85f, 0.6f, 1}, 30);
    auto& cooldown = Panel(support.gameObject(), "imaBlack", {}, {240, 240}, {0, 0, 0, 0.75f}, 30);
    cooldown.fillMethod(engine::Image::FillMethod::Radial360);
    cooldown.fillAmount(0.75f);
    Label(support.gameObject(), "3", 72, Color::white(), engine::TextAnchor::LowerRight);

    // A vector sprite fitted to its rectangle, half shown by a radial fill.
    engine::SpriteShape disc;
    disc.type = engine::SpriteShapeType::Circle;
    disc.color = {0.85f, 0.1f, 0.1f, 1};
    disc.radius = 0.5f;
    engine::SpriteShape gem;
    gem.type = engine::SpriteShapeType::Polygon;
    gem.color = {1, 0.85f, 0.2f, 1};
    gem.points = {{0, -0.3f}, {0.3f, 0}, {0, 0.3f}, {-0.3f, 0}};
    auto& icon = Element(root, "icon", {-800, -180}, {200, 160}).AddComponent<engine::Image>();
    icon.sprite(std::make_shared<const engine::Sprite>("test_gem", Vector2{0, 0}, std::vector{disc, gem}));
    icon.preserveAspect(true);
    icon.fillMethod(engine::Image::FillMethod::Radial360);
    icon.fillAmount(0.5f);

    auto& bar = Panel(root, "hp", {150, -80}, {700, 50}, {0.85f, 0.15f, 0.15f, 1}, 12);
    bar.fillAmount(0.6f);
    auto& info = Panel(root, "info", {150, -260}, {700, 230}, {0, 0, 0, 0.35f}, 16);
    Label(info.gameObject(), "Every fifth level ends with a boss. 每第五关的最后都有一个首领，小心它的攻击！", 40,
          {1, 0.95f, 0.8f, 1}, engine::TextAnchor::UpperLeft);

    rt.StepFrames(2);
    const std::vector<std::uint8_t> pixels = engine::Display::backend().ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    if (const char* file = std::getenv("SPEARSTAND_UI_SCREENSHOT")) {
        EXPECT_TRUE(engine::Display::Screenshot(file));
    }

    const engine::Affine2D toScreen = engine::Canvas::CanvasToScreen(kWidth, kHeight);
    // Inside the play button, away from its label.
    const Rgba button = Pixel(pixels, toScreen.Apply({-500 + 190, 250 - 55}));
    EXPECT_NEAR(button.r, 51, 3);
    EXPECT_NEAR(button.g, 166, 3);
    EXPECT_NEAR(button.b, 77, 3);
    // The disabled button is drawn at half alpha over the background: darker than its own colour.
    const Rgba disabled = Pixel(pixels, toScreen.Apply({500 + 190, 250 - 55}));
    EXPECT_LT(disabled.b, 200);
    // Cooldown overlay: the top-left quarter (the last to be covered) is still bright, the rest dark.
    const Rgba uncovered = Pixel(pixels, toScreen.Apply({-500 - 60, -180 + 60}));
    const Rgba covered = Pixel(pixels, toScreen.Apply({-500 + 60, -180 + 60}));
    EXPECT_GT(uncovered.r, 200);
    EXPECT_LT(covered.r, 80);
    // The sprite: its gem in the middle, its disc to the right; the left half is not filled yet.
    const Rgba gemPixel = Pixel(pixels, toScreen.Apply({-800 + 5, -180}));
    EXPECT_GT(gemPixel.g, 180);
    EXPECT_GT(gemPixel.r, 230);
    const Rgba discPixel = Pixel(pixels, toScreen.Apply({-800 + 60, -180 + 10}));
    EXPECT_GT(discPixel.r, 190);
    EXPECT_LT(discPixel.g, 60);
    const Rgba unfilled = Pixel(pixels, toScreen.Apply({-800 - 60, -180 + 10}));
    EXPECT_LT(unfilled.r, 80);
    // The hp bar shows 60 %: red at 50 %, background at 70 %.
    EXPECT_GT(Pixel(pixels, toScreen.Apply({150 - 350 + 350, -80})).r, 180);
    EXPECT_LT(Pixel(pixels, toScreen.Apply({150 - 350 + 490, -80})).r, 80);
    // Some label pixels are white on the green button (text reached the screen).
    int bright = 0;
    for (int dx = -120; dx <= 120; dx += 2) {
        for (int dy = -30; dy <= 30; dy += 2) {
            const Rgba p = Pixel(pixels, toScreen.Apply({-500.0f + dx, 250.0f + dy}));
            if (p.r > 230 && p.g > 230 && p.b > 230) ++bright;
        }
    }
    EXPECT_GT(bright, 20);
}

}  // namespace
