/*
 * Plays clips through SDL_mixer and hands out voice ids that stay unique across memory clips and
 * streams. A clip in memory is converted once to the device format, cached, and started on a free
 * channel; a streamed clip goes to the single music slot. Later calls map the id back to the
 * stream or to a channel, and an id that has ended or been replaced is ignored. The converted
 * buffers are read while they sound, so channels are halted before a buffer is freed.
 */
#include "engine/audio/MixerAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough for a busy battle; more are allocated if every one is taken.
constexpr int kInitialMixerChannels = 32;

// Maps 0..1 to SDL_mixer's 0..128, rounding to nearest: 0.5 gives 64 and 0.3 gives 38 (from 38.4).
// Mute gives 0 without stopping the sound, so it runs on unheard.
int MixerVolume(float volume, bool muted) {
    if (muted) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("Audio: no sound (cannot start SDL audio: ") + SDL_GetError() + ")");
        return;
    }
    subsystemStarted_ = true;
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        Log(std::string("Audio: no sound (cannot open the audio device: ") + Mix_GetError() + ")");
        return;
    }
    Uint16 format = 0;
    if (Mix_QuerySpec(&deviceFrequency_, &format, &deviceChannels_) == 0) {
        Mix_CloseAudio();
        Log(std::string("Audio: no sound (the device reports no format: ") + Mix_GetError() + ")");
        return;
    }
    // Conversions aim at the format the device reports, which need not be the one asked for above.
    deviceFormat_ = format;
    open_ = true;
    // Sized by the number of channels really allocated, so that an index here is a mixer channel
    // number.
    channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialMixerChannels)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    if (open_) {
        EndStream();
        // The order matters: playback stops first, then the chunks are freed, and the device
        // closes last.
        Mix_HaltChannel(-1);
        for (Converted& c : converted_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::FreeExpiredChunks() {
    std::erase_if(converted_, [](Converted& c) {
        if (!c.clip.expired()) return false;
        // Passing -1 only asks for the channel count. Channels on this chunk must stop now, since
        // its samples are freed with the entry.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_GetChunk(channel) == c.chunk) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(c.chunk);
        return true;
    });
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    for (const Converted& c : converted_) {
        // The address alone is not enough: a new clip can be allocated where a dead one was, and
        // would then get the dead clip's sound.
        if (c.key == clip.get() && !c.clip.expired()) return c.chunk;
    }
    FreeExpiredChunks();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceFrequency_) < 0) {
        Log("Audio: cannot convert " + clip->name() + ": " + SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = clip->samples().size() * sizeof(std::int16_t);
    // Leaves room for the conversion to grow in place: 2000 bytes of 16-bit mono at 22050 Hz
    // become about 8000 as 16-bit stereo at 44100 Hz.
    Converted entry{clip, clip.get(),
                    std::vector<std::uint8_t>(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult))), nullptr};
    std::memcpy(entry.pcm.data(), clip->samples().data(), bytes);
    std::size_t length = bytes;
    if (cvt.needed) {
        cvt.buf = entry.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log("Audio: cannot convert " + clip->name() + ": " + SDL_GetError());
            return nullptr;
        }
        // Only the converted length is played; the rest of the buffer was working space.
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    // The chunk points into entry.pcm, which the entry keeps alive (a vector's buffer survives the move).
    entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(length));
    if (!entry.chunk) {
        Log("Audio: cannot prepare " + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    converted_.push_back(std::move(entry));
    return converted_.back().chunk;
}

int MixerAudioBackend::FreeChannel() {
    const int count = static_cast<int>(channelVoice_.size());
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    // All channels are busy, so the count is doubled: with 32 taken it becomes 64, and channel 32,
    // the first new one, is returned. If the mixer adds none, the result is -1 and the sound is
    // not played.
    channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(count * 2)), 0);
    return static_cast<int>(channelVoice_.size()) > count ? count : -1;
}

void MixerAudioBackend::EndStream() {
    if (!stream_) return;
    // Freeing the music halts it first.
    Mix_FreeMusic(stream_);
    stream_ = nullptr;
    streamVoice_ = 0;
}

AudioVoiceId MixerAudioBackend::PlayStream(const AudioPlayRequest& request) {
    // The old stream ends before the new file is tried, so a failed load leaves no music playing.
    EndStream();
    const std::string file = request.clip->streamFile().string();
    stream_ = Mix_LoadMUS(file.c_str());
    if (!stream_) {
        Log("Audio: cannot open the stream " + file + ": " + Mix_GetError());
        return 0;
    }
    // The level is global to the music stream and applies from its first buffer when set before it starts.
    Mix_VolumeMusic(MixerVolume(request.volume, request.muted));
    // -1 plays until halted; SDL_mixer seeks back to the start within the same output stream, so the loop is
    // gapless. 1 plays the file once.
    if (Mix_PlayMusic(stream_, request.loop ? -1 : 1) != 0) {
        Log("Audio: cannot play the stream " + file + ": " + Mix_GetError());
        EndStream();
        return 0;
    }
    // Streams and channels draw from the same counter, so an id can never match both.
    streamVoice_ = nextVoice_++;
    return streamVoice_;
}

AudioVoiceId MixerAudioBackend::Play(const AudioPlayRequest& request) {
    if (!open_ || !request.clip) return 0;
    // Must come before the check for empty samples, because a streamed clip holds none.
    if (request.clip->streamed()) return PlayStream(request);
    if (request.clip->samples().empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(request.clip);
    if (!chunk) return 0;
    const int wanted = FreeChannel();
    if (wanted < 0) return 0;
    // Set the level before starting so the first buffer is already at the right volume.
    Mix_Volume(wanted, MixerVolume(request.volume, request.muted));
    // For channels the number counts extra repeats, so 0 plays once, where the music call needs 1.
    const int channel = Mix_PlayChannel(wanted, chunk, request.loop ? -1 : 0);
    if (channel < 0) {
        Log(std::string("Audio: cannot play ") + request.clip->name() + ": " + Mix_GetError());
        return 0;
    }
    const AudioVoiceId id = nextVoice_++;
    // Overwrites the id of the voice that used this channel before, so that its owner can no
    // longer stop or change the new sound.
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    return id;
}

int MixerAudioBackend::ChannelOf(AudioVoiceId voice) const {
    if (voice == 0) return -1;
    for (std::size_t channel = 0; channel < channelVoice_.size(); ++channel) {
        // An id stays in its slot after the sound ends, so the channel must also still be playing.
        if (channelVoice_[channel] == voice)
            return Mix_Playing(static_cast<int>(channel)) ? static_cast<int>(channel) : -1;
    }
    return -1;
}

void MixerAudioBackend::Stop(AudioVoiceId voice) {
    if (IsStream(voice)) {
        EndStream();
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(AudioVoiceId voice) const {
    // A stream that ran to its end stays loaded and keeps its id, so the mixer is asked whether it
    // still sounds.
    if (IsStream(voice)) return Mix_PlayingMusic() != 0;
    return ChannelOf(voice) >= 0;
}

void MixerAudioBackend::SetLevel(AudioVoiceId voice, float volume, bool muted) {
    if (IsStream(voice)) {
        Mix_VolumeMusic(MixerVolume(volume, muted));
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume, muted));
}

}  // namespace engine
