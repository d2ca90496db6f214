#pragma once
// Where sources send their sounds. The mixer backend plays them on the audio device; the silent one only keeps
// a record, for tests and the headless mode. Game code never talks to a backend; it uses AudioSource.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

/// Names one playing sound. 0 means none; ids are never reused by a backend.
using AudioVoiceId = std::uint64_t;

struct AudioPlayRequest {
    std::shared_ptr<const AudioClip> clip;
    /// 0..1, already including a one-shot's scale.
    float volume = 1.0f;
    bool muted = false;
    /// Plays until stopped.
    bool loop = false;
    /// Started by PlayOneShot rather than Play (kept for the record; it does not change how it sounds).
    bool oneShot = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Starts a voice. Returns 0 and plays nothing for an empty clip or when no device is open.
    virtual AudioVoiceId Play(const AudioPlayRequest& request) = 0;
    /// Stopping a voice that already ended (or 0) does nothing.
    virtual void Stop(AudioVoiceId voice) = 0;
    /// False once the voice has ended or was stopped.
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
    /// Changes the level of a playing voice.
    virtual void SetLevel(AudioVoiceId voice, float volume, bool muted) = 0;
};

}  // namespace engine
