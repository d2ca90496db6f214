/*
 * Serves rigs by name from a process-wide cache, going to disk only for a name it has not met.
 * Find asks the loader for the file, logs what went wrong and stores the outcome, null included,
 * before returning it. Names looks at the folder itself and neither reads nor fills the cache.
 */
#include "battle/rig/CharacterRigLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <map>

#include "battle/rig/CharacterRigLoader.hpp"
#include "engine/core/Log.hpp"

namespace game {

namespace {

// Built on first call, so it is ready whenever other start-up code asks. std::less<> lets a
// string_view be looked up without making a string.
std::map<std::string, std::shared_ptr<const CharacterRig>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const CharacterRig>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const CharacterRig> CharacterRigLibrary::Find(std::string_view name) {
    auto& cache = Cache();
    if (const auto found = cache.find(name); found != cache.end()) return found->second;
    // A name is a file's base name, never a path into or out of the folder.
    const bool plain =
        !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
    std::shared_ptr<const CharacterRig> rig;
    if (plain) {
        const std::filesystem::path file = CharacterRigLoader::Folder() / (std::string(name) + ".json");
        CharacterRigLoader::Result result = CharacterRigLoader::LoadFile(file);
        for (const ContentError& error : result.errors) engine::Log(error.ToString());
        rig = std::move(result.rig);
    } else {
        engine::Log("rig name \"" + std::string(name) + "\" is not a file name");
    }
    // Failures go in as null, which is what stops a second read.
    cache.emplace(std::string(name), rig);
    return rig;
}

std::vector<std::string> CharacterRigLibrary::Names() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code form a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(CharacterRigLoader::Folder(), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void CharacterRigLibrary::ClearCache() { Cache().clear(); }

}  // namespace game
