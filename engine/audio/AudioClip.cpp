/*
 * Builds clips from asset files, either decoded fully into memory or only probed for layout and
 * length. A request enters through the lambdas set up in RegisterResourceLoader, which check the
 * name and build the path, then goes to LoadWav or OpenStream, and these end in the matching
 * constructor. A file that cannot be used is logged and gives an empty pointer. streamed() tells
 * the two kinds apart by the stream path alone, so a clip in memory must leave that path empty.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"

namespace engine {
namespace {

// Asset names are plain file stems; anything that could step out of the sounds folder is refused.
bool IsPlainName(std::string_view name) {
    // The ".." test looks for the pair anywhere, so "a..b" is refused as well as "../a". An empty
    // name would leave only the extension as the file name.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c != '/' && c != '\\' && c != '\0'; });
}

// Words for the codes of both ov_fopen and ov_pcm_total. OV_EINVAL is phrased for the length
// query, which returns it when the stream cannot seek.
const char* VorbisFileError(int code) {
    switch (code) {
        case OV_EREAD:
            return "read error";
        case OV_ENOTVORBIS:
            return "not Ogg Vorbis";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EINVAL:
            return "no length (not seekable)";
        default:
            return "unreadable";
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    assert(channels_ == 1 || channels_ == 2);
    assert(frequency_ > 0);
    // Asserts vanish in release builds, so these fallbacks keep the divisors in the frame count
    // and in length() above zero.
    if (channels_ < 1) channels_ = 1;
    if (frequency_ <= 0) frequency_ = 44100;
    // Samples count every channel, frames do not: 88200 stereo samples are 44100 frames, one
    // second at 44100 Hz.
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::int64_t frames,
                     std::filesystem::path streamFile)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames),
      streamFile_(std::move(streamFile)) {
    assert(channels_ == 1 || channels_ == 2);
    assert(frequency_ > 0);
    assert(frames_ >= 0);
    // With an empty path streamed() would be false, and the clip would pass for one in memory that
    // has no samples.
    assert(!streamFile_.empty());
    if (channels_ < 1) channels_ = 1;
    if (frequency_ <= 0) frequency_ = 44100;
    if (frames_ < 0) frames_ = 0;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
        Log("AudioClip: cannot load " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    if (spec.channels < 1 || spec.channels > 2) {
        SDL_FreeWAV(data);
        Log("AudioClip: " + file.string() + " has " + std::to_string(spec.channels) +
            " channels; only 1 or 2 are played");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Rate and channel count are the same on both sides, so only the sample format changes here.
    // Fitting the clip to the device is left to the backend.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(data);
        Log("AudioClip: cannot convert " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes of
    // 8-bit audio grow to 2000 as 16-bit, with len_mult 2.
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    std::size_t converted = bytes;
    if (cvt.needed) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log("AudioClip: cannot convert " + file.string() + ": " + SDL_GetError());
            return nullptr;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * spec.channels;
    // Rounds down to whole frames: 1002 bytes of 16-bit stereo at 4 bytes a frame give 250 frames,
    // so 500 samples, and the last 2 bytes are dropped.
    std::vector<std::int16_t> samples((converted / frameBytes) * spec.channels);
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    return std::make_shared<AudioClip>(std::move(name), spec.channels, spec.freq, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::OpenStream(const std::filesystem::path& file, std::string name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log("AudioClip: cannot open " + file.string() + ": no such file");
        return nullptr;
    }
    OggVorbis_File stream;
    if (const int code = ov_fopen(file.c_str(), &stream); code != 0) {
        Log("AudioClip: cannot open " + file.string() + ": " + VorbisFileError(code));
        return nullptr;
    }
    // The info belongs to the open stream, so its values are copied out before ov_clear releases
    // it.
    const vorbis_info* info = ov_info(&stream, -1);
    const int channels = info ? info->channels : 0;
    const long frequency = info ? info->rate : 0;
    // Asks for the length of the whole file in frames; a negative result is an error code, handled
    // once the file is closed.
    const ogg_int64_t frames = ov_pcm_total(&stream, -1);
    ov_clear(&stream);
    if (frames < 0) {
        Log("AudioClip: cannot open " + file.string() + ": " + VorbisFileError(static_cast<int>(frames)));
        return nullptr;
    }
    if (channels < 1 || channels > 2 || frequency <= 0) {
        Log("AudioClip: " + file.string() + " has " + std::to_string(channels) + " channels at " +
            std::to_string(frequency) + " Hz; only 1 or 2 channels are played");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), channels, static_cast<int>(frequency),
                                       static_cast<std::int64_t>(frames), file);
}

void AudioClip::RegisterResourceLoader() {
    // Both kinds live in the sounds folder; the prefix says whether the clip is decoded now or while it plays.
    auto loader = [](const char* extension, auto open) {
        // The extension and the open function are captured by value because the returned loader is
        // used after this call has ended.
        return [extension, open](std::string_view rest) -> std::shared_ptr<AudioClip> {
            if (!IsPlainName(rest)) {
                Log("AudioClip: refused the asset name \"" + std::string(rest) + "\"");
                return nullptr;
            }
            const std::filesystem::path file = Application::assetsPath() / "sounds" / (std::string(rest) + extension);
            return open(file, std::string(rest));
        };
    };
    Resources::Register<AudioClip>("Sounds/", loader(".wav", &AudioClip::LoadWav));
    Resources::Register<AudioClip>("Music/", loader(".ogg", &AudioClip::OpenStream));
}

}  // namespace engine
