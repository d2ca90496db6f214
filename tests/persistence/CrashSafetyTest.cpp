// A save must never leave a damaged or empty file: a process that saves in a tight loop is killed at random
// moments, and after every kill the save file still decrypts and parses.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "persistence/PlayerDataXml.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheEncryptionManager.hpp"
#include "tests/foundation/GameFixture.hpp"

namespace game {
namespace {

std::optional<ThePlayerData> LoadSaveFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto xml = TheEncryptionManager::DecryptData(text.str(), error);
    return xml ? PlayerDataXml::Read(*xml, error) : std::nullopt;
}

// Runs in the forked child until it is killed: loads the save file, then saves a changed record over and over.
[[noreturn]] void SaveForever(const std::filesystem::path& folder) {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    TheDataManager::Instance = nullptr;  // the parent's manager, copied by fork, is not this process's
    engine::Application::dataPath(folder);
    engine::Preferences::Open(folder / "prefs.json");
    TheDataManager& data = engine::GameObject::Create("TheDataManager").AddComponent<TheDataManager>();
    for (;;) {
        data.THE_DATA_PLAYER.iCoin += 1;
        data.THE_DATA_PLAYER.SetItemActive(static_cast<TheEnumManager::HAT>(1 + data.THE_DATA_PLAYER.iCoin % 8), true);
        if (!data.SaveDataPlayer()) {
            for (const auto& line : quiet.lines()) std::fprintf(stderr, "%s\n", line.c_str());
            ::_exit(3);
        }
        quiet.Clear();
    }
}

TEST(CrashSafety, TheSaveFileSurvivesKillsAtAnyMoment) {
    testing::GameWorld world;
    world.AddDataManager();  // writes the first save file and marks the installation as started
    ASSERT_TRUE(engine::Preferences::Save());

    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> lifeMicroseconds(0, 25000);
    int lastCoins = 200;
    int progressed = 0;
    constexpr int kKills = 120;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(world.folder.path());
        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped on its own, status " << status;

        std::string error;
        const auto record = LoadSaveFile(world.SaveFile(), error);
        ASSERT_TRUE(record) << "after kill " << kill << ": " << error;
        // Each run starts from the last complete save, so progress is never lost to a torn file.
        ASSERT_GE(record->iCoin, lastCoins) << "after kill " << kill;
        if (record->iCoin > lastCoins) ++progressed;
        lastCoins = record->iCoin;
    }
    // The loop did save between kills (most runs get at least one save done).
    EXPECT_GT(progressed, kKills / 4);
}

}  // namespace
}  // namespace game
