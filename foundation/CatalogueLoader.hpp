#pragma once
// Reads and validates the catalogue file. A missing field, a value of the wrong type, an unknown enumeration
// name, an unknown field or a record that another record needs but that does not exist is an error naming the
// file and the field; the loader reports every error it finds, not only the first, and gives no catalogue when
// there is any.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/ContentError.hpp"
#include "foundation/Catalogue.hpp"

namespace game {

using ContentError = engine::ContentError;

struct SpriteReference {
    std::string field;
    std::string name;
};

class CatalogueLoader {
  public:
    struct Result {
        std::shared_ptr<const Catalogue> catalogue;  // null when there are errors
        std::vector<ContentError> errors;
    };

    static Result LoadFile(const std::filesystem::path& file);
    /// `fileName` is only used to name the file in errors.
    static Result Parse(std::string_view jsonText, const std::string& fileName);

    /// The template names a character record may be cloned from (its LIST_PREFAB).
    static const std::vector<std::string>& PrefabNames(const CharacterData& character);

    /// Every sprite name the catalogue uses, with the field that names it; empty names (none) are left out.
    static std::vector<SpriteReference> SpriteReferences(const Catalogue& catalogue);
    /// One error per sprite name that is not among `knownSprites`.
    static std::vector<ContentError> CheckSprites(const Catalogue& catalogue, const std::set<std::string>& knownSprites,
                                                  const std::string& fileName);

    /// The catalogue of the content folder ("catalogue.json"), loaded on first use and kept for the run. Errors are
    /// logged once and give null.
    static std::shared_ptr<const Catalogue> Shared();
    /// Forgets the shared catalogue, so the next Shared() reads the content folder again (tests); holders keep theirs.
    static void ClearShared();

    class Access;
};

}  // namespace game
