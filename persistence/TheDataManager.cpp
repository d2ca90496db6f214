#include "persistence/TheDataManager.hpp"

#include <array>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SingleInstance.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/FileUtil.hpp"
#include "engine/system/Preferences.hpp"
#include "foundation/AssetLookup.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/SaveFileCodec.hpp"

namespace game {

namespace {

constexpr const char* kSaveFileName = "/PlayerData.xml";
constexpr const char* kUnreadableSuffix = ".unreadable";

constexpr std::array<EnumEntry<TheDataManager::MODE>, 2> kMode{{
    {TheDataManager::MODE::Release, "Release"},
    {TheDataManager::MODE::Debug, "Debug"},
}};
constexpr std::array<EnumEntry<TheDataManager::languageName>, 2> kLanguage{{
    {TheDataManager::languageName::cn, "cn"},
    {TheDataManager::languageName::en, "en"},
}};

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

template <>
std::span<const EnumEntry<TheDataManager::MODE>> EnumTable() {
    return kMode;
}
template <>
std::span<const EnumEntry<TheDataManager::languageName>> EnumTable() {
    return kLanguage;
}

void TheDataManager::Awake() {
    if (engine::SingleInstance::Claim(Instance, *this)) {
        CurrentProgress::Instance = this;
        engine::Preferences::EnsureOpen();
        currentName = static_cast<languageName>(
            engine::Preferences::GetInt(PreferenceKeys::language, static_cast<int>(currentName)));
        Init();
    }
    ShowLogo();
}

void TheDataManager::OnDestroy() {
    if (Instance != this) return;
    SaveDataPlayer();
    engine::SingleInstance::Release(Instance, *this);
    engine::SingleInstance::Release<CurrentProgress>(CurrentProgress::Instance, *this);
}

void TheDataManager::ShowLogo() const {
    engine::GameObject* logo = engine::GameObject::Find("Logo");
    if (!logo || !Instance) return;
    AssetLookup::AssignSprite(*logo, Instance->currentName == languageName::en ? logoEn : logoCn);
}

void TheDataManager::Init() {
    THE_DATA_PLAYER = ThePlayerData{};
    PATH_OF_PLAYER_DATA_XML = engine::Application::dataPath().string() + kSaveFileName;
    LoadDataPlayer();
}

void TheDataManager::LoadDataPlayer() {
    engine::Preferences::EnsureOpen();
    if (engine::Preferences::GetInt(PreferenceKeys::firsttime, 0) == 0) {
        engine::Preferences::SetInt(PreferenceKeys::firsttime, 1);
        engine::Preferences::Save();
        if (engine::Preferences::recoveredFromUnreadableFile()) {
            // Settings lost to a damaged preference file are not a fresh installation: the progress stays.
            engine::Log("SERIALZER: PREFERENCES WERE UNREADABLE; THE SAVE FILE IS KEPT");
        } else {
            // A fresh installation, or one whose preferences were cleared, never inherits an old save file.
            std::error_code ignored;
            std::filesystem::remove(PATH_OF_PLAYER_DATA_XML, ignored);
            unreadableSaveFile_ = false;
        }
    }
    engine::Log(PATH_OF_PLAYER_DATA_XML);
    THE_DATA_PLAYER = ThePlayerData{};
    if (FileExists(PATH_OF_PLAYER_DATA_XML)) {
        if (std::optional<ThePlayerData> loaded = DeserialzerPlayerData()) THE_DATA_PLAYER = std::move(*loaded);
    } else {
        SaveDataPlayer();
    }
}

std::optional<ThePlayerData> TheDataManager::DeserialzerPlayerData() {
    if (PATH_OF_PLAYER_DATA_XML.empty() || !FileExists(PATH_OF_PLAYER_DATA_XML)) {
        engine::Log("SERIALZER: NO FILE EXITS");
        return std::nullopt;
    }
    const auto fail = [&](const std::string& reason) -> std::optional<ThePlayerData> {
        engine::Log("SERIALZER: LOAD FAILED: " + PATH_OF_PLAYER_DATA_XML + ": " + reason);
        unreadableSaveFile_ = true;
        return std::nullopt;
    };
    const std::optional<std::string> text = engine::ReadWholeFile(PATH_OF_PLAYER_DATA_XML);
    if (!text) return fail("cannot read the file");
    std::string error;
    std::optional<ThePlayerData> record = SaveFileCodec::Decode(*text, error);
    if (!record) return fail(error);
    unreadableSaveFile_ = false;
    engine::Log("SERIALZER: GET PLAYER DATA DONE!");
    return record;
}

bool TheDataManager::KeepUnreadableFileAside() {
    if (!unreadableSaveFile_) return true;
    const std::string aside = PATH_OF_PLAYER_DATA_XML + kUnreadableSuffix;
    std::error_code error;
    std::filesystem::rename(PATH_OF_PLAYER_DATA_XML, aside, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        engine::Log("SERIALZER: SAVE FAILED: cannot keep the unreadable save file aside: " + error.message());
        return false;
    }
    if (!error) engine::Log("SERIALZER: UNREADABLE SAVE FILE KEPT AS " + aside);
    unreadableSaveFile_ = false;
    return true;
}

bool TheDataManager::SaveDataPlayer() {
    if (PATH_OF_PLAYER_DATA_XML.empty()) return false;
    std::string error;
    const std::optional<std::string> text = SaveFileCodec::Encode(THE_DATA_PLAYER, error);
    if (!text) {
        engine::Log("SERIALZER: SAVE FAILED: " + error);
        return false;
    }
    if (!KeepUnreadableFileAside()) return false;
    if (!engine::WriteFileAtomically(PATH_OF_PLAYER_DATA_XML, *text, error)) {
        engine::Log("SERIALZER: SAVE FAILED: " + PATH_OF_PLAYER_DATA_XML + ": " + error);
        return false;
    }
    engine::Log("SERIALZER: SAVE DONE!!!!");
    return true;
}

void TheDataManager::ResetGame() {
    engine::Preferences::DeleteAll();
    std::error_code ignored;
    if (!PATH_OF_PLAYER_DATA_XML.empty()) std::filesystem::remove(PATH_OF_PLAYER_DATA_XML, ignored);
    unreadableSaveFile_ = false;
    Init();
    if (sceneLoader) {
        sceneLoader("Menu");
    } else if (engine::SceneManager::IsRegistered("Menu")) {
        engine::SceneManager::LoadScene("Menu");
    }
}

void TheDataManager::SetupLanguage(const std::string& type) {
    if (!onLanguageChanged.empty()) onLanguageChanged.Post(type);
}

}  // namespace game
