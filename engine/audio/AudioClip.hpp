#pragma once
// A sound with the name of the asset it came from. Effects are held in memory as signed 16-bit PCM, interleaved;
// music is streamed: the clip only names its Ogg Vorbis file and knows its layout and length, and the backend
// decodes it while it plays.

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
    /// A streamed clip: `frames` frames of `channels` (1 or 2) at `frequency` Hz, read from `streamFile` as it plays.
    AudioClip(std::string name, int channels, int frequency, std::int64_t frames, std::filesystem::path streamFile);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Reads a WAV file of any PCM layout SDL understands and keeps it as 16-bit samples at its own rate and channel
    /// count. Returns empty (and logs the file and the reason) when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name);

    /// Reads only the header of an Ogg Vorbis file (layout and exact length) for a streamed clip; the samples stay
    /// on disk. Returns empty (and logs the file and the reason) when the file is missing or not 1- or 2-channel
    /// Ogg Vorbis.
    static std::shared_ptr<AudioClip> OpenStream(const std::filesystem::path& file, std::string name);

    /// Makes Resources::Load<AudioClip>("Sounds/<name>") read <assets>/sounds/<name>.wav into memory and
    /// Resources::Load<AudioClip>("Music/<name>") open <assets>/sounds/<name>.ogg as a stream, the assets folder
    /// being Application::assetsPath() at the time of loading. Safe to call again (after Resources::Reset in tests).
    static void RegisterResourceLoader();

    /// The asset's name without folder or extension ("sfx_coin").
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Empty for a streamed clip.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    bool streamed() const { return !streamFile_.empty(); }
    /// The file a streamed clip plays from; empty for a clip in memory.
    const std::filesystem::path& streamFile() const { return streamFile_; }
    std::int64_t frames() const { return frames_; }
    /// Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }

  private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> samples_;
    std::int64_t frames_;
    std::filesystem::path streamFile_;
};

}  // namespace engine
