/*
 * Checks that AudioClip turns asset files into clips: WAV files under "Sounds/" are decoded to
 * 16-bit samples, Ogg Vorbis files under "Music/" are opened as streams, and a bad name or file
 * gives a null clip. The fixture tests write tiny files into a scratch folder, while the two plain
 * tests load the built assets and compare them with their JSON recipes or rendered WAVs. Loading
 * goes through process-wide state, the Resources cache and the assets path, so each test resets
 * Resources, registers the loader and sets the path before its first load.
 */
#include "engine/audio/AudioClip.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset and gives the fallback.
fs::path FromEnvOr(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? fs::path(value) : fs::path(fallback);
}

// Little-endian PCM WAV with the given sample bytes.
void WriteWav(const fs::path& file, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
    // Writes the lowest bytes of v, least significant first, whatever the byte order of the
    // machine. A rate of 8000 (0x1F40) in four bytes comes out as 40 1F 00 00.
    auto put = [](std::ofstream& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    // Binary mode keeps sample bytes that happen to equal a newline from being translated on
    // platforms that do so.
    std::ofstream out(file, std::ios::binary);
    const auto size = static_cast<std::uint32_t>(data.size());
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the fmt chunk, 8
    // of the data chunk's header, then the samples. That makes 36 + size.
    put(out, 36 + size, 4);
    out.write("WAVEfmt ", 8);
    // The fmt chunk has 16 bytes of fields, and format 1 means plain PCM.
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame. For 8-bit stereo at 8000 Hz that is 8000 * 2 * 8 / 8
    // = 16000 and 2.
    put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(out, static_cast<std::uint32_t>(bits), 2);
    out.write("data", 4);
    put(out, size, 4);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Resources with only the sound loader, reading from a scratch assets folder.
class AudioClipFixture : public testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first, so nothing an earlier test loaded can answer for the names used
        // here.
        Resources::Reset();
        AudioClip::RegisterResourceLoader();
        fs::create_directories(dir_ / "sounds");
        Application::assetsPath(dir_);
    }
    void TearDown() override {
        Resources::Reset();
        // The assets path is process-wide and still points at the scratch folder, so it goes back
        // to the real assets before that folder is deleted.
        Application::assetsPath(FromEnvOr("SPEARSTAND_ASSETS_DIR", SPEARSTAND_ASSETS_DIR_DEFAULT));
        fs::remove_all(dir_);
    }
    // The fixture's own address is part of the folder name, which keeps fixtures alive at the same
    // time in one process apart.
    fs::path dir_ =
        fs::temp_directory_path() / ("audioclip_test_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
};

TEST_F(AudioClipFixture, ReadsPcmOfOtherLayoutsAsSixteenBit) {
    // 8-bit unsigned, 8 kHz stereo: 0.1 s, full scale up on the left, down on the right.
    std::vector<std::uint8_t> data;
    // 800 frames of two bytes each: at 8000 Hz they last 0.1 s.
    for (int i = 0; i < 800; ++i) {
        data.push_back(255);
        data.push_back(0);
    }
    WriteWav(dir_ / "sounds" / "eight_bit.wav", 2, 8000, 8, data);
    const auto clip = Resources::Load<AudioClip>("Sounds/eight_bit");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "eight_bit");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    // Samples are interleaved, so index 0 is left and index 1 right. Unsigned 8-bit audio rests at
    // 128: scaled by 256, 255 becomes 127 * 256 = 32512 and 0 becomes -32768. The bounds leave
    // some room for a different scaling.
    EXPECT_GT(clip->samples()[0], 32000);
    EXPECT_LT(clip->samples()[1], -32000);
}

TEST_F(AudioClipFixture, MissingBrokenOrOutsideAssetsGiveAnEmptyClip) {
    { std::ofstream(dir_ / "sounds" / "broken.wav") << "not a wave file"; }
    // A valid WAV one level above the sounds folder, where "Sounds/../outside" would lead. As its
    // content is fine, only the name can be the reason for an empty result.
    WriteWav(dir_ / "outside.wav", 1, 8000, 8, std::vector<std::uint8_t>(80, 128));
    LogCapture log;
    for (const char* path : {"Sounds/sfx_missing", "Sounds/broken", "Sounds/../outside", "Sounds/", "Bgs/sfx_coin"}) {
        EXPECT_FALSE(Resources::Load<AudioClip>(path)) << path;
    }
    EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("sfx_missing.wav")));
    EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("broken.wav")));
}

TEST(AudioClip, SynthesizedAssetsHaveTheirRecipeLength) {
    const fs::path content = FromEnvOr("SPEARSTAND_CONTENT_DIR", SPEARSTAND_CONTENT_DIR_DEFAULT);
    Resources::Reset();
    AudioClip::RegisterResourceLoader();
    Application::assetsPath(FromEnvOr("SPEARSTAND_ASSETS_DIR", SPEARSTAND_ASSETS_DIR_DEFAULT));
    for (const char* name : {"sfx_coin", "ui_click_next", "sfx_explosion", "sfx_headshot"}) {
        SCOPED_TRACE(name);
        std::ifstream recipeFile(content / "sounds" / (std::string(name) + ".json"));
        // Parsing an unopened or empty stream throws, so a missing recipe fails the test here.
        const nlohmann::json recipe = nlohmann::json::parse(recipeFile);
        const auto clip = Resources::Load<AudioClip>(std::string("Sounds/") + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), recipe.at("channels").get<int>());
        // The recipe gives seconds while a clip holds whole frames, so one frame at 44100 Hz is
        // allowed for rounding.
        EXPECT_NEAR(clip->length(), recipe.at("length").get<float>(), 1.0f / 44100.0f);
        // Loaded once, then served from the cache.
        EXPECT_EQ(Resources::Load<AudioClip>(std::string("Sounds/") + name), clip);
    }
    Resources::Reset();
}

TEST_F(AudioClipFixture, MusicThatIsMissingOrNotOggVorbisGivesAnEmptyClip) {
    { std::ofstream(dir_ / "sounds" / "text.ogg") << "not an ogg stream"; }
    // A WAV under the music's name is refused too: streams are Ogg Vorbis only.
    WriteWav(dir_ / "sounds" / "wave.ogg", 1, 8000, 8, std::vector<std::uint8_t>(80, 128));
    // The same sound under its proper extension lies right beside it; asking for "Music/wave" must
    // not fall back to it.
    WriteWav(dir_ / "sounds" / "wave.wav", 1, 8000, 8, std::vector<std::uint8_t>(80, 128));
    const struct {
        const char* path;
        const char* logged;
    } cases[] = {
        {"Music/music_missing", "music_missing.ogg: no such file"},
        {"Music/text", "text.ogg: not Ogg Vorbis"},
        {"Music/wave", "wave.ogg: not Ogg Vorbis"},
        {"Music/../outside", "refused the asset name"},
        {"Music/", "refused the asset name"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message from an earlier row can't satisfy a later
        // one.
        LogCapture log;
        EXPECT_FALSE(Resources::Load<AudioClip>(c.path)) << c.path;
        EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr(c.logged))) << c.path;
    }
}

// Every background track as the build ships it: streamed from its .ogg, as long as the rendered WAV to the sample.
TEST(AudioClip, MusicIsStreamedAtTheRenderedLength) {
    const fs::path content = FromEnvOr("SPEARSTAND_CONTENT_DIR", SPEARSTAND_CONTENT_DIR_DEFAULT);
    const fs::path assets = FromEnvOr("SPEARSTAND_ASSETS_DIR", SPEARSTAND_ASSETS_DIR_DEFAULT);
    Resources::Reset();
    AudioClip::RegisterResourceLoader();
    Application::assetsPath(assets);
    int tracks = 0;
    for (const auto& entry : fs::directory_iterator(content / "music")) {
        const std::string name = entry.path().stem().string();
        // rfind with position 0 matches only at the start, so this keeps the .json files whose
        // names begin with "music_".
        if (entry.path().extension() != ".json" || name.rfind("music_", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++tracks;
        const auto stream = Resources::Load<AudioClip>("Music/" + name);
        // Read straight from the file, past Resources, as the reference for the stream of the same
        // name. The frame counts below must agree exactly, with no tolerance.
        const auto rendered = AudioClip::LoadWav(assets / "sounds" / (name + ".wav"), name);
        ASSERT_TRUE(stream);
        ASSERT_TRUE(rendered);
        EXPECT_TRUE(stream->streamed());
        EXPECT_TRUE(stream->samples().empty()) << "nothing decoded up front";
        EXPECT_EQ(stream->streamFile(), assets / "sounds" / (name + ".ogg"));
        EXPECT_EQ(stream->name(), name);
        EXPECT_EQ(stream->frames(), rendered->frames());
        EXPECT_EQ(stream->channels(), rendered->channels());
        EXPECT_EQ(stream->frequency(), rendered->frequency());
        EXPECT_FALSE(rendered->streamed());
    }
    // Without this count, a folder with no matching scores would pass with nothing compared.
    EXPECT_GE(tracks, 1) << "no music scores found in " << content;
    Resources::Reset();
}

}  // namespace
}  // namespace engine
