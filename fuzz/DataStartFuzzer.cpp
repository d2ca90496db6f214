// libFuzzer target for the data manager's start: the preference file, the save file and the files beside it
// (set-aside copies, leftovers of a killed save, links) come from the input, then the game starts on that folder
// and saves once. Whatever the folder holds, the bytes of the save file that was there must still be in some
// "PlayerData.xml..." file after the start (the start never deletes a save), and a save that succeeds must load
// back to the record in memory.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/FileUtil.hpp"
#include "engine/system/Preferences.hpp"
#include "fuzz/FuzzFolder.hpp"
#include "persistence/SaveFileCodec.hpp"
#include "persistence/TheDataManager.hpp"
#include "persistence/TheEncryptionManager.hpp"

namespace fs = std::filesystem;

namespace {

// What lies in the folder before the start, one bit each.
enum Setup : std::uint16_t {
    kPrefsFile = 1 << 0,
    kPrefsDanglingLink = 1 << 1,
    kSaveFile = 1 << 2,
    kSaveEncrypted = 1 << 3,  // the save bytes are an XML document to encrypt, so the reader sees them
    kSaveThroughLink = 1 << 4,
    kFolderInTheWay = 1 << 5,  // at the first set-aside names
    kLeftoverTemporary = 1 << 6,
    kOlderCopies = 1 << 7,
};

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

bool SomeSaveFileHolds(const fs::path& folder, const std::string& bytes) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind("PlayerData.xml", 0) != 0) continue;
        if (engine::ReadWholeFile(entry.path()) == bytes) return true;
    }
    return false;
}

void Populate(const fs::path& folder, std::uint16_t setup, const std::string& prefs, const std::string& save) {
    if (setup & kPrefsDanglingLink) {
        fs::create_symlink(folder / "gone" / "prefs.json", folder / "prefs.json");
    } else if (setup & kPrefsFile) {
        Write(folder / "prefs.json", prefs);
    }
    if (setup & kSaveFile) {
        if (setup & kSaveThroughLink) {
            fs::create_directory(folder / "real");
            Write(folder / "real" / "PlayerData.xml", save);
            fs::create_symlink("real/PlayerData.xml", folder / "PlayerData.xml");
        } else {
            Write(folder / "PlayerData.xml", save);
        }
    }
    if (setup & kFolderInTheWay) {
        for (const char* name : {"PlayerData.xml.unreadable", "PlayerData.xml.unreadable-1", "PlayerData.xml.reset-1",
                                 "prefs.json.unreadable-1"}) {
            fs::create_directory(folder / name);
        }
    }
    if (setup & kLeftoverTemporary) {
        Write(folder / "PlayerData.xml.tmp", "half");
        Write(folder / "PlayerData.xml.tmp-AbCdEf", "half");
        fs::create_symlink(folder / "victim", folder / "PlayerData.xml.tmp-link");
    }
    if (setup & kOlderCopies) {
        for (int i = 3; i <= 9; ++i)
            Write(folder / ("PlayerData.xml.reset-" + std::to_string(i)), "old " + std::to_string(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto setup = input.ConsumeIntegral<std::uint16_t>();
    const std::string prefs = input.ConsumeRandomLengthString(2048);
    std::string save = input.ConsumeRemainingBytesAsString();
    if (setup & kSaveEncrypted) save = *game::TheEncryptionManager::EncryptData(save);

    fuzzing::FuzzFolder folder;
    if (!folder.ok()) return 0;
    Populate(folder.path(), setup, prefs, save);
    const bool hadSave = (setup & kSaveFile) != 0;

    engine::LogCapture quiet;
    {
        engine::Runtime runtime;
        game::TheDataManager::Instance = nullptr;
        engine::Preferences::Close();
        engine::Application::dataPath(folder.path());
        engine::Preferences::Open(folder.path() / "prefs.json");
        game::TheDataManager& manager =
            engine::GameObject::Create("TheDataManager").AddComponent<game::TheDataManager>();
        if (hadSave && !SomeSaveFileHolds(folder.path(), save) && !SomeSaveFileHolds(folder.path() / "real", save)) {
            __builtin_trap();  // the start lost the save
        }
        if (setup & kLeftoverTemporary) {
            if (fs::exists(folder.path() / "victim")) __builtin_trap();  // a planted link was written through
        }
        manager.THE_DATA_PLAYER.iCoin = manager.THE_DATA_PLAYER.iCoin / 2 + 1;
        if (manager.SaveDataPlayer()) {
            std::string error;
            const auto text = engine::ReadWholeFile(manager.PATH_OF_PLAYER_DATA_XML);
            const auto back = text ? game::SaveFileCodec::Decode(*text, error) : std::nullopt;
            if (!back || !(*back == manager.THE_DATA_PLAYER)) __builtin_trap();
        }
        game::TheDataManager::Instance = nullptr;  // the runtime's teardown must not save into a removed folder
    }
    engine::Preferences::Close();
    return 0;
}
