/*
 * Turns JSON text into sprites, steps a frame on an offscreen display and looks up pixels of the
 * picture read back. The lookups see only what RenderFrame last stored, so a test has to call it
 * after Open and after each change it wants to see.
 */
#include "tests/engine/render/RenderTestKit.hpp"

#include <cstdlib>
#include <ostream>

#include "engine/core/GameObject.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace rendertest {

// The tolerance is inclusive and applies to each channel by itself, alpha included.
bool Rgba::Near(const Rgba& o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
           std::abs(a - o.a) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

Rgba ToRgba(engine::Color c) {
    const engine::Color32 p = engine::Color32::From(c);
    return {p.r, p.g, p.b, p.a};
}

std::shared_ptr<const engine::Sprite> MakeSprite(const std::string& name, const std::string& spriteJson) {
    const auto result =
        engine::SpriteLibrary::Parse("{\"sprites\": {\"" + name + "\": " + spriteJson + "}}", "test.json");
    // A non-fatal check, since the fatal kind cannot be used in a function that returns a value;
    // on failure the caller may get null.
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    return result.sprites.empty() ? nullptr : result.sprites.front();
}

std::shared_ptr<const engine::Sprite> SquareSprite(const std::string& name, const std::string& hexColor, float size) {
    // Half the side, so size 11 gives corners at ±5.500000.
    const std::string h = std::to_string(size / 2);
    return MakeSprite(name, R"({"shapes": [{"type": "polygon", "color": ")" + hexColor + R"(", "points": [[-)" + h +
                                ",-" + h + "],[" + h + ",-" + h + "],[" + h + "," + h + "],[-" + h + "," + h + "]]}]}");
}

void OffscreenTest::TearDown() {
    // The runtime has to go while the display it draws to is still open.
    runtime.reset();
    engine::Display::Close();
}

void OffscreenTest::Open(int w, int h) {
    runtime.reset();
    // A failed assertion leaves Open at once, with no runtime and no new camera.
    ASSERT_TRUE(
        engine::Display::Open({.headless = false, .offscreen = true, .width = w, .height = h, .title = "test"}));
    width = engine::Renderer::backend().width();
    height = engine::Renderer::backend().height();
    ASSERT_EQ(width, w);
    ASSERT_EQ(height, h);
    runtime = std::make_unique<engine::Runtime>();
    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.transform().position({0.0f, 0.0f, -10.0f});
    camera = &go.AddComponent<engine::Camera>();
    camera->backgroundColor(kClearColor);
}

void OffscreenTest::RenderFrame() {
    runtime->Step(1.0f / 60.0f);
    pixels = engine::Renderer::backend().ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height * 4);
}

Rgba OffscreenTest::Pixel(int x, int y) const {
    // −1 marks a place outside the picture, so CountDiffering counts it against an ordinary
    // background.
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return {-1, -1, -1, -1};
    // Rows are stored top first: at height 720, y 0 is row 719.
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* p = &pixels[(row * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba OffscreenTest::PixelAtWorld(engine::Vector2 world) const {
    // Taken on the plane z 0; the cast drops the fraction to get the pixel that holds the point.
    const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

int OffscreenTest::CountDiffering(int x0, int y0, int x1, int y1, Rgba background, int tolerance) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!Pixel(x, y).Near(background, tolerance)) ++count;
        }
    }
    return count;
}

}  // namespace rendertest
