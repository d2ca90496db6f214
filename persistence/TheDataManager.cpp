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
// Set-aside copies of the save file: "PlayerData.xml.unreadable-N" (could not be read) and
// "PlayerData.xml.reset-N" (put away by the first-start rule). Numbered, never overwritten, newest five kept.
constexpr const char* kUnreadableTag = ".unreadable";
constexpr const char* kResetTag = ".reset";
constexpr int kCopiesKept = 5;
// A full record's file is under 10 kB; one of this size is not a save file.
constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

constexpr std::array<EnumEntry<TheDataManager::MODE>, 2> kMode{{
    {TheDataManager::MODE::Release, "Release"},
    {TheDataManager::MODE::Debug, "Debug"},
}};
constexpr std::array<EnumEntry<TheDataManager::languageName>, 2> kLanguage{{
    {TheDataManager::languageName::cn, "cn"},
    {TheDataManager::languageName::en, "en"},
}};

// True when something lies at the path, even a link that leads nowhere or an entry that cannot be examined: the
// save file is then never taken for missing and written over.
bool SaveFileMayExist(const std::string& path) {
    std::string ignored;
    return engine::ExaminePath(path, ignored) != engine::PathState::Missing;
}

// The stored interface language; a value that names no language keeps the scene's default.
TheDataManager::languageName StoredLanguage(TheDataManager::languageName sceneDefault) {
    const int stored = engine::Preferences::GetInt(PreferenceKeys::language, static_cast<int>(sceneDefault));
    const auto language = static_cast<TheDataManager::languageName>(stored);
    if (!ToName(language).empty()) return language;
    engine::Log("SERIALZER: STORED LANGUAGE " + std::to_string(stored) + " IS NONE; USING " +
                std::string(ToName(sceneDefault)));
    return sceneDefault;
}

// "firsttime" says the game has started here before, or was damaged: a text, a value that did not read, or a
// preference file that could not be read. Only a clean 0 (or no key in a readable file) is a fresh start.
enum class FirstStart { No, Yes, PreferencesDamaged };

FirstStart ReadFirstStart() {
    if (engine::Preferences::GetInt(PreferenceKeys::firsttime, 0) != 0) return FirstStart::No;
    const bool damaged = engine::Preferences::recoveredFromUnreadableFile() ||
                         engine::Preferences::heldUnreadableValue(PreferenceKeys::firsttime) ||
                         (engine::Preferences::HasKey(PreferenceKeys::firsttime) &&
                          !engine::Preferences::HasInt(PreferenceKeys::firsttime));
    return damaged ? FirstStart::PreferencesDamaged : FirstStart::Yes;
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
        currentName = StoredLanguage(currentName);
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
    // Another running copy owns the folder: read what is there, change nothing.
    const bool mayWrite = engine::Application::mayWriteDataPath();
    if (mayWrite) engine::RemoveLeftoverTemporaryFiles(PATH_OF_PLAYER_DATA_XML);
    const FirstStart firstStart = mayWrite ? ReadFirstStart() : FirstStart::No;
    if (firstStart != FirstStart::No) {
        engine::Preferences::SetInt(PreferenceKeys::firsttime, 1);
        engine::Preferences::Save();
    }
    if (firstStart == FirstStart::PreferencesDamaged) {
        // Settings lost to a damaged preference file are not a fresh installation: the progress stays.
        engine::Log("SERIALZER: PREFERENCES WERE UNREADABLE; THE SAVE FILE IS KEPT");
    } else if (firstStart == FirstStart::Yes) {
        PutOldSaveFileAway();
    }
    engine::Log(PATH_OF_PLAYER_DATA_XML);
    THE_DATA_PLAYER = ThePlayerData{};
    if (SaveFileMayExist(PATH_OF_PLAYER_DATA_XML)) {
        if (std::optional<ThePlayerData> loaded = DeserialzerPlayerData()) THE_DATA_PLAYER = std::move(*loaded);
    } else {
        SaveDataPlayer();
    }
}

void TheDataManager::PutOldSaveFileAway() {
    // A fresh installation, or one whose preferences were cleared, never inherits an old save file; it is put
    // away rather than deleted, so a player whose preferences went missing can still bring it back.
    unreadableSaveFile_ = false;
    if (!SaveFileMayExist(PATH_OF_PLAYER_DATA_XML)) return;
    std::string error;
    const auto aside = engine::NumberedCopies(PATH_OF_PLAYER_DATA_XML, kResetTag, kCopiesKept).MoveAside(error);
    if (aside) {
        engine::Log("SERIALZER: FIRST START; THE OLD SAVE FILE IS KEPT AS " + aside->string());
    } else {
        engine::Log("SERIALZER: FIRST START; THE OLD SAVE FILE COULD NOT BE PUT AWAY AND IS KEPT: " + error);
    }
}

std::optional<ThePlayerData> TheDataManager::DeserialzerPlayerData() {
    if (PATH_OF_PLAYER_DATA_XML.empty() || !SaveFileMayExist(PATH_OF_PLAYER_DATA_XML)) {
        engine::Log("SERIALZER: NO FILE EXITS");
        return std::nullopt;
    }
    const auto fail = [&](const std::string& reason) -> std::optional<ThePlayerData> {
        engine::Log("SERIALZER: LOAD FAILED: " + PATH_OF_PLAYER_DATA_XML + ": " + reason);
        unreadableSaveFile_ = true;
        return std::nullopt;
    };
    std::string error;
    const std::optional<std::string> text = engine::ReadWholeFile(PATH_OF_PLAYER_DATA_XML, kMaxSaveFileBytes, error);
    if (!text) return fail("cannot read the file: " + error);
    std::vector<std::string> notes;
    std::optional<ThePlayerData> record = SaveFileCodec::Decode(*text, error, notes);
    if (!record) return fail(error);
    for (const std::string& note : notes) engine::Log("SERIALZER: CORRECTED: " + note);
    unreadableSaveFile_ = false;
    engine::Log("SERIALZER: GET PLAYER DATA DONE!");
    return record;
}

bool TheDataManager::KeepUnreadableFileAside() {
    if (!unreadableSaveFile_) return true;
    if (!SaveFileMayExist(PATH_OF_PLAYER_DATA_XML)) {
        unreadableSaveFile_ = false;
        return true;
    }
    std::string error;
    const auto aside = engine::NumberedCopies(PATH_OF_PLAYER_DATA_XML, kUnreadableTag, kCopiesKept).MoveAside(error);
    if (!aside) {
        engine::Log("SERIALZER: SAVE FAILED: cannot keep the unreadable save file aside: " + error);
        return false;
    }
    engine::Log("SERIALZER: UNREADABLE SAVE FILE KEPT AS " + aside->string());
    unreadableSaveFile_ = false;
    return true;
}

bool TheDataManager::SaveDataPlayer() {
    if (PATH_OF_PLAYER_DATA_XML.empty()) return false;
    if (!engine::Application::mayWriteDataPath()) return false;  // the claim has said why, once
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
