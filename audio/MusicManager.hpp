#pragma once
// The background music: one track at a time, picked at random from the track list, on the manager's own audio
// source. The mute switch is the preference "Music" ("on"/"off"), restored when the manager is created. One
// manager is registered per run and survives scene changes; a copy brought by a later scene removes its own
// object. Whether the music loops, and its volume, are settings of the source.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class MusicManager : public engine::Behaviour {
  public:
    /// The registered manager; nullptr when none is.
    static inline MusicManager* Instance = nullptr;

    engine::AudioSource* m_audioSource = nullptr;
    /// The background tracks; set with the manager's object, before Awake.
    std::vector<std::shared_ptr<const engine::AudioClip>> LIST_SOUND_TRACK;

    /// Registers (or removes a copy), takes the object's source, restores the mute switch and starts a track.
    void Awake() override;
    void OnDestroy() override;

    /// Starts a random track unless one is playing already.
    void Play();
    /// Restarts the music with a newly drawn random track, playing or not.
    void PlayHard();
    void Stop();

    /// The source's mute flag.
    bool Mute() const;
    /// Sets the source's mute flag, stores "Music" ("off" when muted, else "on") and writes the preferences at
    /// once. Posts no event.
    void Mute(bool value);
};

}  // namespace game
