#pragma once
// Checks the authored content folder as a whole: every file loads through its loader without errors, and every
// name one file uses that another file must define (sprites) exists.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/CatalogueLoader.hpp"

namespace validate {

/// The sprite names the sprite files define: the keys of the object "sprites" of every content/sprites/*.json.
/// A sprite file that cannot be read or has no such object is an error.
std::set<std::string> LoadSpriteNames(const std::filesystem::path& spritesFolder,
                                      std::vector<game::ContentError>& errors);

/// Every problem the renderer's sprite loader finds in the sprite files.
void CheckSpriteArt(const std::filesystem::path& spritesFolder, std::vector<game::ContentError>& errors);

/// Every problem of the clip files and the controllers (which must name existing clips); no folder, nothing to check.
void CheckAnimations(const std::filesystem::path& animationsFolder, std::vector<game::ContentError>& errors);

/// Every problem the rig loader finds in the character rigs; no folder, nothing to check.
void CheckRigs(const std::filesystem::path& charactersFolder, std::vector<game::ContentError>& errors);

/// Every error of the content folder, each naming its file and field; empty when the content is sound.
std::vector<game::ContentError> ValidateContent(const std::filesystem::path& contentFolder);

}  // namespace validate
