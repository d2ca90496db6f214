/*
 * Runs the content folder through the game's own loaders and gathers what they report into one
 * list. ValidateContent drives the checks: it loads the catalogue and the set of sprite names
 * first, because the level and background checks compare names against them. The checks only
 * append to the shared error list and do not stop at a failure, so a single run shows the problems
 * of all areas. Files of a folder are sorted before they are checked, which keeps the list in the
 * same order from run to run.
 */
#include "app/ContentCheck.hpp"

#include "battle/background/BackgroundLoader.hpp"
#include "battle/enemy/ArcherTemplateLoader.hpp"
#include "battle/level/LevelLoader.hpp"
#include "battle/rig/CharacterRigLoader.hpp"
#include "battle/weapon/ProjectileLoader.hpp"
#include "engine/anim/AnimationLoader.hpp"
#include "engine/render/SpriteLibrary.hpp"

#include <algorithm>

namespace game::validate {

namespace fs = std::filesystem;

std::set<std::string> LoadSpriteNames(const fs::path& spritesFolder, std::vector<game::ContentError>& errors) {
    std::set<std::string> names;
    std::error_code error;
    // The overload with an error code does not throw; a path that is absent or cannot be examined
    // counts as not a folder.
    if (!fs::is_directory(spritesFolder, error)) {
        errors.push_back({spritesFolder.string(), "(folder)", "missing: no sprite is defined"});
        return names;
    }
    // Through the renderer's loader, which parses each file once per run: the art check and the game reuse it.
    // What is wrong with a file is reported once, by the art check.
    for (const auto& entry : fs::directory_iterator(spritesFolder, error)) {
        // The extension is compared exactly, so a file ending in ".JSON" is passed over, and
        // subfolders are not entered.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        for (const auto& sprite : engine::SpriteLibrary::LoadFile(entry.path()).sprites) names.insert(sprite->name());
    }
    return names;
}

std::vector<game::ContentError> ValidateContent(const fs::path& contentFolder) {
    std::vector<game::ContentError> errors;
    const fs::path catalogueFile = contentFolder / "catalogue.json";
    game::CatalogueLoader::Result catalogue = game::CatalogueLoader::LoadFile(catalogueFile);
    // Errors and catalogue are separate parts of the result: the errors are kept in either case,
    // and later steps test the pointer before they use the catalogue.
    errors.insert(errors.end(), catalogue.errors.begin(), catalogue.errors.end());

    // The names come from the "sprites" folder alone. Sprites defined under "ui" are checked as
    // art below but do not count as known names for the catalogue or the backgrounds.
    const std::set<std::string> sprites = LoadSpriteNames(contentFolder / "sprites", errors);
    if (catalogue.catalogue) {
        const auto unknown = game::CatalogueLoader::CheckSprites(*catalogue.catalogue, sprites, catalogueFile.string());
        errors.insert(errors.end(), unknown.begin(), unknown.end());
    }
    // The order of these calls is the order of the errors. The boot prints just the first one, so
    // a catalogue error is shown ahead of a level error.
    CheckSpriteArt(contentFolder / "sprites", errors);
    CheckSpriteArt(contentFolder / "ui", errors);
    CheckAnimations(contentFolder / "animations", errors);
    CheckRigs(contentFolder / "characters", errors);
    CheckLevels(contentFolder / "levels", catalogue.catalogue.get(), errors);
    CheckBackgrounds(contentFolder / "bgs", sprites, errors);
    CheckProjectiles(contentFolder / "projectiles" / "projectiles.json", errors);
    CheckArchers(contentFolder / "enemies" / "archers.json", errors);
    return errors;
}

namespace {

// The folder's *.json files in name order, so errors come out the same way every run.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder gives an empty list, so the callers' loops run zero times and report
    // nothing.
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // A directory iterator promises no particular order, hence the sort by path.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void CheckLevels(const fs::path& levelsFolder, const game::Catalogue* catalogue,
                 std::vector<game::ContentError>& errors) {
    // Without a catalogue every template name would be reported; its own errors say what is wrong.
    if (!catalogue) return;
    // Derived once from the catalogue and shared by all the level files, since each is checked
    // against the same templates.
    const game::LevelLoader::Templates templates = game::LevelLoader::TemplatesOf(*catalogue);
    for (const fs::path& file : JsonFiles(levelsFolder)) {
        const auto result = game::LevelLoader::LoadFile(file, templates);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    }
}

void CheckBackgrounds(const fs::path& backgroundsFolder, const std::set<std::string>& sprites,
                      std::vector<game::ContentError>& errors) {
    // Adapts the set to the name test that the background loader asks for. The set holds
    // std::string keys and has no lookup by view, so each query builds a string. The lambda refers
    // to `sprites` and must not outlive this call.
    const auto known = [&](std::string_view name) { return sprites.count(std::string(name)) > 0; };
    for (const fs::path& file : JsonFiles(backgroundsFolder)) {
        const auto result = game::BackgroundLoader::LoadFile(file);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        // A file that gave no background has no layers to look up; its load errors are already in
        // the list.
        if (!result.background) continue;
        const auto unknown = game::BackgroundLoader::CheckSprites(*result.background, known, file.string());
        errors.insert(errors.end(), unknown.begin(), unknown.end());
    }
}

void CheckProjectiles(const fs::path& projectilesFile, std::vector<game::ContentError>& errors) {
    std::error_code ec;
    // The templates sit in one file instead of a folder, so its presence is tested here; loading
    // an absent file would otherwise be attempted.
    if (!fs::exists(projectilesFile, ec)) return;
    const auto result = game::ProjectileLoader::LoadFile(projectilesFile);
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
}

void CheckSpriteArt(const fs::path& spritesFolder, std::vector<game::ContentError>& errors) {
    std::error_code ec;
    if (!fs::is_directory(spritesFolder, ec)) return;
    // The renderer's own loader: shapes, colours, convexity, duplicate names across files.
    engine::SpriteLibrary library;
    // The library lives only for this call: the folder is loaded for the sake of its messages, and
    // the library is dropped afterwards.
    for (const std::string& message : library.LoadFolder(spritesFolder)) {
        // The loader returns plain text, so the first two parts of the error stay empty and the
        // whole message goes into the third.
        errors.push_back({"", "", message});
    }
}

void CheckRigs(const fs::path& charactersFolder, std::vector<game::ContentError>& errors) {
    std::error_code ec;
    if (!fs::is_directory(charactersFolder, ec)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(charactersFolder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Sorted for the same reason as in JsonFiles, so that rig errors keep their order between
    // runs.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const auto result = game::CharacterRigLoader::LoadFile(file);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    }
}

// Works in two passes, first the clips directly in the folder and then the controllers in its
// subfolder. The clip pass does not descend, so controller files are never read as clips.
void CheckAnimations(const fs::path& animationsFolder, std::vector<game::ContentError>& errors) {
    std::error_code ec;
    if (!fs::is_directory(animationsFolder, ec)) return;
    std::vector<fs::path> clips;
    for (const auto& entry : fs::directory_iterator(animationsFolder, ec)) {
        if (entry.path().extension() == ".json") clips.push_back(entry.path());
    }
    std::sort(clips.begin(), clips.end());
    for (const fs::path& file : clips) {
        for (const std::string& message : engine::AnimationLoader::LoadClip(file).errors) {
            errors.push_back({"", "", message});
        }
    }
    const fs::path controllers = animationsFolder / "controllers";
    // Clips without a controllers folder are acceptable; their own errors have been added by now.
    if (!fs::is_directory(controllers, ec)) return;
    // Looks clips up in the same folder that was just checked, which lets the controller loader
    // report a reference to a clip it cannot find there.
    const engine::ClipResolver resolver = engine::AnimationLoader::FolderResolver(animationsFolder);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(controllers, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        for (const std::string& message : engine::AnimationLoader::LoadController(file, resolver).errors) {
            errors.push_back({"", "", message});
        }
    }
}

// Follows the pattern of CheckProjectiles: one optional file, whose load errors are appended.
void CheckArchers(const fs::path& archersFile, std::vector<game::ContentError>& errors) {
    std::error_code ec;
    if (!fs::exists(archersFile, ec)) return;
    const auto result = game::ArcherTemplateLoader::LoadFile(archersFile);
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
}

}  // namespace game::validate
