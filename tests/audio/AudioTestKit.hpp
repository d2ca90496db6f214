#pragma once
// A scratch data folder with its preferences, the sound loader on the rendered assets, a clean event bus and a
// runtime that can be replaced to play a restart of the game.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioManagersPrefab.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/system/Resources.hpp"
#include "foundation/TheEventManager.hpp"
#include "tests/support/ProcessState.hpp"

namespace game::audiotest {

// Counts posts of one event.
struct EventCounter {
    int posts = 0;
    void Count() { ++posts; }
};

class AudioFixture : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "spearstand-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        engine::Application::isHeadless(true);
        engine::Application::dataPath(folder_);
        engine::Preferences::Open(PrefsFile());
        testsupport::ProcessState::Reset();
        TheEventManager::OnSoundOnOff.Subscribe({&soundPosts_, &EventCounter::Count});
        TheEventManager::OnMusicOnOff.Subscribe({&musicPosts_, &EventCounter::Count});
        runtime_.emplace();
    }
    void TearDown() override {
        runtime_.reset();
        testsupport::ProcessState::Reset();
        engine::Preferences::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path PrefsFile() const { return folder_ / "prefs.json"; }
    /// Quits and starts again: the runtime goes, the preferences are read back from their file.
    void Restart() {
        runtime_.reset();
        engine::Preferences::Close();
        engine::Preferences::Open(PrefsFile());
        runtime_.emplace();
    }
    /// The preference as stored in the file, not as held in memory.
    std::optional<std::string> StoredString(std::string_view key) {
        engine::Preferences::Close();
        engine::Preferences::Open(PrefsFile());
        if (!engine::Preferences::HasKey(key)) return std::nullopt;
        return engine::Preferences::GetString(key);
    }
    void BuildManagers() { AudioManagersPrefab::Build(nullptr); }
    engine::SilentAudioBackend& Backend() { return *engine::AudioSystem::Of(*runtime_).silent(); }
    const std::vector<engine::SilentAudioBackend::Record>& Played() { return Backend().played(); }
    void Frames(int n) { runtime_->StepFrames(n); }

    std::filesystem::path folder_;
    engine::LogCapture log_;
    EventCounter soundPosts_;
    EventCounter musicPosts_;
    std::optional<engine::Runtime> runtime_;
};

}  // namespace game::audiotest
