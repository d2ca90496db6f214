/*
 * Turns backend drawing calls into SDL_Renderer work. Geometry, sprite quads and text quads gather
 * in one pending batch, which goes out when the texture or blend mode changes and before steps
 * that bypass it, change the clip or destroy a texture it may use. Positions arrive with y up from
 * the bottom-left and are flipped to SDL's top-left origin with the current output height. A frame
 * runs from BeginFrame through the drawing calls to EndFrame, and Present shows it afterwards.
 */
#include "engine/render/SdlBackend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.hpp"
#include "engine/render/TextEngine.hpp"

namespace engine {

// Our vertices go to SDL_RenderGeometry without copying into another struct.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// Equal size alone would not catch reordered members, and Flush reinterprets the whole vertex
// array, so the colour and texture coordinate offsets are checked as well.
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

// Tries an accelerated renderer first unless software is asked for, then falls back to the
// software one; error is set only if that fails too. Vsync is requested only from the accelerated
// renderer. The scale hint has to be set before textures are made, because SDL applies it when a
// texture is created.
std::unique_ptr<SdlBackend> SdlBackend::Create(SDL_Window* window, bool software, bool vsync, std::string& error) {
    // Rotated and scaled text looks far better filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = nullptr;
    if (!software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("SDL could not create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend(renderer));
    // Asks the renderer what it is instead of relying on the argument, since the fallback may have
    // produced a software renderer.
    backend->software_ = SDL_strcmp(backend->rendererName(), "software") == 0;
    // Comparing six characters also matches names that merely begin this way, such as "opengles2".
    if (SDL_strncmp(backend->rendererName(), "opengl", 6) == 0) {
        backend->glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    // Gives width() and height() real values before the first BeginFrame.
    backend->RefreshSize();
    return backend;
}

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer), atlas_(std::make_unique<SpriteAtlas>(renderer)) {}

// Textures go before the renderer that made them: SDL frees a renderer's textures along with it,
// so destroying them afterwards would touch freed memory.
SdlBackend::~SdlBackend() {
    atlas_.reset();
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    for (auto& entry : texts_) SDL_DestroyTexture(entry.second.texture);
    SDL_DestroyRenderer(renderer_);
}

void SdlBackend::RefreshSize() {
    int w = 0, h = 0;
    // If the query fails, the last known size stays in use.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        width_ = w;
        height_ = h;
    }
}

const char* SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

bool SdlBackend::BeginFrame() {
    // A finished frame nobody has presented is shown now, before the clear below would wipe it.
    if (unpresented_) Present();
    RefreshSize();
    inFrame_ = true;
    // These two count per frame; texturesCreated is left alone and keeps growing over the
    // backend's life.
    stats_.drawCalls = 0;
    stats_.triangles = 0;
    atlas_->BeginFrame();
    ResetClipStack();
    // SDL_RenderClear ignores the clip and covers the whole output, so areas outside the camera
    // rectangles start out black.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
}

// Sends out the last batch, which no later submission would push out. Showing the frame is left to
// Present, so the finished picture can still be read back in between.
void SdlBackend::EndFrame() {
    Flush();
    inFrame_ = false;
    unpresented_ = true;
}

// Does nothing unless a finished frame is waiting, so calling it twice shows a frame once.
void SdlBackend::Present() {
    if (!unpresented_) return;
    SDL_RenderPresent(renderer_);
    unpresented_ = false;
    // GL drivers queue frames without a bound when nothing paces them (no vsync under a virtual display, the
    // offscreen driver), and every queued frame holds its commands and buffers. Waiting here keeps at most this
    // one in flight, and frame times honest. The software renderer has finished when Present returns.
    SDL_RenderFlush(renderer_);
    if (glFinish_) glFinish_();
}

// Flushes first so that geometry submitted earlier lies under the fill. With blending off the
// colour replaces what is there, alpha included.
void SdlBackend::Clear(const RectPixels& rect, Color color) {
    Flush();
    const Color32 c = Color32::From(color);
    // Rounding the edges instead of the size makes neighbours meet exactly: two rectangles sharing
    // an edge at 100.5 both put it at 101. The flip then turns y 0 to 100 in a 720 pixel high
    // output into an SDL rectangle at y 620, 100 high.
    const int x0 = static_cast<int>(std::lround(rect.x)), x1 = static_cast<int>(std::lround(rect.xMax()));
    const int y0 = static_cast<int>(std::lround(rect.y)), y1 = static_cast<int>(std::lround(rect.yMax()));
    const SDL_Rect r{x0, height_ - y1, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
}

// The pending batch was submitted under the old clip, so it must be drawn before the clip changes.
void SdlBackend::ApplyClipRect(const RectPixels& rect) {
    Flush();
    const int x0 = static_cast<int>(std::lround(rect.x)), x1 = static_cast<int>(std::lround(rect.xMax()));
    const int y0 = static_cast<int>(std::lround(rect.y)), y1 = static_cast<int>(std::lround(rect.yMax()));
    // A rectangle covering the whole output needs no clipping, so the clip is switched off.
    if (x0 <= 0 && y0 <= 0 && x1 >= width_ && y1 >= height_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Crossed edges give a size of zero instead of a negative one.
    const SDL_Rect r{x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBackend::SubmitGeometry(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                                BlendMode blend) {
    SDL_Texture* sdlTexture = nullptr;
    // Id 0 means untextured. An unknown id, such as one already released, drops the geometry
    // instead of drawing it as a plain coloured shape.
    if (texture != 0) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        sdlTexture = it->second;
    }
    Submit(vertices, indices, sdlTexture, blend);
}

// Draws a sprite from its raster in the atlas, making the raster on first need at this scale.
// False means nothing was drawn and the caller has to draw the sprite another way, as happens
// outside a frame or when the atlas cannot take it.
bool SdlBackend::DrawCachedSprite(const Sprite& sprite, const Affine2D& spriteToPixels, Color32 tint, BlendMode blend) {
    if (!inFrame_) return false;
    const float scale = spriteToPixels.MaxScale();
    const SpriteAtlas::Region* region = atlas_->Find(sprite, scale);
    if (!region) {
        // Tested before the flush, so a sprite too big for the atlas does not break up the batch.
        if (!SpriteAtlas::Fits(sprite, scale)) return false;
        Flush();  // the raster is drawn on another target, and may empty a page the batch uses
        region = atlas_->Rasterize(sprite, scale);
        // Rasterising switches the render target, so the clip is set again, and before the null
        // check so that a failed raster restores it too.
        ApplyClipRect(clipRect());
        if (!region) return false;
    }
    const Vector2 lo = region->spriteMin, hi = region->spriteMax;
    if (software_) {
        SDL_SetTextureBlendMode(region->page, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        const SDL_Rect source{region->x, region->y, region->width, region->height};
        if (CopySimilar(region->page, source, lo, hi, spriteToPixels, tint)) return true;
    }
    // Corners run from the sprite's lower left through lower right, upper right and upper left.
    // The lower edge takes v1 because texture rows count downwards while sprite y points up.
    const Vertex quad[4] = {{spriteToPixels.Apply(lo), tint, {region->u0, region->v1}},
                            {spriteToPixels.Apply({hi.x, lo.y}), tint, {region->u1, region->v1}},
                            {spriteToPixels.Apply(hi), tint, {region->u1, region->v0}},
                            {spriteToPixels.Apply({lo.x, hi.y}), tint, {region->u0, region->v0}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(quad, kQuad, region->page, blend);
    return true;
}

// Adds geometry to the pending batch, flushing first if the texture or blend mode differs. Calls
// outside a frame are ignored, so nothing is left over to appear in the next one.
void SdlBackend::Submit(std::span<const Vertex> vertices, std::span<const int> indices, SDL_Texture* texture,
                        BlendMode blend) {
    if (!inFrame_ || indices.empty()) return;
    if (texture != batchTexture_ || blend != batchBlend_) Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    // Incoming indices count from the caller's own first vertex. A second quad starts at base 4,
    // so 0, 1, 2, 0, 2, 3 is stored as 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(batchVertices_.size());
    const float h = static_cast<float>(height_);
    for (const Vertex& v : vertices) batchVertices_.push_back({{v.position.x, h - v.position.y}, v.color, v.uv});
    for (int i : indices) batchIndices_.push_back(base + i);
}

void SdlBackend::Flush() {
    // With nothing pending no renderer state is touched, so callers can flush whenever order
    // matters.
    if (batchIndices_.empty()) return;
    // Untextured geometry blends by the renderer's draw mode, which Clear leaves at "none"; textured geometry by
    // the texture's mode, which SDL reads when the call is queued.
    const SDL_BlendMode mode = batchBlend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, mode);
    SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(batchVertices_.data()),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    ++stats_.drawCalls;
    // Three indices make a triangle: two quads are 12 indices and count as 4.
    stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
    // Clearing keeps the vectors' capacity for the next batch.
    batchVertices_.clear();
    batchIndices_.clear();
}

// Returns the raster of a string, from the cache or newly made, or nullptr if it cannot be made.
// The entry becomes the most recently used. The pointer leads into the list and holds until that
// entry is evicted, so use it before asking for another text.
const SdlBackend::CachedText* SdlBackend::Text(std::string_view text, int rasterSize, bool bold, int wrapWidth,
                                               TextAlign align) {
    // The key holds what changes the raster: size 24, regular, no wrapping and alignment value 0
    // give "24r00|" and then the text. Colour and vertical alignment are left out because DrawText
    // applies them while drawing.
    std::string key = std::to_string(rasterSize) + (bold ? 'b' : 'r') + std::to_string(wrapWidth) +
                      static_cast<char>('0' + static_cast<int>(align)) + '|';
    key.append(text);
    if (auto it = textIndex_.find(key); it != textIndex_.end()) {
        // Splicing relinks the node without copying it, so the iterators kept in textIndex_ stay
        // valid.
        texts_.splice(texts_.begin(), texts_, it->second);
        return &it->second->second;
    }
    TextEngine& engine = TextEngine::Instance();
    const auto layout = engine.Layout(text, rasterSize, bold, wrapWidth);
    SDL_Surface* surface = engine.Rasterize(*layout, bold, align);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is read before the surface is freed, and the surface is freed before the texture is
    // checked, so a failure does not leak it.
    CachedText cached{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++stats_.texturesCreated;
    // Counts four bytes per pixel: a 200 by 50 raster adds 40,000. EvictTexts subtracts the same
    // product, so the two must stay in step.
    textBytes_ += static_cast<std::size_t>(cached.width) * static_cast<std::size_t>(cached.height) * 4;
    // The list entry keeps its own copy of the key so that eviction can find the matching index
    // entry.
    texts_.emplace_front(key, cached);
    textIndex_.emplace(std::move(key), texts_.begin());
    EvictTexts();
    return &texts_.front().second;
}

// Drops the least recently used strings until both limits hold. Sixteen rasters of 1024 by 1024
// fill the byte limit exactly; a seventeenth pushes out the oldest.
void SdlBackend::EvictTexts() {
    // The newest entry always stays: it is about to be drawn.
    while (texts_.size() > 1 && (texts_.size() > kMaxCachedTexts || textBytes_ > kMaxCachedTextBytes)) {
        Flush();  // the batch may still reference the texture
        TextEntry& victim = texts_.back();
        textBytes_ -=
            static_cast<std::size_t>(victim.second.width) * static_cast<std::size_t>(victim.second.height) * 4;
        SDL_DestroyTexture(victim.second.texture);
        // The index entry goes first, because the key used to find it lives in the list node
        // removed next.
        textIndex_.erase(victim.first);
        texts_.pop_back();
    }
}

void SdlBackend::DrawText(std::string_view text, const TextStyle& style, Vector2 boxSize, const Affine2D& boxToPixels) {
    // Writing the size test as a negation also rejects NaN.
    if (text.empty() || style.color.a <= 0.0f || !(style.sizePixels > 0.0f)) return;
    // The raster is chosen for the size on screen, not in the box: 20 pixel text under a map that
    // doubles it is requested at 40, so it is not blurred by enlarging.
    const float scale = boxToPixels.MaxScale();
    const int raster = TextEngine::RasterSize(style.sizePixels * scale);
    if (raster <= 0) return;
    // Box units per raster pixel.
    const float unit = style.sizePixels / static_cast<float>(raster);
    // Wrapping happens in raster pixels: a box 300 wide with a unit of 0.5 wraps at 600. Rounding
    // down keeps lines inside the box, and 0 stands for no wrapping.
    const int wrap = style.wrap ? static_cast<int>(std::floor(boxSize.x / unit)) : 0;
    const CachedText* cached = Text(text, raster, style.bold, wrap, style.align);
    if (!cached) return;

    const float w = static_cast<float>(cached->width) * unit;
    const float h = static_cast<float>(cached->height) * unit;
    // Left and bottom alignment keep the zeros. Text larger than its box gives a negative offset:
    // 140 wide in a box of 100, it starts at -20 when centred and at -40 when right-aligned.
    float x = 0.0f, y = 0.0f;
    if (style.align == TextAlign::Center) x = (boxSize.x - w) * 0.5f;
    if (style.align == TextAlign::Right) x = boxSize.x - w;
    if (style.verticalAlign == TextVerticalAlign::Top) y = boxSize.y - h;
    if (style.verticalAlign == TextVerticalAlign::Middle) y = (boxSize.y - h) * 0.5f;

    Vector2 corners[4] = {boxToPixels.Apply({x, y}), boxToPixels.Apply({x + w, y}), boxToPixels.Apply({x + w, y + h}),
                          boxToPixels.Apply({x, y + h})};
    // Unrotated text drawn at its raster size lands on whole pixels so the glyphs stay crisp.
    const bool pixelAligned = std::fabs(boxToPixels.b) < 1e-4f && std::fabs(boxToPixels.c) < 1e-4f &&
                              std::fabs(boxToPixels.a * unit - 1.0f) < 1e-3f &&
                              std::fabs(boxToPixels.d * unit - 1.0f) < 1e-3f;
    if (pixelAligned) {
        // All corners move by the same amount, so the quad keeps its size: a first corner at x
        // 10.3 shifts everything by -0.3.
        const Vector2 snap{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
        for (Vector2& c : corners) c += snap;
    }
    const Color32 color = Color32::From(style.color);
    // The copy path handles turned text and, on the software renderer, upright text too; whatever
    // it declines is batched as a quad.
    if (DrawRotatedText(cached->texture, corners, boxToPixels, color)) return;
    const Vertex quad[4] = {{corners[0], color, {0.0f, 1.0f}},
                            {corners[1], color, {1.0f, 1.0f}},
                            {corners[2], color, {1.0f, 0.0f}},
                            {corners[3], color, {0.0f, 0.0f}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(quad, kQuad, cached->texture);
}

bool SdlBackend::DrawRotatedText(SDL_Texture* texture, const Vector2 corners[4], const Affine2D& boxToPixels,
                                 Color32 color) {
    // The pairs (a, b) and (c, d) are where the map sends the x and y axes. Equal lengths at right
    // angles mean no shear or uneven stretch, which is what a rotated copy can reproduce. A
    // quarter turn at double size, (0, 2) and (-2, 0), passes; (2, 0) and (0, 1) does not, as the
    // lengths are 2 and 1.
    const float sx = std::hypot(boxToPixels.a, boxToPixels.b), sy = std::hypot(boxToPixels.c, boxToPixels.d);
    const bool rotated = std::fabs(boxToPixels.b) > 1e-4f * sx || std::fabs(boxToPixels.c) > 1e-4f * sy;
    const bool similarity = std::fabs(sx - sy) < 1e-3f * std::max(sx, sy) &&
                            std::fabs(boxToPixels.a * boxToPixels.c + boxToPixels.b * boxToPixels.d) < 1e-3f * sx * sy;
    // The software renderer copies faster than it draws textured triangles, turned or not.
    if ((!rotated && !software_) || !similarity) return false;
    // Textured triangles sample the nearest texel on the software renderer, which frays turned glyphs; a rotated
    // copy is filtered on every renderer.
    Flush();
    // SDL wants the upright rectangle and turns it about its centre, so width and height are
    // measured along the turned edges and placed around the midpoint of a diagonal.
    const float w = (corners[1] - corners[0]).magnitude(), h = (corners[3] - corners[0]).magnitude();
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const SDL_FRect dest{centre.x - w * 0.5f, static_cast<float>(height_) - centre.y - h * 0.5f, w, h};
    const double angle = -std::atan2(boxToPixels.b, boxToPixels.a) * kRad2Deg;  // SDL turns clockwise, y down
    // A negative determinant means the map mirrors. The angle follows the x axis and the flip
    // corrects the y axis: a map that only negates x becomes a half turn plus a vertical flip.
    const SDL_RendererFlip flip = boxToPixels.Determinant() < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // A copy has no vertex colours, so the tint goes through the texture's modulation. It is set
    // back to white afterwards because the cached texture is shared by later draws of the same
    // string in other colours.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dest, angle, nullptr, flip);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++stats_.drawCalls;
    stats_.triangles += 2;
    return true;
}

// Applies the same shape test as DrawRotatedText, but to part of a texture and with the size taken
// from the map. The test comes before the flush, so a declined sprite leaves the batch whole.
bool SdlBackend::CopySimilar(SDL_Texture* texture, const SDL_Rect& source, Vector2 spriteMin, Vector2 spriteMax,
                             const Affine2D& toPixels, Color32 color) {
    const float sx = std::hypot(toPixels.a, toPixels.b), sy = std::hypot(toPixels.c, toPixels.d);
    const bool similarity = std::fabs(sx - sy) < 1e-3f * std::max(sx, sy) &&
                            std::fabs(toPixels.a * toPixels.c + toPixels.b * toPixels.d) < 1e-3f * sx * sy;
    // A map that collapses to zero size passes no useful angle or extent, so it is declined as
    // well.
    if (!similarity || !(sx > 0.0f)) return false;
    Flush();
    // A sprite 2 units wide at 50 pixels per unit becomes 100 pixels wide, whatever its angle.
    const float w = (spriteMax.x - spriteMin.x) * sx, h = (spriteMax.y - spriteMin.y) * sy;
    const Vector2 centre = toPixels.Apply((spriteMin + spriteMax) * 0.5f);
    const SDL_FRect dest{centre.x - w * 0.5f, static_cast<float>(height_) - centre.y - h * 0.5f, w, h};
    const double angle = -std::atan2(toPixels.b, toPixels.a) * kRad2Deg;  // SDL turns clockwise, y down
    const SDL_RendererFlip flip = toPixels.Determinant() < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer_, texture, &source, &dest, angle, nullptr, flip);
    ++stats_.drawCalls;
    stats_.triangles += 2;
    return true;
}

Vector2 SdlBackend::MeasureText(std::string_view text, const TextStyle& style, float wrapWidthPixels) {
    return TextEngine::Instance().Measure(text, style, wrapWidthPixels);
}

// Returns 0 on failure, the id SubmitGeometry treats as untextured. Real ids start at 1 and count
// up, so a released id is not handed out again.
TextureId SdlBackend::LoadTexture(const std::filesystem::path& file) {
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
    if (!texture) {
        Log("RENDER: cannot load texture " + file.string() + ": " + IMG_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++stats_.texturesCreated;
    const TextureId id = nextTexture_++;
    textures_.emplace(id, texture);
    return id;
}

void SdlBackend::ReleaseTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // The batch may still point at this texture, so it is drawn before the texture is destroyed.
    // Unknown ids have already returned, so releasing twice does nothing.
    Flush();
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

Vector2 SdlBackend::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return {};
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Returns the output as tightly packed RGBA, four bytes per pixel: 1280 by 720 gives 3,686,400
// bytes. Pending geometry is flushed first so that it is in the picture. The result is empty if
// the output has no area or the read fails.
std::vector<std::uint8_t> SdlBackend::ReadPixels() {
    Flush();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (pixels.empty()) return pixels;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) != 0) {
        Log(std::string("RENDER: cannot read pixels: ") + SDL_GetError());
        pixels.clear();
    }
    // Puts back the clip removed for the read, after a failed read too.
    ApplyClipRect(clipRect());
    return pixels;
}

RenderStats SdlBackend::stats() const {
    // Fills in a copy, so the cache figures are those of the moment of asking while the counters
    // are the ones collected during drawing.
    RenderStats s = stats_;
    s.cachedTexts = texts_.size();
    s.spriteRasters = atlas_->rasterCount();
    s.cachedSprites = atlas_->entryCount();
    s.spriteAtlasBytes = atlas_->textureBytes();
    return s;
}

}  // namespace engine
