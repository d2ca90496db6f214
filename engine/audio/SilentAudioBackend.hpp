#pragma once
// A backend that plays nothing and writes down what it was asked to play. A voice counts as playing for its
// clip's length on the given clock (the runtime's game time), so code that waits for a sound to end behaves as
// with a device.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class SilentAudioBackend : public AudioBackend {
  public:
    /// Seconds; read at every Play and IsPlaying.
    using Clock = std::function<double()>;

    struct Record {
        AudioVoiceId voice;
        std::string clipName;
        bool oneShot;
        bool muted;
        float volume;
        bool loop;
        double startSeconds;
        /// The clip is streamed from its file (music) rather than played from memory.
        bool streamed;
    };
    /// What a voice sounds like now (after later mute or volume changes).
    struct Level {
        float volume;
        bool muted;
    };

    /// Records kept at most: a long headless run plays sounds for hours, and only the latest are of use.
    static constexpr std::size_t kMaxRecords = 16384;

    explicit SilentAudioBackend(Clock clock);

    /// The started voices, oldest first, as they were when they started: every one, up to the latest
    /// kMaxRecords (past that the oldest half is dropped).
    const std::vector<Record>& played() const { return played_; }
    void ClearRecords() { played_.clear(); }
    /// The current level of a voice that is still playing; nullptr otherwise.
    const Level* LevelOf(AudioVoiceId voice) const;
    int playingCount() const;

    AudioVoiceId Play(const AudioPlayRequest& request) override;
    void Stop(AudioVoiceId voice) override;
    bool IsPlaying(AudioVoiceId voice) const override;
    void SetLevel(AudioVoiceId voice, float volume, bool muted) override;

  private:
    struct Voice {
        double endSeconds;  // ignored while looping
        bool loop;
        Level level;
    };
    const Voice* Find(AudioVoiceId voice) const;

    Clock clock_;
    std::vector<Record> played_;
    std::unordered_map<AudioVoiceId, Voice> voices_;
    AudioVoiceId nextVoice_ = 1;
};

}  // namespace engine
