#pragma once
// Plays voices on the audio device through SDL_mixer: a clip in memory on a mixer channel of its own, a streamed
// clip (music) as SDL_mixer's one music stream, decoded from its file while it plays. Only one streamed voice
// sounds at a time; starting another ends the one before. With no usable device (no sound card, a bad
// SDL_AUDIODRIVER) it stays closed and plays nothing; the game goes on.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    /// Initialises SDL audio and opens the device (44.1 kHz stereo); the reason for a failure is logged once.
    /// Only one mixer backend may be open at a time.
    MixerAudioBackend();
    /// Halts every channel, frees the converted clips and closes the device.
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool isOpen() const { return open_; }

    AudioVoiceId Play(const AudioPlayRequest& request) override;
    void Stop(AudioVoiceId voice) override;
    bool IsPlaying(AudioVoiceId voice) const override;
    void SetLevel(AudioVoiceId voice, float volume, bool muted) override;

  private:
    /// A clip converted to the device's format. The clip is watched, not owned: once it is gone its chunk is freed
    /// (after halting any channel still playing it).
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        const AudioClip* key;
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void FreeExpiredChunks();
    /// The channel a voice plays on, or -1 when it has ended or its channel went to another voice.
    int ChannelOf(AudioVoiceId voice) const;
    int FreeChannel();
    AudioVoiceId PlayStream(const AudioPlayRequest& request);
    /// Halts the stream and closes its file.
    void EndStream();
    bool IsStream(AudioVoiceId voice) const { return voice != 0 && voice == streamVoice_; }

    bool subsystemStarted_ = false;
    bool open_ = false;
    int deviceFrequency_ = 0;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::vector<Converted> converted_;
    std::vector<AudioVoiceId> channelVoice_;  // which voice each mixer channel was last given to
    AudioVoiceId nextVoice_ = 1;
    Mix_Music* stream_ = nullptr;
    AudioVoiceId streamVoice_ = 0;
};

}  // namespace engine
