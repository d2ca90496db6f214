// The background tracks as shipped: each .ogg decodes to exactly the rendered loop, so playing it round and round
// has no gap and no click where the end meets the start.

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioManagersPrefab.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/system/Application.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// 20 ms at 44.1 kHz: long enough to hear a gap, short enough to sit at the very edge.
constexpr std::size_t kEdgeFrames = 882;

struct Pcm {
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    std::int16_t at(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
};

// Decodes the whole file the way a player does (libvorbisfile honours the stream's exact end).
bool DecodeOgg(const fs::path& file, Pcm& out) {
    OggVorbis_File stream;
    if (ov_fopen(file.c_str(), &stream) != 0) return false;
    out.channels = ov_info(&stream, -1)->channels;
    char buffer[16384];
    int section = 0;
    for (;;) {
        const long bytes = ov_read(&stream, buffer, sizeof buffer, 0, 2, 1, &section);
        if (bytes < 0) {
            ov_clear(&stream);
            return false;
        }
        if (bytes == 0) break;
        const auto* first = reinterpret_cast<const std::int16_t*>(buffer);
        out.samples.insert(out.samples.end(), first, first + bytes / 2);
    }
    ov_clear(&stream);
    return true;
}

double RmsOf(const Pcm& pcm, int channel, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(pcm.at(i, channel)) * pcm.at(i, channel);
    return std::sqrt(sum / static_cast<double>(count));
}

double ErrorRms(const Pcm& reference, const Pcm& decoded, int channel, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        const double d = static_cast<double>(reference.at(i, channel)) - decoded.at(i, channel);
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<double>(count));
}

// The steepest move the music itself makes from one sample to the next, ignoring its rarest 0.1 %. A click at the
// loop point is a step beyond it.
int SteepStep(const Pcm& pcm, int channel) {
    std::vector<int> steps;
    steps.reserve(pcm.frames());
    for (std::size_t i = 1; i < pcm.frames(); ++i)
        steps.push_back(std::abs(pcm.at(i, channel) - pcm.at(i - 1, channel)));
    const auto rank = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), rank, steps.end());
    return *rank;
}

int WrapStep(const Pcm& pcm, int channel) { return std::abs(pcm.at(0, channel) - pcm.at(pcm.frames() - 1, channel)); }

TEST(MusicLoop, EveryTrackDecodesToItsRenderedLoopAndWrapsWithoutAClick) {
    const fs::path folder = engine::Application::assetsPath() / "sounds";
    const auto names = AudioManagersPrefab::MusicTrackNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto rendered = engine::AudioClip::LoadWav(folder / (name + ".wav"), name);
        ASSERT_TRUE(rendered);
        const Pcm reference{rendered->channels(), rendered->samples()};
        Pcm decoded;
        ASSERT_TRUE(DecodeOgg(folder / (name + ".ogg"), decoded));
        ASSERT_EQ(decoded.channels, reference.channels);
        // Not one sample of encoder padding or lost tail: the loop keeps its length and its beat.
        ASSERT_EQ(decoded.frames(), reference.frames());
        ASSERT_GT(reference.frames(), 2 * kEdgeFrames);

        const std::size_t endFrom = reference.frames() - kEdgeFrames;
        for (int channel = 0; channel < reference.channels; ++channel) {
            SCOPED_TRACE("channel " + std::to_string(channel));
            // The first and last 20 ms sound as rendered (within 20 dB of the signal): no silence, no shift.
            for (const std::size_t from : {std::size_t{0}, endFrom}) {
                const double allowed = 0.1 * RmsOf(reference, channel, from, kEdgeFrames) + 32.0;
                EXPECT_LE(ErrorRms(reference, decoded, channel, from, kEdgeFrames), allowed) << "at frame " << from;
            }
            const int steep = SteepStep(reference, channel);
            EXPECT_LE(WrapStep(reference, channel), steep) << "the rendered loop jumps at its end";
            EXPECT_LE(WrapStep(decoded, channel), steep) << "the encoded loop jumps at its end";
        }
    }
}

// What the mixer sends to the device, taken after everything is mixed (on the audio thread).
struct DeviceTap {
    std::mutex lock;
    std::vector<std::int16_t> samples;  // interleaved stereo
    static void Take(void* self, Uint8* stream, int bytes) {
        auto* tap = static_cast<DeviceTap*>(self);
        const std::lock_guard<std::mutex> hold(tap->lock);
        const auto* first = reinterpret_cast<const std::int16_t*>(stream);
        tap->samples.insert(tap->samples.end(), first, first + bytes / 2);
    }
};

// The frame of `heard` where the last `count` frames of `track` begin, or -1; frames match within `tolerance`.
long FindEnding(const Pcm& heard, const Pcm& track, std::size_t count, int tolerance) {
    const std::size_t from = track.frames() - count;
    for (std::size_t start = 0; start + count <= heard.frames(); ++start) {
        bool same = true;
        for (std::size_t i = 0; i < count && same; ++i) {
            for (int c = 0; c < track.channels && same; ++c) {
                same = std::abs(heard.at(start + i, c) - track.at(from + i, c)) <= tolerance;
            }
        }
        if (same) return static_cast<long>(start);
    }
    return -1;
}

// Playing a looped track through SDL_mixer (dummy driver, same rate and layout as the file, full level): right
// after the track's last frame the device gets its first frame, with nothing lost or put between.
TEST(MusicLoop, TheMixerGoesFromTheLastFrameStraightToTheFirst) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string name = AudioManagersPrefab::MusicTrackNames().front();
    const fs::path file = engine::Application::assetsPath() / "sounds" / (name + ".ogg");
    Pcm track;
    ASSERT_TRUE(DecodeOgg(file, track));
    ASSERT_EQ(track.channels, 2) << "the comparison assumes the device's layout";
    const auto clip = engine::AudioClip::OpenStream(file, name);
    ASSERT_TRUE(clip);

    engine::MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.isOpen());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(frequency, 44100);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);

    DeviceTap tap;
    const engine::AudioVoiceId voice = mixer.Play({clip, 1.0f, false, true, false});
    ASSERT_NE(voice, 0u);
    // Skip to a quarter second before the end so the wrap comes soon; the tap starts after the jump.
    ASSERT_EQ(Mix_SetMusicPosition(clip->length() - 0.25), 0) << Mix_GetError();
    Mix_SetPostMix(&DeviceTap::Take, &tap);
    constexpr std::size_t kWanted = 44100;  // one second of output covers the wrap with room to spare
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        {
            const std::lock_guard<std::mutex> hold(tap.lock);
            if (tap.samples.size() >= kWanted * 2) break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the device stopped mixing";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Mix_SetPostMix(nullptr, nullptr);
    mixer.Stop(voice);

    Pcm heard{2, {}};
    {
        const std::lock_guard<std::mutex> hold(tap.lock);
        heard.samples = tap.samples;
    }
    // 10 ms of the ending, found in what the device got; then the start must follow at once.
    constexpr std::size_t kProbe = 441;
    constexpr int kTolerance = 2;  // rounding between decoders
    const long ending = FindEnding(heard, track, kProbe, kTolerance);
    ASSERT_GE(ending, 0) << "the end of the track never reached the device";
    const std::size_t next = static_cast<std::size_t>(ending) + kProbe;
    ASSERT_LE(next + kProbe, heard.frames());
    int worst = 0;
    for (std::size_t i = 0; i < kProbe; ++i) {
        for (int c = 0; c < 2; ++c) worst = std::max(worst, std::abs(heard.at(next + i, c) - track.at(i, c)));
    }
    EXPECT_LE(worst, kTolerance) << "what follows the last frame is not the track's start";
}

}  // namespace
}  // namespace game
