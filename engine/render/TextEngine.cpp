/*
 * Turns UTF-8 text into wrapped, measured lines and paints those lines into surfaces with SDL_ttf.
 * SDL_ttf and the font start on the first call that needs them, and a failed start is remembered,
 * not retried. Layout splits text at newlines, cuts each paragraph into tokens, fits these to the
 * wrap width and caches the result. Measure scales such a layout back to the asked size, or
 * estimates when there is no font. Rasterize takes a finished layout and draws it with the font of
 * the same raster size, from the same set of open fonts.
 */
#include "engine/render/TextEngine.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/render/FontLocator.hpp"

namespace engine {
namespace {

constexpr std::size_t kMaxCachedLayouts = 2048;

// Offset and length count bytes of the source text, so callers can cut out the original bytes even
// when the value is the replacement U+FFFD.
struct CodePoint {
    char32_t value;
    std::size_t offset;
    std::size_t length;
};

// Malformed input yields U+FFFD, and each step advances by at least one byte, so the loop ends.
// For the bytes E4 BD A0 the value goes from 4 to 0x13D to 0x4F60.
std::vector<CodePoint> DecodeUtf8(std::string_view text) {
    std::vector<CodePoint> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t value = 0xFFFD;
        if (length == 0 || i + length > text.size()) {
            length = 1;  // a stray byte: skip it alone
        } else {
            value = length == 1 ? lead : lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80) {
                    value = 0xFFFD;
                    // Only the bytes before the bad one are consumed, so the bad one is read again
                    // as a possible lead byte.
                    length = k;
                    break;
                }
                value = (value << 6) | (next & 0x3F);
            }
        }
        out.push_back({value, i, length});
        i += length;
    }
    return out;
}

// Kana, Hangul, CJK punctuation and full-width forms count too. So does the ideographic space
// U+3000, which Tokenize therefore handles as a character and not as a space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation never starts a line; opening punctuation never ends one.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。！？、；：）」』》〉】”’…％";
    return kClosing.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『《〈【“‘";
    return kOpening.find(c) != std::u32string_view::npos;
}

// A piece that wrapping keeps whole unless it is wider than a line by itself. endsCjk and glueNext
// describe its last code point and help decide whether the next one joins it.
struct Token {
    std::string text;
    bool space = false;
    bool endsCjk = false;
    bool glueNext = false;
};

// Splits where a line may break: a run of spaces is one token, a run of non-CJK characters is one
// word, and a CJK character stands alone unless punctuation ties it to a neighbour. "Hi 你好。" gives
// "Hi", " ", "你" and "好。".
std::vector<Token> Tokenize(std::string_view paragraph) {
    std::vector<Token> tokens;
    for (const CodePoint& cp : DecodeUtf8(paragraph)) {
        const std::string_view bytes = paragraph.substr(cp.offset, cp.length);
        const bool space = cp.value == ' ' || cp.value == '\t';
        const bool cjk = IsCjk(cp.value);
        Token* last = tokens.empty() ? nullptr : &tokens.back();
        bool join = false;
        if (last) {
            if (space) {
                join = last->space;
            } else if (!last->space) {
                join = last->glueNext || (cjk && NoBreakBefore(cp.value)) || (!cjk && !last->endsCjk);
            }
        }
        if (!join) {
            tokens.push_back({});
            tokens.back().space = space;
            // Adding a token may move the vector's storage, so the pointer has to be taken again.
            last = &tokens.back();
        }
        last->text += bytes;
        last->endsCjk = cjk;
        last->glueNext = NoBreakAfter(cp.value);
    }
    return tokens;
}

}  // namespace

struct TextEngine::Impl {
    bool initialised = false;
    bool available = false;
    bool startedTtf = false;
    std::string error;
    FontFile file;
    // A null value records a font that could not be opened, so it is not tried again.
    std::map<int, TTF_Font*> fonts;  // key: size * 2 + bold
    using Entry = std::pair<std::string, std::shared_ptr<const TextLayout>>;
    std::list<Entry> lru;  // most recent first
    // List iterators stay valid while other entries move or go, so an index entry must be removed
    // only along with its own node.
    std::unordered_map<std::string, std::list<Entry>::iterator> index;

    void Initialise() {
        if (initialised) return;
        // Set before the work, so a failure is logged once and later calls return at once.
        initialised = true;
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            Log("TEXT: " + error);
            return;
        }
        startedTtf = true;  // TTF_Init counts; our TTF_Quit undoes only our start
        std::optional<FontFile> located = LocateFont(error);
        if (!located) {
            Log("TEXT: " + error);
            return;
        }
        file = *located;
        available = true;
        // A located path does not prove that the file opens, so one size is opened as a test.
        if (!Font(16, false)) {
            available = false;
            error = "the font " + file.path.string() + " could not be opened: " + TTF_GetError() +
                    "; install the Debian package fonts-wqy-microhei";
            Log("TEXT: " + error);
        }
    }

    // Keeps one open font per size and weight: 16 regular has key 32 and 16 bold has 33. Without a
    // separate bold file, SDL_ttf emboldens the regular face.
    TTF_Font* Font(int size, bool bold) {
        const int key = size * 2 + (bold ? 1 : 0);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        const bool ownBold = bold && !file.boldPath.empty();
        TTF_Font* font = ownBold ? TTF_OpenFontIndex(file.boldPath.c_str(), size, file.boldFaceIndex)
                                 : TTF_OpenFontIndex(file.path.c_str(), size, file.faceIndex);
        if (font) {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        fonts.emplace(key, font);
        return font;
    }

    int Width(TTF_Font* font, const std::string& text) {
        if (text.empty()) return 0;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }

    // Fills lines greedily: a token joins the current line if the whole candidate, measured anew,
    // still fits; otherwise the line is closed and the token starts the next one. Without a wrap
    // width the paragraph is kept as it is, spaces included.
    void WrapParagraph(TTF_Font* font, std::string_view paragraph, int wrap, std::vector<std::string>& lines) {
        if (wrap <= 0) {
            lines.emplace_back(paragraph);
            return;
        }
        std::string current;
        std::string pendingSpace;
        auto place = [&](const std::string& word) {
            if (Width(font, word) <= wrap) {
                current = word;
                return;
            }
            // A word wider than the line: break it between characters.
            const std::vector<CodePoint> cps = DecodeUtf8(word);
            std::string piece;
            for (const CodePoint& cp : cps) {
                std::string candidate = piece + word.substr(cp.offset, cp.length);
                // An empty piece accepts its first character even if that alone is too wide, so
                // each emitted line holds at least one character.
                if (!piece.empty() && Width(font, candidate) > wrap) {
                    lines.push_back(piece);
                    piece = word.substr(cp.offset, cp.length);
                } else {
                    piece = std::move(candidate);
                }
            }
            // The remainder stays open, so the tokens that follow can still join its line.
            current = piece;
        };
        for (const Token& token : Tokenize(paragraph)) {
            if (token.space) {
                // Spaces wait until a word follows on the same line, so those at a line's start,
                // end or break are dropped.
                if (!current.empty()) pendingSpace = token.text;
                continue;
            }
            if (current.empty()) {
                place(token.text);
            } else {
                std::string candidate = current + pendingSpace + token.text;
                if (Width(font, candidate) <= wrap) {
                    current = std::move(candidate);
                } else {
                    lines.push_back(current);
                    current.clear();
                    place(token.text);
                }
            }
            pendingSpace.clear();
        }
        // This also runs for an empty paragraph, which keeps blank lines and gives Build at least
        // one line for its height.
        lines.push_back(current);
    }

    std::shared_ptr<const TextLayout> Build(std::string_view text, int size, bool bold, int wrap) {
        auto layout = std::make_shared<TextLayout>();
        layout->rasterSize = size;
        TTF_Font* font = Font(size, bold);
        if (!font || text.empty()) return layout;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            WrapParagraph(font,
                          text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                          wrap, layout->lines);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        for (const std::string& line : layout->lines) {
            layout->lineWidths.push_back(Width(font, line));
            layout->width = std::max(layout->width, layout->lineWidths.back());
        }
        layout->lineSkip = TTF_FontLineSkip(font);
        // The last line takes the font height instead of a full skip: 3 lines with skip 20 and
        // height 18 give 2 * 20 + 18 = 58.
        layout->height = layout->lineSkip * static_cast<int>(layout->lines.size() - 1) + TTF_FontHeight(font);
        return layout;
    }
};

TextEngine& TextEngine::Instance() {
    static TextEngine engine;
    return engine;
}

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {}

// Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
TextEngine::~TextEngine() {
    for (auto& [key, font] : impl_->fonts) {
        if (font) TTF_CloseFont(font);
    }
    impl_->fonts.clear();
    if (impl_->startedTtf) TTF_Quit();
}

int TextEngine::RasterSize(float sizePixels) {
    // Written as a negation so that NaN gives 0 too, a size for which Layout returns an empty
    // layout.
    if (!(sizePixels > 0.0f)) return 0;
    int size = static_cast<int>(std::lround(sizePixels));
    // Above 40 the size snaps to a multiple of 4: 49 becomes 48 and 50 becomes 52.
    if (size > 40) size = static_cast<int>(std::lround(sizePixels / 4.0f)) * 4;
    return std::clamp(size, 1, 512);
}

bool TextEngine::available() {
    impl_->Initialise();
    return impl_->available;
}

const std::string& TextEngine::error() {
    impl_->Initialise();
    return impl_->error;
}

std::string TextEngine::fontDescription() {
    impl_->Initialise();
    return impl_->available ? impl_->file.path.string() + " (" + impl_->file.family + ")" : std::string();
}

std::shared_ptr<const TextLayout> TextEngine::Layout(std::string_view text, int rasterSize, bool bold,
                                                     int wrapWidthPixels) {
    impl_->Initialise();
    if (!impl_->available || rasterSize <= 0) {
        auto empty = std::make_shared<TextLayout>();
        empty->rasterSize = rasterSize;
        return empty;
    }
    const int wrap = std::max(0, wrapWidthPixels);
    // The key holds all that shapes the result, such as "24b300|Hi" for bold 24 at wrap 300.
    // Negative wraps were raised to 0, so they share one entry.
    std::string key = std::to_string(rasterSize) + (bold ? "b" : "r") + std::to_string(wrap) + '|';
    key.append(text);
    if (auto it = impl_->index.find(key); it != impl_->index.end()) {
        // Splicing relinks the node to the front without copying it, and the iterator held by the
        // index stays valid.
        impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second);
        return it->second->second;
    }
    auto layout = impl_->Build(text, rasterSize, bold, wrap);
    impl_->lru.emplace_front(key, layout);
    impl_->index.emplace(std::move(key), impl_->lru.begin());
    if (impl_->lru.size() > kMaxCachedLayouts) {
        // The key is read from the last node, so the index entry goes before the node does. A
        // caller's shared_ptr keeps an evicted layout alive.
        impl_->index.erase(impl_->lru.back().first);
        impl_->lru.pop_back();
    }
    return layout;
}

Vector2 TextEngine::Measure(std::string_view text, const TextStyle& style, float wrapWidthPixels) {
    if (text.empty() || !(style.sizePixels > 0.0f)) return {};
    if (!available()) {
        // No font: an estimate keeps layouts sane (Chinese glyphs are square, Latin ones about half as wide).
        float width = 0.0f, widest = 0.0f;
        int lines = 1;
        // Only newlines count as breaks here. "Hi你" at size 20 gives (0.55 + 0.55 + 1) * 20 = 42
        // wide and 1.2 * 20 = 24 high.
        for (const CodePoint& cp : DecodeUtf8(text)) {
            if (cp.value == '\n') {
                widest = std::max(widest, width);
                width = 0.0f;
                ++lines;
                continue;
            }
            width += (IsCjk(cp.value) ? 1.0f : 0.55f) * style.sizePixels;
        }
        return {std::max(widest, width), 1.2f * style.sizePixels * static_cast<float>(lines)};
    }
    const int raster = RasterSize(style.sizePixels);
    const float toStyle = style.sizePixels / static_cast<float>(raster);
    // The wrap width is converted to raster pixels, and the result is scaled back below. Size 62
    // rasterises at 64, so a wrap of 310 becomes 320, and a layout 320 wide measures 310.
    const int wrap = wrapWidthPixels > 0.0f ? static_cast<int>(std::floor(wrapWidthPixels / toStyle)) : 0;
    const auto layout = Layout(text, raster, style.bold, wrap);
    return Vector2{static_cast<float>(layout->width), static_cast<float>(layout->height)} * toStyle;
}

// Pass the same bold flag the layout was made with: the layout does not store it, and its widths
// hold only for that weight.
SDL_Surface* TextEngine::Rasterize(const TextLayout& layout, bool bold, TextAlign align) {
    if (!available() || layout.width <= 0 || layout.height <= 0) return nullptr;
    TTF_Font* font = impl_->Font(layout.rasterSize, bold);
    if (!font) return nullptr;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), white);
        if (!line) continue;
        // Copies colour and alpha unchanged; blending onto the transparent block would darken the
        // glyphs' soft edges.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        int x = 0;
        if (align == TextAlign::Center) x = (layout.width - line->w) / 2;
        if (align == TextAlign::Right) x = layout.width - line->w;
        // Rows are spaced by the same lineSkip that Build used for the height, so a skipped empty
        // line leaves its row blank.
        SDL_Rect dest{x, static_cast<int>(i) * layout.lineSkip, line->w, line->h};
        SDL_BlitSurface(line, nullptr, block, &dest);
        SDL_FreeSurface(line);
    }
    return block;
}

bool TextEngine::HasGlyph(char32_t codePoint) {
    if (!available()) return false;
    // Initialise has already opened this size, so the lookup opens no further font.
    TTF_Font* font = impl_->Font(16, false);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

std::size_t TextEngine::cachedLayouts() const { return impl_->lru.size(); }

}  // namespace engine
