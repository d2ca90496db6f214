#pragma once
// Reads and validates level assets. A missing field, a value of the wrong type, an unknown name or field, a
// template that the enemy's kind does not list, a boss anywhere but at the end of a boss level, or a level that
// could never be won is an error naming the file and the field. Every error is reported, not only the first, and
// a level with any error gives no record.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/level/LevelData.hpp"
#include "foundation/CatalogueLoader.hpp"

namespace game {

class LevelLoader {
  public:
    /// The template names each character kind may be cloned from.
    using Templates = std::map<TheEnumManager::KIND_OF_CHARACTER, std::set<std::string>>;

    struct Result {
        std::shared_ptr<const LevelData> level;  // null when there are errors
        std::vector<ContentError> errors;
    };

    /// `fileName` names the file in errors and, through its base name, the asset: "Level_<n>.json" is campaign
    /// level n, "Level_Defaul.json" the random level; any other name is an error.
    static Result Parse(std::string_view jsonText, const std::string& fileName, const Templates& templates);
    static Result LoadFile(const std::filesystem::path& file, const Templates& templates);

    /// "Level_7" gives 7; the random level and any other name give nothing.
    static std::optional<int> LevelNumber(std::string_view assetName);

    /// content/levels.
    static std::filesystem::path Folder();
    /// The templates of a loaded catalogue's character records.
    static Templates TemplatesOf(const Catalogue& catalogue);
    /// The templates of the run's catalogue (CatalogueLoader::Shared); none when it failed to load.
    static Templates CatalogueTemplates();

    /// Serves "Levels/Level_7" and "Levels/Level_Defaul" from the content folder as shared `LevelData`. A missing
    /// asset gives empty (the battle then falls back to the random level); a broken one is logged error by error
    /// and gives empty as well. The asset is shared read-only: the random level copies it before filling in its
    /// drawn enemies.
    static void RegisterResourceLoader();
};

}  // namespace game
