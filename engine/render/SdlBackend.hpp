#pragma once
// The SDL_Renderer backend: batched SDL_RenderGeometry for everything, vector sprites as quads from a bounded
// atlas of their rasters (SpriteAtlas.hpp), SDL2_ttf text through a bounded cache of rasterised strings. Used for
// the window and for SDL's offscreen driver.

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.hpp"
#include "engine/render/SpriteAtlas.hpp"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlBackend final : public RenderBackend {
  public:
    /// Bounds of the text cache: entries, and texture bytes.
    static constexpr std::size_t kMaxCachedTexts = 512;
    static constexpr std::size_t kMaxCachedTextBytes = 64u << 20;

    /// Creates the renderer for the window (software when `software`). nullptr with `error` set on failure.
    static std::unique_ptr<SdlBackend> Create(SDL_Window* window, bool software, bool vsync, std::string& error);
    ~SdlBackend() override;

    bool drawsPixels() const override { return true; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool BeginFrame() override;
    void EndFrame() override;
    void Clear(const RectPixels& rect, Color color) override;
    using RenderBackend::DrawText;
    void DrawText(std::string_view text, const TextStyle& style, Vector2 boxSize, const Affine2D& boxToPixels) override;
    Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidthPixels = 0.0f) override;
    TextureId LoadTexture(const std::filesystem::path& file) override;
    void ReleaseTexture(TextureId texture) override;
    Vector2 TextureSize(TextureId texture) const override;
    std::vector<std::uint8_t> ReadPixels() override;
    RenderStats stats() const override;

    /// Shows the last finished frame if it has not been shown yet, and waits until the driver has drawn it.
    void Present();
    /// True from EndFrame until the frame is shown: the only time a GPU back buffer can be read.
    bool frameReadable() const { return unpresented_ || software_; }
    /// Re-reads the output size after the window changed.
    void RefreshSize();
    const char* rendererName() const;

  protected:
    void SubmitGeometry(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                        BlendMode blend) override;
    bool DrawCachedSprite(const Sprite& sprite, const Affine2D& spriteToPixels, Color32 tint, BlendMode blend) override;
    void ApplyClipRect(const RectPixels& rect) override;

  private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    using TextEntry = std::pair<std::string, CachedText>;

    explicit SdlBackend(SDL_Renderer* renderer);
    void Submit(std::span<const Vertex> vertices, std::span<const int> indices, SDL_Texture* texture,
                BlendMode blend = BlendMode::Alpha);
    void Flush();
    /// Draws a text quad that is turned (not sheared) as a rotated copy; false when the map does not allow it.
    bool DrawRotatedText(SDL_Texture* texture, const Vector2 corners[4], const Affine2D& boxToPixels, Color32 color);
    /// Draws a turned, uniformly scaled or mirrored texture rectangle as one copy; false when the map is sheared
    /// or stretched unevenly. The software renderer blits and filters copies far faster than textured triangles.
    bool CopySimilar(SDL_Texture* texture, const SDL_Rect& source, Vector2 spriteMin, Vector2 spriteMax,
                     const Affine2D& toPixels, Color32 color);
    const CachedText* Text(std::string_view text, int rasterSize, bool bold, int wrapWidth, TextAlign align);
    void EvictTexts();

    SDL_Renderer* renderer_;
    int width_ = 0;
    int height_ = 0;
    bool inFrame_ = false;
    bool unpresented_ = false;
    bool software_ = false;         // the software renderer keeps the picture after presenting
    void (*glFinish_)() = nullptr;  // set for the GL renderers

    // Pending batch: consecutive submissions with the same texture and blend go to the GPU in one call.
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<Vertex> batchVertices_;  // y already flipped to SDL's top-left origin
    std::vector<int> batchIndices_;

    std::unique_ptr<SpriteAtlas> atlas_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextTexture_ = 1;

    std::list<TextEntry> texts_;  // most recently used first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex_;
    std::size_t textBytes_ = 0;

    RenderStats stats_;
};

}  // namespace engine
