#pragma once
// The drawing interface every engine part draws through (world renderers, the UI canvas, debug overlays).
//
// Contract
// - Coordinates are window pixels with the origin at the BOTTOM LEFT and y up, the same space engine::Input
//   reports the pointer in. Rectangles are {x, y, width, height} with (x, y) their bottom-left corner.
// - One frame is BeginFrame() … EndFrame(); engine::Renderer (Renderer.hpp) brackets it in the Render stage, draws
//   every Camera in depth order, then calls its overlay callbacks in ascending order. The UI canvas is one such
//   overlay: Renderer::AddOverlay(order, [](RenderBackend& b) { ... }). Outside a frame nothing may be drawn.
// - Draw calls paint in call order (later on top), alpha-blended (non-premultiplied). Colours are 0..1 floats in
//   engine::Color; vertices carry 8-bit Color32.
// - DrawGeometry draws indexed triangles as given (no anti-aliasing). The shape helpers (DrawConvexPolygon,
//   DrawRect, DrawRoundedRect, DrawSprite) feather their edges by about one pixel, so nothing has stair steps.
// - Text is UTF-8 (Latin and CJK, e.g. "关卡 5"), laid out by the backend with one font that has both scripts.
//   Strings are rasterised once and cached (bounded), so steady frames create no textures; colour is applied at
//   draw time and does not make a new cache entry.
// - The current backend is Renderer::backend(): the SDL window (or offscreen surface) once Display::Open ran,
//   otherwise a null backend that draws nothing but still measures text. Never store it past a frame.
// - Sprites (Sprite.hpp) are vector art loaded from content/sprites/*.json: Sprite::Find("hat_helmet_1") or
//   Resources::Load<Sprite>("Sprites/hat_helmet_1"). DrawSprite draws one with any affine map; FitSprite gives
//   the map that fits its bounds into a pixel rectangle.
// - Clipping: PushClipRect/PopClipRect (nested rectangles intersect; pixel-aligned scissor) for scroll views,
//   and an optional list of convex clip polygons per draw (union of disjoint pieces) for fill effects such as a
//   radial or horizontal fill of an image.
// Everything here runs on the main thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Affine2D.hpp"

namespace engine {

class Sprite;

/// Window pixels, origin bottom-left, y up.
struct RectPixels {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const RectPixels&) const = default;
    /// The overlap of two rectangles; empty (zero size) when they do not meet.
    static RectPixels Intersect(const RectPixels& a, const RectPixels& b);
};

/// 8-bit colour as the GPU takes it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(const Color& c);
    constexpr bool operator==(const Color32&) const = default;
};

/// One vertex in pixel space; uv in 0..1 of the bound texture (ignored without one).
struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

/// A texture made by LoadTexture; 0 is "no texture".
using TextureId = std::uint32_t;

/// A convex region in pixels, corners in either winding.
struct ClipPolygon {
    std::array<Vector2, 8> points{};
    int count = 0;
    static ClipPolygon FromRect(const RectPixels& r);
};

/// How a draw combines with what is already there. Alpha: the usual "over". Additive: colour × alpha is added,
/// so overlapping glows and sparks brighten toward white and nothing dark is ever drawn.
enum class BlendMode { Alpha, Additive };

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float sizePixels = 32.0f;  // the font's em size in pixels
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = false;  // break lines at the box width (Latin at spaces, CJK between characters)
    bool bold = false;
};

struct RenderStats {
    int drawCalls = 0;                  // this frame
    int triangles = 0;                  // this frame
    std::uint64_t texturesCreated = 0;  // since the backend opened (text rasterisations and loads)
    std::size_t cachedTexts = 0;        // strings held in the text cache now
    std::uint64_t spriteRasters = 0;    // since the backend opened: sprites rasterised into the sprite atlas
    std::size_t cachedSprites = 0;      // sprite rasters held in the atlas now
    std::size_t spriteAtlasBytes = 0;   // texture memory of the atlas pages now
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    /// False for the null backend (nothing reaches the screen; drawing calls are cheap no-ops).
    virtual bool drawsPixels() const = 0;
    /// Output size in pixels (the window or offscreen surface).
    virtual int width() const = 0;
    virtual int height() const = 0;

    /// Starts a frame; the whole output is cleared to black. Returns false when no frame can be drawn.
    virtual bool BeginFrame() = 0;
    /// Finishes the frame. The picture stays readable (ReadPixels, Display::Screenshot) until the next frame.
    virtual void EndFrame() = 0;

    /// Fills a rectangle with a colour, replacing what is there (no blending): a camera's clear.
    virtual void Clear(const RectPixels& rect, Color color) = 0;
    /// Intersects the clip rectangle with `rect` until the matching PopClipRect.
    void PushClipRect(const RectPixels& rect);
    void PopClipRect();
    /// The current clip rectangle (the whole output when none is pushed).
    RectPixels clipRect() const;

    /// Indexed triangles in pixel space, optionally textured, optionally clipped to the union of `clip`.
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture = 0,
                      std::span<const ClipPolygon> clip = {}, BlendMode blend = BlendMode::Alpha);

    // Anti-aliased shapes.
    void DrawConvexPolygon(std::span<const Vector2> points, Color color, std::span<const ClipPolygon> clip = {});
    void DrawRect(const RectPixels& rect, Color color, std::span<const ClipPolygon> clip = {});
    void DrawRoundedRect(const RectPixels& rect, float radiusPixels, Color color,
                         std::span<const ClipPolygon> clip = {});
    /// A sprite drawn with `spriteToPixels` (sprite space, pivot at the origin, to window pixels), its colours
    /// multiplied by `tint`. A backend may draw it from a raster cached at about this scale (the SDL backend does
    /// when there is no clip list); then the tint's alpha fades the sprite as one picture, as it does on screen
    /// wherever its pieces do not overlap.
    void DrawSprite(const Sprite& sprite, const Affine2D& spriteToPixels, Color tint = Color::white(),
                    std::span<const ClipPolygon> clip = {}, BlendMode blend = BlendMode::Alpha);
    /// The same, always from its feathered tessellation (what the cached raster is made from).
    void DrawSpriteGeometry(const Sprite& sprite, const Affine2D& spriteToPixels, Color tint = Color::white(),
                            std::span<const ClipPolygon> clip = {}, BlendMode blend = BlendMode::Alpha);

    // Text.
    /// Lays `text` out inside `box` (wrapping at its width when style.wrap) and aligns it there. Text that does
    /// not fit overflows the box; it is not clipped.
    void DrawText(std::string_view text, const TextStyle& style, const RectPixels& box);
    /// The same in a box of its own units mapped to pixels by `boxToPixels` (rotated, scaled or mirrored text):
    /// the box is (0, 0)–boxSize and style.sizePixels is in the same units. Text is rasterised at the size it
    /// has on screen, so it stays sharp under scaling.
    virtual void DrawText(std::string_view text, const TextStyle& style, Vector2 boxSize,
                          const Affine2D& boxToPixels) = 0;
    /// Size in pixels of the laid-out text; wrapWidthPixels > 0 wraps (style.wrap is ignored here).
    virtual Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidthPixels = 0.0f) = 0;

    // Bitmaps.
    /// Loads a PNG (or any SDL_image format); 0 with a log line when it cannot be read.
    virtual TextureId LoadTexture(const std::filesystem::path& file) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    virtual Vector2 TextureSize(TextureId texture) const = 0;

    /// The pixels of the last finished frame as RGBA bytes, top row first; empty for the null backend.
    virtual std::vector<std::uint8_t> ReadPixels() = 0;

    virtual RenderStats stats() const = 0;

  protected:
    RenderBackend() = default;
    /// Receives geometry already clipped to the convex clip list; the clip rectangle is the backend's to apply.
    virtual void SubmitGeometry(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                                BlendMode blend) = 0;
    /// Draws the sprite from a cached raster and returns true, or returns false to have it tessellated.
    virtual bool DrawCachedSprite(const Sprite& /*sprite*/, const Affine2D& /*spriteToPixels*/, Color32 /*tint*/,
                                  BlendMode /*blend*/) {
        return false;
    }
    /// Called whenever the clip rectangle changes.
    virtual void ApplyClipRect(const RectPixels& rect) = 0;
    void ResetClipStack();

  private:
    std::vector<RectPixels> clipStack_;
    std::vector<Vertex> scratchVertices_;  // shapes being built
    std::vector<int> scratchIndices_;
    std::vector<Vertex> clippedVertices_;  // geometry after convex clipping
    std::vector<int> clippedIndices_;
};

/// The largest 16:9 rectangle centred in a window of this size: what cameras and the UI canvas fill; the rest
/// is black bars.
RectPixels Letterbox16x9(int windowWidth, int windowHeight);

/// The map that fits the sprite's bounds into `rect` (keeping its aspect when preserveAspect, centred).
Affine2D FitSprite(const Sprite& sprite, const RectPixels& rect, bool preserveAspect = true);

}  // namespace engine
