#pragma once
// Reads and validates background files (content/bgs/bg_<n>.json) into BackgroundData. A missing or mistyped field,
// an unknown field or a layer not behind the characters (sorting order >= 0) is an error naming the file and the
// field ("layers[2].sortingOrder"); every error is reported and no record is given when there is any. Whether the
// named sprites exist is checked by CheckSprites, against whichever sprite library the caller uses.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/background/BackgroundData.hpp"
#include "foundation/CatalogueLoader.hpp"

namespace game {

class BackgroundLoader {
  public:
    struct Result {
        std::optional<BackgroundData> background;  // empty when there are errors
        std::vector<ContentError> errors;
    };

    /// `fileName` names the file in errors.
    static Result Parse(std::string_view jsonText, const std::string& fileName);
    /// A file that cannot be read is one error naming it.
    static Result LoadFile(const std::filesystem::path& file);

    /// One error per layer whose sprite `spriteExists` does not know.
    static std::vector<ContentError> CheckSprites(const BackgroundData& background,
                                                  const std::function<bool(std::string_view)>& spriteExists,
                                                  const std::string& fileName);

    /// Application::contentPath()/"bgs".
    static std::filesystem::path Folder();
    /// "bg_3" → Folder()/"bg_3.json"; empty for a name that is not letters, digits and underscores (no paths).
    static std::optional<std::filesystem::path> FileFor(std::string_view name);
};

}  // namespace game
