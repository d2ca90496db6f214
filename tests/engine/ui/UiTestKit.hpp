#pragma once
// Shared set-up for the UI tests: a runtime with a 1920 x 1080 screen and one canvas, element builders, pointer
// injection in canvas units, and a backend that keeps the geometry it is given.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uitest {

/// A UI element under `parent`, pinned to the parent's centre unless anchors are given.
engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size);

class UiFixture : public ::testing::Test {
  protected:
    UiFixture();
    ~UiFixture() override;

    void Frame() { rt.Step(1.0f / 60.0f); }
    engine::Vector2 ToScreen(engine::Vector2 canvasPoint) const;
    // Each injects one pointer event at a canvas point and steps a frame.
    void Down(engine::Vector2 canvasPoint);
    void Move(engine::Vector2 canvasPoint);
    void Up(engine::Vector2 canvasPoint);
    void Tap(engine::Vector2 canvasPoint) {
        Down(canvasPoint);
        Up(canvasPoint);
    }

  public:  // table-driven cases reach into the fixture
    engine::Runtime rt;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

/// Keeps every triangle the shape helpers hand on, for checks on the geometry that images produce.
class RecordingBackend : public engine::RenderBackend {
  public:
    struct Triangle {
        engine::Vertex a, b, c;
    };
    RecordingBackend(int width, int height) : width_(width), height_(height) {}

    std::vector<Triangle> triangles;
    std::vector<engine::RectPixels> clipRects;  // every clip rectangle applied
    std::vector<std::string> texts;             // every string drawn
    std::vector<engine::TextStyle> textStyles;  // with its style
    std::vector<engine::Vector2> textBoxes;     // and its box size in pixels

    /// Sum of triangle areas in pixels, each weighted by its mean vertex alpha (feathered fringes count half).
    float CoveredArea() const;
    /// Alpha-weighted centre of the drawn area.
    engine::Vector2 CoveredCentroid() const;

    bool pixels = true;                                   // false plays a headless backend: nothing is drawn into it
    bool drawsPixels() const override { return pixels; }  // or the shape helpers skip the work
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool BeginFrame() override { return true; }
    void EndFrame() override {}
    void Clear(const engine::RectPixels&, engine::Color) override {}
    void DrawText(std::string_view text, const engine::TextStyle& style, engine::Vector2 box,
                  const engine::Affine2D&) override {
        texts.emplace_back(text);
        textStyles.push_back(style);
        textBoxes.push_back(box);
    }
    engine::Vector2 MeasureText(std::string_view text, const engine::TextStyle& style, float) override {
        return {static_cast<float>(text.size()) * style.sizePixels * 0.5f, style.sizePixels};
    }
    engine::TextureId LoadTexture(const std::filesystem::path&) override { return 0; }
    void ReleaseTexture(engine::TextureId) override {}
    engine::Vector2 TextureSize(engine::TextureId) const override { return {}; }
    std::vector<std::uint8_t> ReadPixels() override { return {}; }
    engine::RenderStats stats() const override { return {}; }

  protected:
    void SubmitGeometry(std::span<const engine::Vertex> vertices, std::span<const int> indices, engine::TextureId,
                        engine::BlendMode) override;
    void ApplyClipRect(const engine::RectPixels& rect) override { clipRects.push_back(rect); }

  private:
    int width_;
    int height_;
};

}  // namespace uitest
