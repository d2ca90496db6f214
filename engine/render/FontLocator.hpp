#pragma once
// Finds the one font the game draws all text with: it must have Latin and Chinese glyphs.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FontFile {
    std::filesystem::path path;
    int faceIndex = 0;  // within a .ttc collection
    std::string family;
    /// The family's own bold face when it has one (empty: bold is drawn by emboldening the regular face).
    std::filesystem::path boldPath;
    int boldFaceIndex = 0;
};

/// $SPEARSTAND_FONT (a font file) when set, else Noto Sans CJK SC when installed (it has real bold weights),
/// else the first font fontconfig offers that covers both scripts.
/// Without one: nullopt and `error` says which Debian package provides one.
std::optional<FontFile> LocateFont(std::string& error);

}  // namespace engine
