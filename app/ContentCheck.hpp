#pragma once
// Checks the authored content folder as a whole: every file loads through its loader without errors, and every
// name one file uses that another file must define (sprites, templates) exists. The boot runs it before the first
// scene, so the game never starts on half its data; `validate_content` runs it for the tests and for authors.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/CatalogueLoader.hpp"

namespace game::validate {

/// The sprite names the sprite files of the folder define; only a missing folder is an error here (the art check
/// reports what is wrong inside a file).
std::set<std::string> LoadSpriteNames(const std::filesystem::path& spritesFolder,
                                      std::vector<game::ContentError>& errors);

/// Every problem the renderer's sprite loader finds in the sprite files.
void CheckSpriteArt(const std::filesystem::path& spritesFolder, std::vector<game::ContentError>& errors);

/// Every problem of the clip files and the controllers (which must name existing clips); no folder, nothing to check.
void CheckAnimations(const std::filesystem::path& animationsFolder, std::vector<game::ContentError>& errors);

/// Every problem the rig loader finds in the character rigs; no folder, nothing to check.
void CheckRigs(const std::filesystem::path& charactersFolder, std::vector<game::ContentError>& errors);

/// Every problem of the level files, whose enemy templates must be the catalogue's; no folder, nothing to check.
void CheckLevels(const std::filesystem::path& levelsFolder, const game::Catalogue* catalogue,
                 std::vector<game::ContentError>& errors);

/// Every problem of the background files, whose layers must name defined sprites; no folder, nothing to check.
void CheckBackgrounds(const std::filesystem::path& backgroundsFolder, const std::set<std::string>& sprites,
                      std::vector<game::ContentError>& errors);

/// Every problem of the projectile templates; no file, nothing to check.
void CheckProjectiles(const std::filesystem::path& projectilesFile, std::vector<game::ContentError>& errors);

/// Every problem of the archers' walks; no file, nothing to check.
void CheckArchers(const std::filesystem::path& archersFile, std::vector<game::ContentError>& errors);

/// Every error of the content folder, each naming its file and field; empty when the content is sound.
std::vector<game::ContentError> ValidateContent(const std::filesystem::path& contentFolder);

}  // namespace game::validate
