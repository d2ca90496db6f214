#pragma once
// The backend of headless runs and tests: draws nothing, but measures text with the real font so that layouts
// come out as they would on screen.

#include "engine/render/RenderBackend.hpp"

namespace engine {

class NullBackend final : public RenderBackend {
  public:
    NullBackend() = default;

    bool drawsPixels() const override { return false; }
    int width() const override;
    int height() const override;
    bool BeginFrame() override;
    void EndFrame() override {}
    void Clear(const RectPixels&, Color) override {}
    using RenderBackend::DrawText;
    void DrawText(std::string_view, const TextStyle&, Vector2, const Affine2D&) override {}
    Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidthPixels = 0.0f) override;
    TextureId LoadTexture(const std::filesystem::path&) override { return 0; }
    void ReleaseTexture(TextureId) override {}
    Vector2 TextureSize(TextureId) const override { return {}; }
    std::vector<std::uint8_t> ReadPixels() override { return {}; }
    RenderStats stats() const override { return {}; }

  protected:
    void SubmitGeometry(std::span<const Vertex>, std::span<const int>, TextureId, BlendMode) override {}
    void ApplyClipRect(const RectPixels&) override {}
};

}  // namespace engine
