// A save must never leave a damaged or empty file: a process that saves in a tight loop is killed at random
// moments, and after every kill the save file still decrypts and parses. And a start must never lose the save:
// first starts with a damaged preference file are killed at random moments, and the progress is always still
// there, as the save file or as a copy put aside.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Runs in the forked child: one start of the game on `folder`, as Boot and the first scene do it, then saves the
// record over and over until killed.
[[noreturn]] void StartAndPlay(const std::filesystem::path& folder) {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    TheDataManager::Instance = nullptr;
    engine::Preferences::Close();
    engine::Application::dataPath(folder);
    engine::Preferences::Open(folder / "prefs.json");
    TheDataManager& data = engine::GameObject::Create("TheDataManager").AddComponent<TheDataManager>();
    for (;;) {
        data.THE_DATA_PLAYER.iCoin += 1;
        if (!data.SaveDataPlayer()) ::_exit(3);
    }
}

// The highest coin count among the save file and every copy beside it that reads.
int MostCoinsInTheFolder(const std::filesystem::path& folder) {
    int most = -1;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("PlayerData.xml", 0) != 0) continue;
        std::string error;
        if (const auto record = LoadSaveFile(entry.path(), error)) most = std::max(most, record->iCoin);
    }
    return most;
}

TEST(CrashSafety, FirstStartsWithADamagedPreferenceFileNeverLoseTheSave) {
    testing::TempFolder folder;
    ThePlayerData progress;
    progress.iCoin = 5555;
    progress.iCampaint_CurrentLevel = 31;
    std::string error;
    std::ofstream(folder.path() / "PlayerData.xml")
        << *TheEncryptionManager::EncryptData(*PlayerDataXml::Write(progress, error));

    std::mt19937 random(20261224);
    // Most of a start's work lies in its first few milliseconds; later kills land among the saves that follow.
    std::uniform_int_distribution<int> lifeMicroseconds(0, 6000);
    std::ofstream(folder.path() / "prefs.json") << "{}";  // damaged below, before the first start
    constexpr int kKills = 150;
    int killed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // A start that got its preference file written finds it damaged again; one whose predecessor was killed
        // finds the folder just as that one left it.
        if (std::filesystem::exists(folder.path() / "prefs.json")) {
            std::ofstream(folder.path() / "prefs.json", std::ios::trunc) << "{\"firsttime\": 1, \"Mus";
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) StartAndPlay(folder.path());
        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status)) << "the start stopped on its own, status " << WEXITSTATUS(status);
        if (WIFSIGNALED(status)) ++killed;
        ASSERT_GE(MostCoinsInTheFolder(folder.path()), 5555) << "after kill " << kill;
    }
    EXPECT_EQ(killed, kKills);
}

}  // namespace
}  // namespace game
