#pragma once
// Reads and validates content/projectiles/projectiles.json. A missing field, a value of the wrong type or range,
// an unknown field or weapon name is an error naming the file and the field; every error is reported, and a file
// with any error gives no templates.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "battle/weapon/ProjectileTemplate.hpp"
#include "foundation/CatalogueLoader.hpp"

namespace game {

class ProjectileLoader {
  public:
    struct Result {
        std::vector<ProjectileTemplate> templates;  // empty when there are errors
        std::vector<ContentError> errors;
    };

    static Result Parse(std::string_view jsonText, const std::string& fileName);
    static Result LoadFile(const std::filesystem::path& file);
    /// content/projectiles/projectiles.json.
    static std::filesystem::path DefaultFile();
};

}  // namespace game
