/*
 * Builds two objects, one for effects and one for music, giving each an audio source first and its
 * manager second. Build fills both managers' lists inside one build scope, so their Awake finds
 * the source and the list ready. The tracks come from scanning the content folder, the effects
 * from the sound manager's own table.
 */
#include "audio/AudioManagersPrefab.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"

namespace game {

std::vector<std::string> AudioManagersPrefab::MusicTrackNames() {
    std::vector<std::string> names;
    std::error_code error;
    const auto folder = engine::Application::contentPath() / "music";
    // The error-code overloads keep a missing or unreadable folder from throwing. Names gathered
    // before an error are still returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto& path = it->path();
        const std::string stem = path.stem().string();
        if (path.extension() == ".json" && stem.rfind("music_", 0) == 0) names.push_back(stem);
    }
    if (error) engine::Log("MusicManager: cannot list " + folder.string() + ": " + error.message());
    // Directory order is unspecified, so sorting gives a track the same index wherever the same
    // files exist.
    std::sort(names.begin(), names.end());
    return names;
}

void AudioManagersPrefab::Build(engine::Transform* parent) {
    // The managers wake when the scope closes, once their lists are filled.
    engine::Runtime::BuildScope scope(engine::Runtime::Current());
    engine::GameObject& sound = engine::GameObject::Create(kSoundObjectName);
    if (parent) sound.transform().SetParent(parent, false);
    sound.AddComponent<engine::AudioSource>();
    sound.AddComponent<TheSoundManager>().AutoUpdateSoundToList();

    engine::GameObject& music = engine::GameObject::Create(kMusicObjectName);
    if (parent) music.transform().SetParent(parent, false);
    auto& source = music.AddComponent<engine::AudioSource>();
    source.loop(true);
    source.volume(kMusicVolume);
    auto& manager = music.AddComponent<MusicManager>();
    for (const std::string& name : MusicTrackNames()) {
        // Streamed: a loop stays on disk instead of taking megabytes of decoded samples for the whole run.
        if (auto clip = engine::Resources::Load<engine::AudioClip>("Music/" + name)) {
            // Tracks that fail to load are left out, which is harmless because MusicManager draws
            // its index from the list's actual size.
            manager.LIST_SOUND_TRACK.push_back(std::move(clip));
        }
    }
}

}  // namespace game
