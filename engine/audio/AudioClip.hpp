#pragma once
// A sound in memory: signed 16-bit PCM, interleaved, with the name of the asset it came from.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    /// samples: interleaved frames of `channels` (1 or 2) at `frequency` Hz.
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Reads a WAV file of any PCM layout SDL understands and keeps it as 16-bit samples at its own rate and channel
    /// count. Returns empty (and logs the file and the reason) when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name);

    /// Makes Resources::Load<AudioClip>("Sounds/<name>") read <assets>/sounds/<name>.wav, the assets folder being
    /// Application::assetsPath() at the time of loading. Safe to call again (after Resources::Reset in tests).
    static void RegisterResourceLoader();

    /// The asset's name without folder or extension ("sfx_coin").
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    /// Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }

  private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
