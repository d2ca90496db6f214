/*
 * Draws a sprite's convex pieces into a scratch render target, reads the pixels back and uploads
 * them into a page shared with other sprites. Callers try Find first and call Rasterize on a miss,
 * which reserves a rectangle with Allocate, draws with DrawInto, repairs the texels on the CPU and
 * records an Entry. entries_ and the pages' key lists mirror one another, and Empty clears both
 * together. A Region pointer holds only until its page is emptied, which a later Rasterize may do.
 */
#include "engine/render/SpriteAtlas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Feather.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
namespace {

constexpr int kStepsPerDoubling = 4;
// The range has exactly 256 steps, so a step less kLowestStep is 0 to 255 and fills the low byte
// of Key; widening it would run into the sprite id.
constexpr int kLowestStep = -100;  // scales from 2^-25 up, far below a visible pixel
constexpr int kHighestStep = 155;

// Rounds on a log scale, so neighbouring steps differ by one ratio. At 100 pixels per unit, log2
// is about 6.64, times 4 is 26.6, giving step 27 and a raster scale of 2^6.75, about 107.6. The
// input must be positive and finite, which Find and Fits check first.
int ScaleStep(float pixelsPerUnit) {
    const float step = std::round(std::log2(pixelsPerUnit) * static_cast<float>(kStepsPerDoubling));
    return std::clamp(static_cast<int>(step), kLowestStep, kHighestStep);
}

std::uint32_t Alpha(std::uint32_t argb) { return argb >> 24; }

// The target holds premultiplied colour (drawing "over" onto transparent black leaves colour × alpha); the quad
// is drawn with straight alpha, so divide it back out.
void Straighten(std::vector<std::uint32_t>& texels) {
    for (std::uint32_t& t : texels) {
        const std::uint32_t a = Alpha(t);
        if (a == 0 || a == 255) continue;
        auto channel = [&](int shift) {
            const std::uint32_t c = (t >> shift) & 0xFFu;
            // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. A
            // channel rounded above its alpha would pass 255 and spill into the next one, hence
            // the clamp.
            return std::min<std::uint32_t>(255u, (c * 255u + a / 2u) / a) << shift;
        };
        t = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

// Transparent texels take the colour of a coloured neighbour, so filtering across an edge blends toward the
// edge's own colour instead of toward black. One ring per pass.
void BleedColour(std::vector<std::uint32_t>& texels, int w, int h, int passes) {
    std::vector<std::uint8_t> coloured(texels.size());
    for (std::size_t i = 0; i < texels.size(); ++i) coloured[i] = Alpha(texels[i]) > 0 ? 1 : 0;
    // Each pass reads coloured and marks next, so a texel filled in this pass cannot feed its
    // neighbours until the following one.
    std::vector<std::uint8_t> next = coloured;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                if (coloured[i]) continue;
                for (int dy = -1; dy <= 1 && !next[i]; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
                        if (!coloured[j]) continue;
                        texels[i] = texels[j] & 0x00FFFFFFu;
                        next[i] = 1;
                        break;
                    }
                }
            }
        }
        coloured = next;
    }
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteAtlas::~SpriteAtlas() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    if (scratch_) SDL_DestroyTexture(scratch_);
}

float SpriteAtlas::BucketScale(float pixelsPerUnit) {
    return std::exp2(static_cast<float>(ScaleStep(pixelsPerUnit)) / static_cast<float>(kStepsPerDoubling));
}

// The sprite id sits above the step byte; ids are never reused, so a key left from a dead sprite
// cannot match a new one.
std::uint64_t SpriteAtlas::Key(const Sprite& sprite, float pixelsPerUnit) {
    return (sprite.id() << 8) | static_cast<std::uint64_t>(ScaleStep(pixelsPerUnit) - kLowestStep);
}

bool SpriteAtlas::Fits(const Sprite& sprite, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit) || sprite.pieces().empty()) return false;
    const Vector2 size = sprite.bounds().size() * BucketScale(pixelsPerUnit);
    // The largest raster, 504 texels plus 2 of padding on both sides, is 508 and still fits an
    // empty page.
    return size.x > 0.0f && size.y > 0.0f && size.x <= kMaxRasterPixels && size.y <= kMaxRasterPixels;
}

std::size_t SpriteAtlas::textureBytes() const {
    return pages_.size() * static_cast<std::size_t>(kPageSize) * kPageSize * 4;
}

const SpriteAtlas::Region* SpriteAtlas::Find(const Sprite& sprite, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return nullptr;
    const auto it = entries_.find(Key(sprite, pixelsPerUnit));
    if (it == entries_.end()) return nullptr;
    pages_[static_cast<std::size_t>(it->second.page)].lastUsedFrame = frame_;
    return &it->second.region;
}

const SpriteAtlas::Region* SpriteAtlas::Rasterize(const Sprite& sprite, float pixelsPerUnit) {
    if (!targetsWork_ || !Fits(sprite, pixelsPerUnit)) return nullptr;
    const std::uint64_t key = Key(sprite, pixelsPerUnit);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second.region;

    const float scale = BucketScale(pixelsPerUnit);
    const SpriteBounds& bounds = sprite.bounds();
    // Rounding up keeps a fractional last texel: 3.2 units at scale 107.6 is 344.4, so 345 plus 4
    // of padding makes 349.
    const int w = static_cast<int>(std::ceil(bounds.size().x * scale)) + 2 * kPaddingPixels;
    const int h = static_cast<int>(std::ceil(bounds.size().y * scale)) + 2 * kPaddingPixels;
    int x = 0, y = 0;
    const int pageIndex = Allocate(w, h, x, y);
    if (pageIndex < 0) return nullptr;

    std::vector<std::uint8_t> bytes;
    if (!DrawInto(sprite, scale, w, h, bytes)) return nullptr;
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(w) * h);
    std::memcpy(texels.data(), bytes.data(), bytes.size());
    Straighten(texels);
    BleedColour(texels, w, h, kPaddingPixels);

    // Taken only after Allocate, which may grow pages_ and move its elements.
    Page& page = pages_[static_cast<std::size_t>(pageIndex)];
    const SDL_Rect area{x, y, w, h};
    if (SDL_UpdateTexture(page.texture, &area, texels.data(), w * 4) != 0) return nullptr;
    ++rasters_;
    page.lastUsedFrame = frame_;
    // Empty finds the entries to erase through this list; a key missing here would leave an entry
    // pointing at overwritten texels.
    page.keys.push_back(key);

    const float inv = 1.0f / static_cast<float>(kPageSize);
    const float pad = static_cast<float>(kPaddingPixels) / scale;
    Entry entry;
    entry.page = pageIndex;
    // The sprite rectangle is measured from w and h, not from bounds.max, because they were
    // rounded up; this keeps exactly scale texels per unit. spriteMin.y matches v1 and spriteMax.y
    // matches v0.
    entry.region = {page.texture,
                    static_cast<float>(x) * inv,
                    static_cast<float>(y) * inv,
                    static_cast<float>(x + w) * inv,
                    static_cast<float>(y + h) * inv,
                    x,
                    y,
                    w,
                    h,
                    bounds.min - Vector2{pad, pad},
                    bounds.min + Vector2{static_cast<float>(w - kPaddingPixels) / scale,
                                         static_cast<float>(h - kPaddingPixels) / scale}};
    return &entries_.emplace(key, entry).first->second.region;
}

// Packs left to right and opens a new shelf below when the row is full: with cursorX 400 and a
// shelf 60 high at y 0, a raster 150 wide goes to (0, 60). The page changes only on success, so a
// failed try leaves its shelf open for smaller rasters.
bool SpriteAtlas::PlaceOn(Page& page, int w, int h, int& x, int& y) {
    int shelfY = page.shelfY, shelfHeight = page.shelfHeight, cursorX = page.cursorX;
    if (cursorX + w > kPageSize) {
        shelfY += shelfHeight;
        shelfHeight = 0;
        cursorX = 0;
    }
    if (w > kPageSize || shelfY + h > kPageSize) return false;
    x = cursorX;
    y = shelfY;
    page.shelfY = shelfY;
    page.shelfHeight = std::max(shelfHeight, h);
    page.cursorX = cursorX + w;
    return true;
}

// Tries the existing pages in order, then a new page, and empties one only at kMaxPages. Space is
// given back by whole pages, never by single rasters.
int SpriteAtlas::Allocate(int w, int h, int& x, int& y) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (PlaceOn(pages_[i], w, h, x, y)) return static_cast<int>(i);
    }
    if (static_cast<int>(pages_.size()) < kMaxPages) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
        if (!texture) return -1;
        pages_.emplace_back().texture = texture;
        Empty(static_cast<int>(pages_.size()) - 1);
        return PlaceOn(pages_.back(), w, h, x, y) ? static_cast<int>(pages_.size()) - 1 : -1;
    }
    const auto oldest = std::min_element(
        pages_.begin(), pages_.end(), [](const Page& a, const Page& b) { return a.lastUsedFrame < b.lastUsedFrame; });
    const int index = static_cast<int>(oldest - pages_.begin());
    Empty(index);
    return PlaceOn(pages_[static_cast<std::size_t>(index)], w, h, x, y) ? index : -1;
}

void SpriteAtlas::Empty(int pageIndex) {
    Page& page = pages_[static_cast<std::size_t>(pageIndex)];
    // Erasing the entries makes the next Find miss, so those sprites are rasterised again, and
    // ends the life of Region pointers handed out for them.
    for (std::uint64_t key : page.keys) entries_.erase(key);
    page.keys.clear();
    page.shelfY = page.shelfHeight = page.cursorX = 0;
    // Filtering reads half a texel past a raster's border, into whatever a former tenant left there.
    constexpr int kRowsPerUpload = 32;
    // One block of 32 blank rows serves all calls; 32 divides kPageSize evenly, so the last upload
    // ends at the page's edge.
    static const std::vector<std::uint32_t> clear(static_cast<std::size_t>(kPageSize) * kRowsPerUpload, 0u);
    for (int y = 0; y < kPageSize; y += kRowsPerUpload) {
        const SDL_Rect rows{0, y, kPageSize, kRowsPerUpload};
        SDL_UpdateTexture(page.texture, &rows, clear.data(), kPageSize * 4);
    }
}

// Keeps one square target and replaces it only when too small: 70 × 300 needs 300, so 64 doubles
// to 512.
SDL_Texture* SpriteAtlas::Scratch(int w, int h) {
    const int needed = std::max(w, h);
    if (scratch_ && scratchSize_ >= needed) return scratch_;
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratchSize_ = 64;
    while (scratchSize_ < needed) scratchSize_ *= 2;
    scratch_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchSize_, scratchSize_);
    if (!scratch_) targetsWork_ = false;
    return scratch_;
}

bool SpriteAtlas::DrawInto(const Sprite& sprite, float scale, int w, int h, std::vector<std::uint8_t>& bytes) {
    SDL_Texture* target = Scratch(w, h);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        targetsWork_ = false;
        return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Rect area{0, 0, w, h};
    // NONE writes the zeros as they are; blending a transparent colour would leave the previous
    // raster in the shared scratch texture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);

    // Sprite space to the target's texels (y down), the bounds' corner on the padding.
    const Vector2 origin = sprite.bounds().min;
    const float pad = static_cast<float>(kPaddingPixels);
    // The y scale is negative because sprite y points up: the bounds' lower edge lands on row h -
    // pad, and the slack from rounding up falls at the top and right.
    const Affine2D toTexels{
        scale, 0.0f, 0.0f, -scale, pad - origin.x * scale, static_cast<float>(h) - pad + origin.y * scale};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const SpritePiece& piece : sprite.pieces()) {
        AppendFeatheredConvex(piece.points, toTexels, Color32::From(piece.color), vertices, indices);
    }
    // Untextured geometry takes the draw blend mode, and overlapping pieces and feathered edges
    // need to blend.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!indices.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                           static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    }
    bytes.resize(static_cast<std::size_t>(w) * h * 4);
    // Reads the current target, so it must come before the previous one is restored.
    const bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, bytes.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    return read;
}

}  // namespace engine
