// One background track, two ways: decoded whole into memory (as the effects are) or streamed from its Ogg Vorbis
// file. Each benchmark loads the track and starts it on SDL_mixer with the dummy driver, and reports the heap the
// track holds while it plays (malloc's own count before and after), beside the time to get it going.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/MixerAudioBackend.hpp"

namespace {

const char* const kTrack = "music_menu_1";

std::filesystem::path SoundsFolder() {
    const char* assets = std::getenv("SPEARSTAND_ASSETS_DIR");
    return std::filesystem::path(assets && *assets ? assets : SPEARSTAND_ASSETS_DIR_DEFAULT) / "sounds";
}

// Large blocks are mapped apart from the heap proper; both count.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

template <class Open>
void HoldAndPlay(benchmark::State& state, Open open) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MixerAudioBackend mixer;
    if (!mixer.isOpen()) {
        state.SkipWithError("no audio device (dummy driver)");
        return;
    }
    double heldBytes = 0.0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        std::shared_ptr<engine::AudioClip> clip = open();
        if (!clip) {
            state.SkipWithError("the rendered track is missing; build the sounds target");
            return;
        }
        const engine::AudioVoiceId voice = mixer.Play({clip, 1.0f, false, true, false});
        benchmark::DoNotOptimize(voice);
        heldBytes = static_cast<double>(HeapInUse() - before);
        state.PauseTiming();
        mixer.Stop(voice);
        clip.reset();
        // The mixer frees a decoded clip's converted copy when it converts the next new clip; make that happen now,
        // outside the count.
        const auto sweep = std::make_shared<engine::AudioClip>("sweep", 2, 44100, std::vector<std::int16_t>(2, 0));
        mixer.Stop(mixer.Play({sweep, 1.0f, false, false, false}));
        state.ResumeTiming();
    }
    state.counters["held_MB"] = heldBytes / (1024.0 * 1024.0);
}

void BM_MusicTrackDecoded(benchmark::State& state) {
    const auto file = SoundsFolder() / (std::string(kTrack) + ".wav");
    HoldAndPlay(state, [&] { return engine::AudioClip::LoadWav(file, kTrack); });
}
BENCHMARK(BM_MusicTrackDecoded)->Unit(benchmark::kMillisecond);

void BM_MusicTrackStreamed(benchmark::State& state) {
    const auto file = SoundsFolder() / (std::string(kTrack) + ".ogg");
    HoldAndPlay(state, [&] { return engine::AudioClip::OpenStream(file, kTrack); });
}
BENCHMARK(BM_MusicTrackStreamed)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What the sound manager does when it is created: every effect of the game read and decoded from its WAV.
void BM_LoadEveryEffect(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder())) {
        const auto& path = entry.path();
        if (path.extension() == ".wav" && path.stem().string().rfind("music_", 0) != 0) files.push_back(path);
    }
    if (files.empty()) {
        state.SkipWithError("no rendered effects; build the sounds target");
        return;
    }
    double bytes = 0.0;
    for (auto _ : state) {
        bytes = 0.0;
        for (const auto& file : files) {
            const auto clip = engine::AudioClip::LoadWav(file, file.stem().string());
            bytes += static_cast<double>(clip ? clip->samples().size() * sizeof(std::int16_t) : 0);
        }
    }
    state.counters["effects"] = static_cast<double>(files.size());
    state.counters["pcm_MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadEveryEffect)->Unit(benchmark::kMillisecond);

}  // namespace
