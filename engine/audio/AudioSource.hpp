#pragma once
// A behaviour that plays sounds from its object: one assigned clip (Play, Stop, isPlaying) and any number of
// overlapping one-shots. Mute and volume apply to everything the source plays, also to what is already playing.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/Behaviour.hpp"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Takes effect at the next Play; the sound already playing goes on.
    void clip(std::shared_ptr<const AudioClip> value) { clip_ = std::move(value); }
    bool loop() const { return loop_; }
    /// Takes effect at the next Play.
    void loop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void mute(bool value);
    float volume() const { return volume_; }
    /// Clamped to 0..1.
    void volume(float value);

    /// Plays the assigned clip from its start, replacing what Play started before (one-shots go on). Does nothing
    /// without a clip or while the source is not active and enabled.
    void Play();
    /// Silences the source: the assigned clip and every one-shot.
    void Stop();
    /// True while the clip started by Play is sounding; one-shots do not count.
    bool isPlaying() const;
    /// Plays `clip` once on top of whatever is playing, at volume × volumeScale, without touching the assigned clip.
    /// An empty clip plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    void OnDisable() override;

  private:
    struct OneShot {
        AudioVoiceId voice;
        float volumeScale;
    };
    AudioSystem* System() const;
    /// The backend, or nullptr when the voices recorded so far belong to a backend that has been replaced.
    AudioBackend* CurrentBackend();
    void Forget();
    void ApplyLevel();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    AudioVoiceId mainVoice_ = 0;
    std::vector<OneShot> oneShots_;
    std::uint64_t backendGeneration_ = 0;
};

}  // namespace engine
