#pragma once
// Reads and validates rig files (content/characters/<name>.json) into CharacterRig records. A missing field, a
// value of the wrong type or range, an unknown field or enumeration name, a parent or joint that names no earlier
// node, a repeated name or a skin that names no node is an error naming the file and the field ("parts[2].joint.to");
// every error found is reported, and no rig is given when there is any. Knows nothing of the engine's objects:
// that a rig's sprites exist and fit its animator controller is for the content tests to check.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rig/CharacterRig.hpp"
#include "foundation/CatalogueLoader.hpp"

namespace game {

class CharacterRigLoader {
  public:
    struct Result {
        std::shared_ptr<const CharacterRig> rig;  // null when there are errors
        std::vector<ContentError> errors;
    };

    /// `fileName` names the file in errors; the rig takes its name from the file's base name.
    static Result Parse(std::string_view jsonText, const std::string& fileName);
    static Result LoadFile(const std::filesystem::path& file);

    /// The folder rigs are read from: Application::contentPath()/"characters".
    static std::filesystem::path Folder();
};

}  // namespace game
