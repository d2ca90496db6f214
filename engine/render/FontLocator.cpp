#include "engine/render/FontLocator.hpp"

#include <fontconfig/fontconfig.h>
#include <cstdlib>

namespace engine {
namespace {

// Glyphs the game's texts cannot do without: Latin letters and digits, and common Chinese characters.
constexpr FcChar32 kRequired[] = {'A', 'z', '0', '9', 0x5173 /*关*/, 0x5361 /*卡*/, 0x91D1 /*金*/, 0x5E01 /*币*/};

bool Covers(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return false;
    for (FcChar32 c : kRequired) {
        if (!FcCharSetHasChar(charset, c)) return false;
    }
    return true;
}

// The bold face of the same family, when fontconfig knows a real one.
void FindBold(FontFile& font) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        font.family == reinterpret_cast<const char*>(family) &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        font.boldPath = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &font.boldFaceIndex);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
}

}  // namespace

std::optional<FontFile> LocateFont(std::string& error) {
    if (const char* forced = std::getenv("SPEARSTAND_FONT"); forced && *forced) {
        if (std::filesystem::is_regular_file(forced)) return FontFile{forced, 0, "SPEARSTAND_FONT", {}, 0};
        error = std::string("SPEARSTAND_FONT names a font file that does not exist: ") + forced;
        return std::nullopt;
    }
    if (!FcInit()) {
        error = "fontconfig could not be initialised; install the Debian packages fontconfig and fonts-wqy-microhei";
        return std::nullopt;
    }
    // The display face the art is drawn for; its bold weight is a drawn face, not a smeared regular one.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC:lang=zh-cn"));
    FcCharSet* wanted = FcCharSetCreate();
    for (FcChar32 c : kRequired) FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::optional<FontFile> found;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (!Covers(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcChar8* family = nullptr;
        FcPatternGetString(font, FC_FAMILY, 0, &family);
        found = FontFile{
            reinterpret_cast<const char*>(file), index, family ? reinterpret_cast<const char*>(family) : "", {}, 0};
    }
    if (found && !found->family.empty()) FindBold(*found);
    if (fonts) FcFontSetDestroy(fonts);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    // The font is looked up once per process; fontconfig's caches are not needed after that.
    FcFini();
    if (!found) {
        error = "no installed font has both Latin and Chinese glyphs; install the Debian package fonts-wqy-microhei";
    }
    return found;
}

}  // namespace engine
