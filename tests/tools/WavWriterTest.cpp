/*
 * Writes short clips with WriteWav and reads them back through SDL, so the format is judged by an
 * independent reader. The fixture gives each test its own temporary folder and removes it
 * afterwards. The second test covers the failure path, where the error must name the file.
 */
#include "tools/synth/WavWriter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/synth/Recipe.hpp"

namespace synth {
namespace {

class WavWriterFixture : public testing::Test {
  protected:
    // The seed and the fixture's address keep the folders of different runs apart.
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("synth_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    void TearDown() override { std::filesystem::remove_all(dir_); }
};

TEST_F(WavWriterFixture, WritesPcmThatAWavReaderAccepts) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        AudioBuffer buffer{channels, {}};
        // Cycles through seven values from -1 to 1: index 0 gives -1, index 3 gives 0 and index 6
        // gives 1.
        for (int i = 0; i < 100 * channels; ++i) buffer.samples.push_back(static_cast<float>(i % 7 - 3) / 3.0f);
        buffer.samples[1] = 1.5f;  // out of range: clamped
        // The folder does not exist yet, so WriteWav has to create it.
        const std::filesystem::path file = dir_ / "nested" / ("clip" + std::to_string(channels) + ".wav");
        std::string error;
        ASSERT_TRUE(WriteWav(file, buffer, error)) << error;

        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(file.c_str(), &spec, &data, &bytes), nullptr) << SDL_GetError();
        EXPECT_EQ(spec.freq, kSampleRate);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_EQ(spec.channels, channels);
        ASSERT_EQ(bytes, buffer.samples.size() * 2);
        std::vector<Sint16> pcm(bytes / 2);
        std::memcpy(pcm.data(), data, bytes);
        SDL_FreeWAV(data);
        // Full scale is 32767 both ways, so -1 does not become -32768.
        EXPECT_EQ(pcm[0], -32767);
        EXPECT_EQ(pcm[1], 32767);
        EXPECT_EQ(pcm[3], 0);
        EXPECT_EQ(pcm[6], 32767);
    }
}

TEST_F(WavWriterFixture, UnwritablePathIsAnErrorNamingTheFile) {
    std::filesystem::create_directories(dir_);
    // A regular file stands where a folder is needed, so the path below it cannot be created.
    const std::filesystem::path blocker = dir_ / "file";
    { std::ofstream(blocker) << "x"; }
    std::string error;
    EXPECT_FALSE(WriteWav(blocker / "clip.wav", AudioBuffer{1, {0.0f}}, error));
    EXPECT_NE(error.find((blocker / "clip.wav").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace synth
