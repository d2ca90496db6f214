#pragma once
// The audio part of the managers prefab that every scene instantiates: the sound manager and the music manager,
// each on its own object with its audio source, the effect list and the track list filled from the assets. A
// second copy removes itself when it wakes, so instantiating the prefab again never doubles a manager.

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

struct AudioManagersPrefab {
    static constexpr const char* kSoundObjectName = "TheSoundManager";
    static constexpr const char* kMusicObjectName = "MusicManager";
    /// The music source's level; effects play at full level.
    static constexpr float kMusicVolume = 0.6f;

    /// Adds both manager objects under `parent` (nullptr: as roots). Loads through Resources ("Sounds/<name>" for
    /// the effects, decoded into memory; "Music/<name>" for the tracks, streamed), so the sound loader must be
    /// registered (engine::AudioClip::RegisterResourceLoader).
    static void Build(engine::Transform* parent);
    /// The background tracks: every "music_*" score in the content's music folder, by name.
    static std::vector<std::string> MusicTrackNames();
};

}  // namespace game
