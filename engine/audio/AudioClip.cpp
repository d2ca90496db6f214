#include "engine/audio/AudioClip.hpp"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"

namespace engine {
namespace {

// Asset names are plain file stems; anything that could step out of the sounds folder is refused.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c != '/' && c != '\\' && c != '\0'; });
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    assert(channels_ == 1 || channels_ == 2);
    assert(frequency_ > 0);
    if (channels_ < 1) channels_ = 1;
    if (frequency_ <= 0) frequency_ = 44100;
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
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(data);
        Log("AudioClip: cannot convert " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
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
    std::vector<std::int16_t> samples((converted / frameBytes) * spec.channels);
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    return std::make_shared<AudioClip>(std::move(name), spec.channels, spec.freq, std::move(samples));
}

void AudioClip::RegisterResourceLoader() {
    Resources::Register<AudioClip>("Sounds/", [](std::string_view rest) -> std::shared_ptr<AudioClip> {
        if (!IsPlainName(rest)) {
            Log("AudioClip: refused the asset name \"" + std::string(rest) + "\"");
            return nullptr;
        }
        const std::filesystem::path file = Application::assetsPath() / "sounds" / (std::string(rest) + ".wav");
        return LoadWav(file, std::string(rest));
    });
}

}  // namespace engine
