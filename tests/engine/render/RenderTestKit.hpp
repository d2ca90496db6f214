#pragma once
// Shared set-up of the render tests: an offscreen display of a chosen size, a runtime with a main camera, and
// pixel reads in the engine's bottom-left pixel space.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"

namespace rendertest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(const Rgba& o, int tolerance = 8) const;
    bool IsBlack() const { return r < 8 && g < 8 && b < 8; }
};
std::ostream& operator<<(std::ostream& out, const Rgba& c);

/// The colour of a 0..1 engine colour on an 8-bit target.
Rgba ToRgba(engine::Color c);

/// A sprite built from one JSON sprite value (the "shapes"/"pivot" object), failing the test on errors.
std::shared_ptr<const engine::Sprite> MakeSprite(const std::string& name, const std::string& spriteJson);
/// A square of side `size` centred on the pivot.
std::shared_ptr<const engine::Sprite> SquareSprite(const std::string& name, const std::string& hexColor, float size);

class OffscreenTest : public ::testing::Test {
  protected:
    static constexpr engine::Color kClearColor{0.2f, 0.4f, 0.6f, 1.0f};

    void SetUp() override { Open(1280, 720); }
    void TearDown() override;
    /// (Re)opens the offscreen display at this size with a fresh runtime and a main camera at (0, 0, −10).
    void Open(int width, int height);
    /// Steps one frame and reads the picture back.
    void RenderFrame();
    /// Pixel of the last read picture; x, y in the engine's pixel space (origin bottom-left).
    Rgba Pixel(int x, int y) const;
    Rgba PixelAtWorld(engine::Vector2 world) const;
    /// Pixels in the rectangle whose colour differs from `background` by more than the tolerance.
    int CountDiffering(int x0, int y0, int x1, int y1, Rgba background, int tolerance = 24) const;

    std::unique_ptr<engine::Runtime> runtime;
    engine::Camera* camera = nullptr;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace rendertest
