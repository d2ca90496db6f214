#pragma once
// The persistence manager: owns the live player record, loads it from the encrypted save file when the game
// starts and writes it back whenever a change must survive. It also holds the interface language and tells the
// localised texts when it changes. One registered instance survives scene changes; a later copy removes its own
// object (but still shows the start logo of its scene).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "foundation/CurrentProgress.hpp"
#include "foundation/EnumNames.hpp"
#include "foundation/EventList.hpp"
#include "foundation/InfoGame.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

class TheDataManager : public engine::Behaviour, public CurrentProgress {
  public:
    using ThePlayerData = game::ThePlayerData;
    enum class MODE : std::int32_t { Release = 0, Debug = 1 };
    enum class languageName : std::int32_t { cn = 0, en = 1 };
    /// Listener of language changes; gets the new language's name, "cn" or "en".
    using OnLanguageChanged = Delegate<const std::string&>;

    /// The registered manager; nullptr when none is (or it has been destroyed).
    static inline TheDataManager* Instance = nullptr;
    static inline EventList<const std::string&> onLanguageChanged;
    /// How ResetGame asks for the menu scene; the popup manager installs its own loader (which ignores a request
    /// while another load runs). Without one the engine's scene manager is asked directly.
    static inline std::function<void(std::string_view sceneName)> sceneLoader;

    // Scene data, set by the scene builder before Awake. GAME_INFO and the logos come from the catalogue
    // (Catalogue::gameInfo, logoEn, logoCn).
    MODE eMode = MODE::Release;
    InfoGame GAME_INFO;
    std::string logoCn = "logo_cn";
    std::string logoEn = "logo_en";
    /// The current interface language; the value set with the scene is the default of a fresh installation.
    languageName currentName = languageName::en;

    /// The live record. Every load replaces it, so other code reaches it through Instance each time.
    ThePlayerData THE_DATA_PLAYER;
    /// Full path of the save file; empty until Init.
    std::string PATH_OF_PLAYER_DATA_XML;

    void Awake() override;
    /// Saves the record when the registered manager goes (application exit).
    void OnDestroy() override;

    /// The live record's, for the balance rules (the registered manager is their CurrentProgress).
    int CURRENT_LEVEL() const override { return THE_DATA_PLAYER.CURRENT_LEVEL(); }
    TheEnumManager::GAME_MODE CURRENT_MODE() const override { return THE_DATA_PLAYER.eGAME_MODE; }

    /// A new record, the save file's path in the data directory, then LoadDataPlayer.
    void Init();
    /// On the first run (preference "firsttime" 0 in a readable preference file) puts any old save file away as
    /// "PlayerData.xml.reset-N"; a "firsttime" that is damaged (not an int, unreadable, or the whole preference
    /// file unreadable) keeps the save file. Then reads the save file into a new record, or writes the new record
    /// when there is no file. An unreadable file leaves the new record in place. Leftover temporary files of a
    /// killed save are removed first. While another copy of the game holds the data directory nothing is changed.
    void LoadDataPlayer();
    /// The record in the save file; nothing when there is no file or it cannot be read, decrypted or parsed
    /// (logged). An unreadable file (also one over 1 MiB) is kept aside as "<save file>.unreadable-N" by the next
    /// save instead of being overwritten, so the progress in it can still be recovered. Values the reading rules
    /// correct are logged one line each.
    std::optional<ThePlayerData> DeserialzerPlayerData();
    /// Writes the record to the save file through a temporary file that is flushed and renamed over it, so the
    /// save file is never left damaged or empty. Nothing is written before Init. False (logged) on failure; the
    /// record in memory keeps its changes for the next save. Writes nothing while another copy of the game holds
    /// the data directory.
    bool SaveDataPlayer();
    /// Deletes every preference and the save file, starts a new record and asks for the menu scene.
    void ResetGame();
    /// Calls every language listener with `type` ("cn" or "en").
    void SetupLanguage(const std::string& type);

  private:
    void ShowLogo() const;
    bool KeepUnreadableFileAside();
    void PutOldSaveFileAway();

    // The save file on disk could not be read; the next save moves it aside first.
    bool unreadableSaveFile_ = false;
};

template <>
std::span<const EnumEntry<TheDataManager::MODE>> EnumTable();
template <>
std::span<const EnumEntry<TheDataManager::languageName>> EnumTable();

}  // namespace game
