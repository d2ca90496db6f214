// The sounds as the build ships them (the WAVs in the assets folder): levelled by category, heard through a small
// speaker, under the true-peak ceiling, with tails that ring out, and the music as long, real-instrument loops.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/tools/SignalMeasures.hpp"
#include "tools/synth/FilterStage.hpp"
#include "tools/synth/Leveller.hpp"
#include "tools/synth/LoudnessMeter.hpp"
#include "tools/synth/LoudnessReport.hpp"
#include "tools/synth/RecipeLoader.hpp"

namespace synth {
namespace {

namespace fs = std::filesystem;

fs::path FromEnvOr(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? fs::path(value) : fs::path(fallback);
}
fs::path ContentDir() { return FromEnvOr("SPEARSTAND_CONTENT_DIR", SPEARSTAND_CONTENT_DIR_DEFAULT); }
fs::path SoundsDir() { return FromEnvOr("SPEARSTAND_ASSETS_DIR", SPEARSTAND_ASSETS_DIR_DEFAULT) / "sounds"; }

// 16-bit PCM at the synthesizer's rate, as the synthesizer writes it.
std::optional<AudioBuffer> LoadWav(const fs::path& file) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) return std::nullopt;
    std::optional<AudioBuffer> out;
    if (spec.format == AUDIO_S16LSB && spec.freq == kSampleRate) {
        out = AudioBuffer{spec.channels, {}};
        const auto* samples = reinterpret_cast<const Sint16*>(data);
        for (Uint32 i = 0; i < bytes / 2; ++i) out->samples.push_back(static_cast<float>(samples[i]) / 32768.0f);
    }
    SDL_FreeWAV(data);
    return out;
}

struct Clip {
    std::string name;
    Category category;
    AudioBuffer buffer;
    Loudness loudness;
};

// Every effect with its recipe's category, measured from the shipped file.
const std::vector<Clip>& Effects() {
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> out;
        for (const auto& entry : fs::directory_iterator(ContentDir() / "sounds")) {
            if (entry.path().extension() != ".json") continue;
            const RecipeLoadResult recipe = LoadRecipeFile(entry.path());
            if (!recipe.recipe) continue;  // ContentSoundsTest names the fault
            std::optional<AudioBuffer> buffer = LoadWav(SoundsDir() / (recipe.recipe->name + ".wav"));
            if (!buffer) continue;
            const Loudness loudness = MeasureLoudness(*buffer, CategoryMeasure(recipe.recipe->category));
            out.push_back({recipe.recipe->name, recipe.recipe->category, std::move(*buffer), loudness});
        }
        std::sort(out.begin(), out.end(), [](const Clip& a, const Clip& b) { return a.name < b.name; });
        return out;
    }();
    return clips;
}

std::vector<std::string> MusicNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "music")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Share of a clip's energy between two frequencies (a fourth-order band from two biquads each side).
float BandShare(const AudioBuffer& b, float lowHz, float highHz) {
    double total = 0.0;
    double band = 0.0;
    for (int c = 0; c < b.channels; ++c) {
        FilterStage high1(Filter::Type::highpass), high2(Filter::Type::highpass);
        FilterStage low1(Filter::Type::lowpass), low2(Filter::Type::lowpass);
        high1.Configure(lowHz, 0.7071f);
        high2.Configure(lowHz, 0.7071f);
        low1.Configure(highHz, 0.7071f);
        low2.Configure(highHz, 0.7071f);
        for (std::size_t i = static_cast<std::size_t>(c); i < b.samples.size();
             i += static_cast<std::size_t>(b.channels)) {
            const float x = b.samples[i];
            float y = x;
            if (lowHz > 0.0f) y = high2.Process(high1.Process(y));
            y = low2.Process(low1.Process(y));
            total += static_cast<double>(x) * x;
            band += static_cast<double>(y) * y;
        }
    }
    return total > 0.0 ? static_cast<float>(band / total) : 0.0f;
}

TEST(RenderedSounds, EveryEffectIsShippedAndMeasured) {
    ASSERT_GE(Effects().size(), 42u) << "missing WAVs in " << SoundsDir();
}

TEST(RenderedSounds, NoClipPassesTheTruePeakCeiling) {
    // 16-bit rounding may add a hundredth of a dB.
    for (const Clip& clip : Effects()) EXPECT_LE(clip.loudness.truePeakDb, kTruePeakCeilingDb + 0.05f) << clip.name;
    for (const std::string& name : MusicNames()) {
        const std::optional<AudioBuffer> music = LoadWav(SoundsDir() / (name + ".wav"));
        ASSERT_TRUE(music) << name;
        EXPECT_LE(MeasureLoudness(*music, Loudness::Measure::integrated).truePeakDb, kTruePeakCeilingDb + 0.05f)
            << name;
    }
}

TEST(RenderedSounds, EachCategoryIsLevelledWithinSixLu) {
    struct Spread {
        float low = 1e9f, high = -1e9f;
        void Add(float v) { low = std::min(low, v), high = std::max(high, v); }
    };
    std::map<Category, std::pair<Spread, Spread>> spreads;
    for (const Clip& clip : Effects()) {
        spreads[clip.category].first.Add(clip.loudness.fullBandLufs);
        spreads[clip.category].second.Add(clip.loudness.highPassedLufs);
    }
    ASSERT_FALSE(spreads.empty());
    for (const auto& [category, spread] : spreads) {
        SCOPED_TRACE(std::string(CategoryName(category)));
        EXPECT_LT(spread.first.high - spread.first.low, 6.0f) << "full band";
        EXPECT_LT(spread.second.high - spread.second.low, 6.0f) << "through the 300 Hz high-pass";
    }
}

TEST(RenderedSounds, EveryImpactIsAsLoudAsTheClicksThroughASmallSpeaker) {
    std::vector<const Clip*> clicks;
    for (const Clip& clip : Effects()) {
        if (clip.name.rfind("ui_click_", 0) == 0) clicks.push_back(&clip);
    }
    ASSERT_EQ(clicks.size(), 2u);
    int impacts = 0;
    for (const Clip& clip : Effects()) {
        if (clip.category != Category::impact) continue;
        ++impacts;
        for (const Clip* click : clicks) {
            EXPECT_NEAR(clip.loudness.highPassedLufs, click->loudness.highPassedLufs, 6.0f)
                << clip.name << " against " << click->name;
        }
    }
    EXPECT_GT(impacts, 0);
}

TEST(RenderedSounds, EveryTailRingsOutBeforeItsFade) {
    // The last 4 ms are the clip's fade; the 20 ms before it must already be under -60 dBFS.
    const auto fade = static_cast<std::size_t>(0.004f * kSampleRate);
    const auto window = static_cast<std::size_t>(0.02f * kSampleRate);
    for (const Clip& clip : Effects()) {
        const auto frames = static_cast<std::size_t>(clip.buffer.Frames());
        ASSERT_GT(frames, fade + window) << clip.name;
        const auto channels = static_cast<std::size_t>(clip.buffer.channels);
        const std::span<const float> before =
            std::span<const float>(clip.buffer.samples).subspan((frames - fade - window) * channels, window * channels);
        EXPECT_LT(test::ToDb(test::Peak(before)), -60.0f) << clip.name << " is cut while still sounding";
    }
}

// The hits a player hears most: each has a body and an edge above its thump, so a small speaker still carries it.
TEST(RenderedSounds, TheCoreImpactsCarryBodyAndEdgeAboveTheirThump) {
    const char* const core[] = {"sfx_hit_body", "sfx_hit_enemy_ground", "sfx_weapon_hit_ground",
                                "sfx_axe",      "sfx_explosion",        "sfx_headshot"};
    std::vector<std::string> names(std::begin(core), std::end(core));
    for (int i = 1; i <= 8; ++i) names.push_back("sfx_body_blood_" + std::to_string(i));
    for (const std::string& name : names) {
        const auto it = std::find_if(Effects().begin(), Effects().end(), [&](const Clip& c) { return c.name == name; });
        ASSERT_NE(it, Effects().end()) << name;
        SCOPED_TRACE(name);
        EXPECT_LT(BandShare(it->buffer, 0.0f, 150.0f), 0.6f) << "all thump";
        EXPECT_GT(BandShare(it->buffer, 200.0f, 800.0f), 0.1f) << "no body";
        EXPECT_GT(BandShare(it->buffer, 1000.0f, 4000.0f), 0.03f) << "no edge";
    }
}

// The eight blood hits are takes of one sound, not eight sounds: none is an outlier in weight, colour or level, so
// the random pick never throws a thud among squelches.
TEST(RenderedSounds, TheEightBloodHitsAreOneFamily) {
    std::vector<const Clip*> takes;
    for (int i = 1; i <= 8; ++i) {
        const std::string name = "sfx_body_blood_" + std::to_string(i);
        const auto it = std::find_if(Effects().begin(), Effects().end(), [&](const Clip& c) { return c.name == name; });
        ASSERT_NE(it, Effects().end()) << name;
        takes.push_back(&*it);
    }
    for (const Clip* a : takes) {
        for (const Clip* b : takes) {
            if (a >= b) continue;
            SCOPED_TRACE(a->name + " and " + b->name);
            EXPECT_NEAR(BandShare(a->buffer, 0.0f, 150.0f), BandShare(b->buffer, 0.0f, 150.0f), 0.15f);
            EXPECT_NEAR(BandShare(a->buffer, 200.0f, 2000.0f), BandShare(b->buffer, 200.0f, 2000.0f), 0.25f);
            EXPECT_NEAR(a->loudness.highPassedLufs, b->loudness.highPassedLufs, 3.0f);
        }
    }
}

TEST(RenderedSounds, ThreeMusicLoopsOfAtLeastNinetySecondsAboveTheBass) {
    const std::vector<std::string> names = MusicNames();
    ASSERT_GE(names.size(), 3u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::optional<AudioBuffer> music = LoadWav(SoundsDir() / (name + ".wav"));
        ASSERT_TRUE(music);
        EXPECT_EQ(music->channels, 2);
        EXPECT_GE(music->Frames(), 90 * kSampleRate);
        // Melody and harmony, not a wall of bass: most of the energy sits where every speaker plays it.
        EXPECT_LT(BandShare(*music, 0.0f, 150.0f), 0.5f);
        const Loudness loudness = MeasureLoudness(*music, Loudness::Measure::integrated);
        EXPECT_NEAR(loudness.BalanceLufs(), CategoryTargetLufs(Category::music), 1.0f);
    }
}

}  // namespace
}  // namespace synth
