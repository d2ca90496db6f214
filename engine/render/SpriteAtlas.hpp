#pragma once
// Vector sprites rasterised once per on-screen scale into shared atlas textures, so that a frame draws each
// sprite as one textured quad instead of its feathered tessellation.
//
// - A raster is made with the same feathered geometry the tessellated path draws, at a scale rounded to one of
//   four steps per doubling (about ±9 % from the scale drawn at), so a sprite that animates its scale does not
//   rasterise again every frame. Rasters are stored with straight (not premultiplied) alpha, their colour bled
//   into the transparent border so filtering never darkens an edge.
// - Pages are kPageSize² RGBA textures packed in shelves; at most kMaxPages exist. When they are full the page
//   used least recently is emptied and reused, so memory stays bounded however many sprites and scales appear.
// - Sprites whose raster would be larger than kMaxRasterPixels on a side are not cached (the caller tessellates).
// Owned by SdlBackend; runs on the main thread between its BeginFrame and EndFrame. The caller flushes any
// pending batch before Rasterize, which switches render targets and may empty a page the batch refers to.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

class SpriteAtlas {
  public:
    // Small pages: a scene with a few sprites holds one megabyte, not four.
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 24;  // 24 MB of texture at most
    static constexpr int kMaxRasterPixels = kPageSize - 8;
    /// Transparent texels around each raster: room for the feather and for bilinear filtering.
    static constexpr int kPaddingPixels = 2;

    /// Where a raster sits: its page, its texel rectangle as 0..1 texture coordinates (v down), and the sprite-
    /// space rectangle those texels cover.
    struct Region {
        SDL_Texture* page = nullptr;
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
        int x = 0, y = 0, width = 0, height = 0;  // the same rectangle in texels
        Vector2 spriteMin;
        Vector2 spriteMax;
    };

    explicit SpriteAtlas(SDL_Renderer* renderer);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// The raster scale (pixels per sprite unit) used for a sprite drawn at `pixelsPerUnit`.
    static float BucketScale(float pixelsPerUnit);

    /// Marks the start of a frame (what "least recently used" counts in).
    void BeginFrame() { ++frame_; }
    /// The cached raster for the sprite at this scale, or nullptr when it has not been made.
    const Region* Find(const Sprite& sprite, float pixelsPerUnit);
    /// Makes the raster (see the header comment for what the caller must do first); nullptr when the sprite
    /// cannot be cached (too large, empty, or the renderer has no render targets).
    const Region* Rasterize(const Sprite& sprite, float pixelsPerUnit);
    /// True when Rasterize could cache the sprite at this scale.
    static bool Fits(const Sprite& sprite, float pixelsPerUnit);

    std::uint64_t rasterCount() const { return rasters_; }
    std::size_t entryCount() const { return entries_.size(); }
    std::size_t textureBytes() const;

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfY = 0;       // top of the open shelf
        int shelfHeight = 0;  // tallest raster on it
        int cursorX = 0;      // next free column on it
        std::uint64_t lastUsedFrame = 0;
        std::vector<std::uint64_t> keys;  // entries stored here
    };
    struct Entry {
        Region region;
        int page = 0;
    };

    static std::uint64_t Key(const Sprite& sprite, float pixelsPerUnit);
    /// A page index and the top-left texel of a free w×h rectangle; -1 when none can be had.
    int Allocate(int w, int h, int& x, int& y);
    bool PlaceOn(Page& page, int w, int h, int& x, int& y);
    void Empty(int pageIndex);
    SDL_Texture* Scratch(int w, int h);
    bool DrawInto(const Sprite& sprite, float scale, int w, int h, std::vector<std::uint8_t>& pixels);

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    SDL_Texture* scratch_ = nullptr;  // render target the rasters are drawn into, then read back
    int scratchSize_ = 0;
    bool targetsWork_ = true;
    std::uint64_t frame_ = 0;
    std::uint64_t rasters_ = 0;
};

}  // namespace engine
