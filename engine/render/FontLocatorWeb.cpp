#include <filesystem>

#include "engine/render/FontLocator.hpp"

// The browser build has no fontconfig and no installed fonts: its page brings the display face (regular and
// bold, cut down to the game's characters) in its data file, at fixed paths.

namespace engine {
namespace {

constexpr const char* kRegular = "/fonts/Regular.otf";
constexpr const char* kBold = "/fonts/Bold.otf";

}  // namespace

std::optional<FontFile> LocateFont(std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(kRegular, ec)) {
        error = std::string("the page's data file holds no font at ") + kRegular;
        return std::nullopt;
    }
    FontFile font{kRegular, 0, "Noto Sans CJK SC", {}, 0};
    if (std::filesystem::is_regular_file(kBold, ec)) font.boldPath = kBold;
    return font;
}

}  // namespace engine
