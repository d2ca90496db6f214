#pragma once
// A headless game world for tests: a runtime, a private data folder (save file and preferences), a log capture
// and a clean process (event bus, Instance pointers, random stream, content: testsupport::ProcessState). The data
// folder outlives the runtime, so the data manager's save on teardown lands in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Preferences.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "persistence/TheDataManager.hpp"
#include "tests/support/ProcessState.hpp"

namespace game::testing {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "spearstand-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// The catalogue of the content folder, loaded once per test binary.
inline std::shared_ptr<const Catalogue> ContentCatalogue() {
    static const std::shared_ptr<const Catalogue> catalogue = [] {
        const auto result = CatalogueLoader::LoadFile(engine::Application::contentPath() / "catalogue.json");
        for (const auto& error : result.errors) ADD_FAILURE() << error.ToString();
        return result.catalogue;
    }();
    return catalogue;
}

class GameWorld {
  public:
    GameWorld() {
        engine::Application::isHeadless(true);
        engine::Application::dataPath(folder.path());
        engine::Preferences::Open(folder.path() / "prefs.json");
    }
    ~GameWorld() { engine::Preferences::Close(); }

    std::filesystem::path SaveFile() const { return folder.path() / "PlayerData.xml"; }

    /// A data manager on its own object, awake at once.
    TheDataManager& AddDataManager(const std::string& objectName = "TheDataManager") {
        return engine::GameObject::Create(objectName).AddComponent<TheDataManager>();
    }
    TheWeaponManager& AddWeaponManager(std::shared_ptr<const Catalogue> catalogue = ContentCatalogue()) {
        return engine::GameObject::Create("TheWeaponManager").AddComponent<TheWeaponManager>(std::move(catalogue));
    }
    ThePlayerData& Record() { return TheDataManager::Instance->THE_DATA_PLAYER; }

    // Declaration order is destruction order in reverse: the runtime goes first, then the process is reset, then
    // the log and the folder go.
    TempFolder folder;
    engine::LogCapture log;
    testsupport::CleanProcess clean;
    engine::Runtime runtime;
};

}  // namespace game::testing
