#pragma once
// Reads and validates content/enemies/archers.json. An unknown field, style or speed, a path of fewer than two
// waypoints or a waypoint far off the field is an error naming the file and the field; every error is reported,
// and a file with any error gives no templates. Find caches the file on first use.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "battle/enemy/ArcherTemplate.hpp"
#include "foundation/CatalogueLoader.hpp"

namespace game {

class ArcherTemplateLoader {
  public:
    struct Result {
        std::vector<ArcherTemplate> templates;  // empty when there are errors
        std::vector<ContentError> errors;
    };

    static Result Parse(std::string_view jsonText, const std::string& fileName);
    static Result LoadFile(const std::filesystem::path& file);
    /// content/enemies/archers.json.
    static std::filesystem::path DefaultFile();
    /// The record of a template name from the default file (loaded once, errors logged); nullptr when unknown.
    static const ArcherTemplate* Find(std::string_view name);
    static void ClearCache();
};

}  // namespace game
