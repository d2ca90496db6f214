#pragma once
// Text layout and rasterising with SDL2_ttf, shared by every backend: line breaking (Latin at spaces, CJK
// between characters, no line starting with closing punctuation), measuring, and drawing a laid-out block
// into a white-on-transparent surface. Works without a window. Process-wide; main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/RenderBackend.hpp"

struct SDL_Surface;

namespace engine {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;  // pixels
    int width = 0;                // pixels, widest line
    int height = 0;               // pixels, all lines
    int lineSkip = 0;
    int rasterSize = 0;  // em size in pixels it was laid out at
};

class TextEngine {
  public:
    static TextEngine& Instance();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    /// The integer pixel size text of this em size is rasterised at. Large sizes snap to steps so that a text
    /// growing in an animation does not make a new rasterisation every frame.
    static int RasterSize(float sizePixels);

    /// False when no suitable font was found (then `error()` says why; sizes are estimated).
    bool available();
    const std::string& error();
    /// The font file in use (empty when none).
    std::string fontDescription();

    /// Lays the text out at an integer pixel size; wrapWidthPixels <= 0 breaks only at '\n'. Cached (bounded).
    std::shared_ptr<const TextLayout> Layout(std::string_view text, int rasterSize, bool bold, int wrapWidthPixels);
    /// Size of the laid-out text for a style, in pixels of `style.sizePixels` (exact for integer sizes).
    Vector2 Measure(std::string_view text, const TextStyle& style, float wrapWidthPixels);
    /// A new ARGB surface, white glyphs on transparent, each line aligned; nullptr when unavailable or empty.
    /// The caller frees it (SDL_FreeSurface).
    SDL_Surface* Rasterize(const TextLayout& layout, bool bold, TextAlign align);
    /// Whether the font has a real glyph for the code point.
    bool HasGlyph(char32_t codePoint);

    std::size_t cachedLayouts() const;

  private:
    TextEngine();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
