/*
 * Loads clips and controllers on request and keeps them in one process-wide cache, with a map for
 * each kind. A lookup tries the map, then checks the name, loads the file and logs its errors, and
 * stores whatever came out. Loading a controller resolves its clips through Clip, so they land in
 * the same cache.
 */
#include "engine/anim/AnimationLibrary.hpp"

#include <map>
#include <string>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"

namespace engine {

namespace {

struct Cache {
    std::filesystem::path folder;  // empty: the content folder
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Names are joined to the folder path, so one that holds a separator or is "." or ".." is refused:
// "throw" passes, "a/throw" does not.
bool PlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

void LogAll(const std::vector<std::string>& errors) {
    for (const std::string& line : errors) Log(line);
}

}  // namespace

std::filesystem::path AnimationLibrary::folder() {
    const Cache& cache = TheCache();
    return cache.folder.empty() ? Application::contentPath() / "animations" : cache.folder;
}

void AnimationLibrary::folder(std::filesystem::path path) {
    // Entries are keyed by name alone, so those read from the old folder must go.
    ClearCache();
    TheCache().folder = std::move(path);
}

void AnimationLibrary::ClearCache() {
    TheCache().clips.clear();
    TheCache().controllers.clear();
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) {
    Cache& cache = TheCache();
    if (const auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    if (PlainName(name)) {
        auto result = AnimationLoader::LoadClip(folder() / (std::string(name) + ".json"));
        LogAll(result.errors);
        clip = std::move(result.value);
    } else {
        Log("AnimationLibrary: \"" + std::string(name) + "\" is not a clip name");
    }
    // A null clip is stored too: a failed name is logged once and not read again until ClearCache.
    cache.clips.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) {
    Cache& cache = TheCache();
    if (const auto it = cache.controllers.find(name); it != cache.controllers.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    if (PlainName(name)) {
        // A clip's own messages are logged by Clip(); the controller adds only its own.
        const ClipResolver clips = [](std::string_view clipName, std::vector<std::string>&) { return Clip(clipName); };
        auto result = AnimationLoader::LoadController(folder() / "controllers" / (std::string(name) + ".json"), clips);
        LogAll(result.errors);
        controller = std::move(result.value);
    } else {
        Log("AnimationLibrary: \"" + std::string(name) + "\" is not a controller name");
    }
    cache.controllers.emplace(std::string(name), controller);
    return controller;
}

}  // namespace engine
