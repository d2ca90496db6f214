/*
 * Drives TheDataManager through its start, load, save, reset and removal inside a throwaway game
 * world, then checks the record in memory, the log lines, the preferences and the decrypted save
 * file. Adding the manager to an active object already loads or creates the save, so a test that
 * needs an earlier save file or preference writes it before that call. The small helpers turn a
 * record into an encrypted file and back, which lets the checks compare XML content instead of
 * cipher text. The manager's instance, scene loader and language event are static, as are the
 * preferences, so they are state shared beyond a single manager object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Scene.hpp"
#include "foundation/AssetLookup.hpp"
#include "persistence/PlayerDataXml.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheEncryptionManager.hpp"
#include "tests/foundation/GameFixture.hpp"
#include "tests/persistence/XmlHelpers.hpp"

namespace game {
namespace {

using E = TheEnumManager;
namespace fs = std::filesystem;

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file, so a missing file shows up as a failed comparison and not as
// an error here.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The save file's XML document; empty when it does not decrypt.
std::string DecryptedSave(const fs::path& file) {
    // The reason for a failure is dropped: a save that does not decrypt becomes empty text, and
    // the comparison in the calling test then fails.
    std::string error;
    return TheEncryptionManager::DecryptData(ReadFile(file), error).value_or("");
}

// Writes the record as XML first and encrypts that text, the reverse of DecryptedSave. Both
// results are dereferenced unchecked, so the record passed in must be one that can be written.
std::string EncryptedDocument(const ThePlayerData& record) {
    std::string error;
    return *TheEncryptionManager::EncryptData(*PlayerDataXml::Write(record, error));
}

// GoogleTest builds a new fixture for every test, so each one begins with its own world.
class DataManager : public ::testing::Test {
  protected:
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a manager can read it.
    void WriteSave(const std::string& text) { std::ofstream(world.SaveFile(), std::ios::binary) << text; }
    // Must run before the manager is added. Without the flag the manager treats the start as a
    // first run and moves an existing save file aside instead of loading it.
    void NotFirstRun() { engine::Preferences::SetInt(PreferenceKeys::firsttime, 1); }
    testing::GameWorld world;
};

TEST_F(DataManager, AFreshDataFolderGetsANewRecordsSaveFile) {
    TheDataManager& data = world.AddDataManager();
    EXPECT_EQ(TheDataManager::Instance, &data);
    EXPECT_EQ(data.PATH_OF_PLAYER_DATA_XML, world.folder.path().string() + "/PlayerData.xml");
    EXPECT_TRUE(world.log.Contains(data.PATH_OF_PLAYER_DATA_XML));
    // Exactly one save: the new record is written once during the manager's start, before any
    // frame has run.
    EXPECT_EQ(world.log.Count("SERIALZER: SAVE DONE!!!!"), 1);
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::firsttime), 1);
    EXPECT_EQ(data.THE_DATA_PLAYER, ThePlayerData{});
    // No item lists, an empty support list before the catalogue starts, iCurrentDay -1.
    EXPECT_EQ(testing::RootElements(DecryptedSave(world.SaveFile())), testing::NewRecordElements());
}

TEST_F(DataManager, AfterTheCatalogueStartsEverySupportHasItsDefaultCount) {
    world.AddDataManager();
    const TheWeaponManager& weapons = world.AddWeaponManager();
    // The support list is still empty after the data manager's own start; this frame lets the
    // catalogue start and the defaults reach the save file.
    world.runtime.StepFrames(1);
    std::string expected;
    // Builds the expected text from the catalogue in its own order, so the order of the saved list
    // is checked too.
    for (const auto& support : weapons.LIST_SUPPORT()) {
        expected += "Support(_support=" + std::string(ToName(support._supportData->eSupport)) +
                    ", iValue=" + std::to_string(support._supportData->iDefaultValue) + ")";
    }
    testing::Elements elements = testing::NewRecordElements();
    // Replaces the text of one element only, so the comparison also proves that the rest of the
    // new record was left as it was.
    for (auto& [name, text] : elements) {
        if (name == "LIST_SUPPORT") text = expected;
    }
    EXPECT_EQ(testing::RootElements(DecryptedSave(world.SaveFile())), elements);
    // Pins the catalogue itself. Had it been empty, the expected text would be empty too and the
    // comparison above could pass without showing anything.
    EXPECT_EQ(expected,
              "Support(_support=supper_arrow, iValue=2)Support(_support=freeze, iValue=2)"
              "Support(_support=more_hp, iValue=2)Support(_support=shield, iValue=2)");
}

TEST_F(DataManager, TheFirstRunPutsAnOldSaveFileAwayInsteadOfInheritingIt) {
    ThePlayerData old;
    // Any amount other than a new record's 200 would do; it makes an inherited save visible in the
    // coin check below.
    old.iCoin = 5555;
    const std::string oldFile = EncryptedDocument(old);
    WriteSave(oldFile);
    TheDataManager& data = world.AddDataManager();
    const fs::path aside = world.folder.path() / "PlayerData.xml.reset-1";
    // The old file is compared byte for byte with what was written, so it has to be moved or
    // copied as it is, not decrypted and written again.
    EXPECT_EQ(ReadFile(aside), oldFile);
    EXPECT_TRUE(world.log.Contains("SERIALZER: FIRST START; THE OLD SAVE FILE IS KEPT AS " + aside.string()));
    EXPECT_EQ(data.THE_DATA_PLAYER.iCoin, 200);
    EXPECT_EQ(testing::RootElements(DecryptedSave(world.SaveFile())), testing::NewRecordElements());
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::firsttime), 1);
    // The flag was flushed at once: the preference file on disk says so.
    engine::Preferences::Close();
    engine::Preferences::Open(world.folder.path() / "prefs.json");
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::firsttime), 1);
}

TEST_F(DataManager, ADamagedPreferenceFileDoesNotCostTheSaveFile) {
    ThePlayerData saved;
    saved.iCoin = 5555;
    WriteSave(EncryptedDocument(saved));
    NotFirstRun();
    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::Close();
    // The text breaks off inside the second key, so it is not valid JSON and the flag in it cannot
    // be read. A missing flag alone would look like a first run and put the 5555 coins aside; the
    // manager has to tell the two situations apart.
    std::ofstream(world.folder.path() / "prefs.json", std::ios::trunc) << "{\"firsttime\": 1, \"lang";  // torn
    engine::Preferences::Open(world.folder.path() / "prefs.json");
    TheDataManager& data = world.AddDataManager();
    EXPECT_EQ(data.THE_DATA_PLAYER.iCoin, 5555);
    EXPECT_TRUE(world.log.Contains("SERIALZER: PREFERENCES WERE UNREADABLE; THE SAVE FILE IS KEPT"));
    // The flag is set again after the damage, so the next start counts as a later run.
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::firsttime), 1);
}

TEST_F(DataManager, LaterRunsLoadTheSaveFile) {
    ThePlayerData saved;
    saved.iCoin = 5555;
    saved.SetItemActive(E::ARMOR::armor_2, true);
    saved.CURRENT_ARMOR = E::ARMOR::armor_2;
    WriteSave(EncryptedDocument(saved));
    NotFirstRun();
    TheDataManager& data = world.AddDataManager();
    EXPECT_EQ(data.THE_DATA_PLAYER, saved);
    EXPECT_TRUE(world.log.Contains("SERIALZER: GET PLAYER DATA DONE!"));
    EXPECT_EQ(world.log.Count("SERIALZER: SAVE DONE!!!!"), 0);  // loading does not write
}

TEST_F(DataManager, SaveAndLoadRoundTrip) {
    TheDataManager& data = world.AddDataManager();
    data.THE_DATA_PLAYER.eGAME_MODE = E::GAME_MODE::nightmare;
    data.THE_DATA_PLAYER.CURRENT_LEVEL(17);
    data.THE_DATA_PLAYER.HIGH_SCORE(4200);
    data.THE_DATA_PLAYER.SetItemActive(E::WEAPON::weapon_9, true);
    data.THE_DATA_PLAYER.SetItemActive(E::SHIELD::shield_4, true);
    data.THE_DATA_PLAYER.SetSupport(E::SUPPORT::more_hp, 9);
    data.THE_DATA_PLAYER.IsReadyToGetCheckIn(2025, 6, 1);
    ASSERT_TRUE(data.SaveDataPlayer());
    const ThePlayerData saved = data.THE_DATA_PLAYER;
    // Clears the record in memory, so the values compared below can only have come from the file.
    data.THE_DATA_PLAYER = ThePlayerData{};
    const auto loaded = data.DeserialzerPlayerData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, saved);
}

TEST_F(DataManager, DeserializingWithoutAFileGivesNothing) {
    TheDataManager& data = world.AddDataManager();
    // Adding the manager has already written a new save file, so it must be removed to reach the
    // case without one.
    fs::remove(world.SaveFile());
    EXPECT_FALSE(data.DeserialzerPlayerData());
    EXPECT_TRUE(world.log.Contains("SERIALZER: NO FILE EXITS"));
}

TEST_F(DataManager, AnUnreadableSaveFileIsKeptAsideByTheNextSave) {
    struct Case {
        const char* what;
        std::string content;
    };
    ThePlayerData rich;
    rich.iCoin = 777777;
    const std::string richFile = EncryptedDocument(rich);
    std::string error;
    // The cases fail at different stages: decoding, decryption, XML parsing, reading a value, and
    // size. The last is 3 << 20 = 3145728 letters, a multiple of four from the Base64 alphabet, so
    // it is well-formed Base64 and still decodes to 2359296 bytes, above a megabyte.
    const Case cases[] = {
        {"not Base64", "this is not base64 at all"},
        {"wrong key", *TheEncryptionManager::EncryptData(*PlayerDataXml::Write(rich, error), "someone else's key!")},
        {"not XML", *TheEncryptionManager::EncryptData("<ThePlayerData><iCoin>")},
        {"a value that does not parse",
         *TheEncryptionManager::EncryptData("<ThePlayerData><iCoin>x</iCoin></ThePlayerData>")},
        {"cut short", richFile.substr(0, richFile.size() / 2)},
        {"empty", ""},
        {"over a megabyte", std::string(3 << 20, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate world for each case keeps the files and log lines of one case out of the
        // next.
        testing::GameWorld run;
        std::ofstream(run.SaveFile(), std::ios::binary) << c.content;
        // Occupies the plain name, which forces the manager to pick the next free one, ending in
        // "-1", when it puts the file aside.
        std::ofstream(run.SaveFile().string() + ".unreadable") << "an older unreadable file";
        // Marks a later run; on a first run the file would be put aside under a "reset" name
        // without any attempt to load it.
        engine::Preferences::SetInt(PreferenceKeys::firsttime, 1);

        TheDataManager& data = run.AddDataManager();
        EXPECT_EQ(data.THE_DATA_PLAYER, ThePlayerData{});  // in memory: a new record
        bool logged = false;
        // Compares only the start of the line, since rfind with position 0 can match nowhere else;
        // the text after the prefix may differ from case to case.
        for (const auto& line : run.log.lines()) logged = logged || line.rfind("SERIALZER: LOAD FAILED: ", 0) == 0;
        EXPECT_TRUE(logged);
        EXPECT_EQ(ReadFile(run.SaveFile()), c.content);  // loading leaves the file alone

        data.THE_DATA_PLAYER.iCoin = 250;
        ASSERT_TRUE(data.SaveDataPlayer());
        const std::string aside = run.SaveFile().string() + ".unreadable-1";
        EXPECT_EQ(ReadFile(aside), c.content);  // kept beside the older one, which stays as it was
        EXPECT_EQ(ReadFile(run.SaveFile().string() + ".unreadable"), "an older unreadable file");
        EXPECT_TRUE(run.log.Contains("SERIALZER: UNREADABLE SAVE FILE KEPT AS " + aside));
        EXPECT_NE(DecryptedSave(run.SaveFile()).find("<iCoin>250</iCoin>"), std::string::npos);

        // Only the first save moves it; later saves leave the kept file alone.
        data.THE_DATA_PLAYER.iCoin = 260;
        // The file on disk is now the manager's own readable save, so there is nothing left to put
        // aside: the log count stays at 1 and no second copy is expected.
        ASSERT_TRUE(data.SaveDataPlayer());
        EXPECT_EQ(ReadFile(aside), c.content);
        EXPECT_EQ(run.log.Count("SERIALZER: UNREADABLE SAVE FILE KEPT AS " + aside), 1);
    }
}

TEST_F(DataManager, TheKeyIsNeverLogged) {
    TheDataManager& data = world.AddDataManager();
    // Unreadable content sends the load down its failure path and makes the following save put the
    // file aside, so the messages of both paths are searched for the key.
    WriteSave("garbage");
    data.DeserialzerPlayerData();
    data.SaveDataPlayer();
    // Searching for the first 16 characters catches a shortened key in the log as well as the
    // whole one.
    const std::string key16 = TheEncryptionManager::KEY_FOR_ENCRYPTION.substr(0, 16);
    for (const auto& line : world.log.lines()) {
        EXPECT_EQ(line.find(key16), std::string::npos) << line;
    }
}

TEST_F(DataManager, NothingIsWrittenBeforeThePathIsSet) {
    engine::GameObject& object = engine::GameObject::Create("inactive");
    object.SetActive(false);  // Awake waits for the first activation
    TheDataManager& data = object.AddComponent<TheDataManager>();
    // The path is filled in by Awake, so it is still empty here, and saving has to report failure
    // instead of writing somewhere else.
    EXPECT_TRUE(data.PATH_OF_PLAYER_DATA_XML.empty());
    EXPECT_FALSE(data.SaveDataPlayer());
    EXPECT_FALSE(fs::exists(world.SaveFile()));
    EXPECT_EQ(world.log.Count("SERIALZER: SAVE DONE!!!!"), 0);
}

TEST_F(DataManager, AFailedSaveIsLoggedAndTheNextSaveWritesTheChange) {
    TheDataManager& data = world.AddDataManager();
    const std::string before = ReadFile(world.SaveFile());
    // A plain file where the save folder should be makes every write fail, whatever the permissions.
    const fs::path folder = world.folder.path() / "saves";
    std::ofstream(folder) << "not a folder";
    data.PATH_OF_PLAYER_DATA_XML = (folder / "PlayerData.xml").string();
    data.THE_DATA_PLAYER.iCoin = 31;
    // Drops the start-up messages, so that exactly one line can be expected from the failed save.
    world.log.Clear();
    EXPECT_FALSE(data.SaveDataPlayer());
    // An assertion that stops the test, because the next check reads the first line and would be
    // out of range on an empty log.
    ASSERT_EQ(world.log.lines().size(), 1u);
    EXPECT_EQ(world.log.lines()[0].rfind("SERIALZER: SAVE FAILED: " + data.PATH_OF_PLAYER_DATA_XML, 0), 0u)
        << world.log.lines()[0];
    // A failed save must not roll back the record; the change stays in memory for the next
    // attempt.
    EXPECT_EQ(data.THE_DATA_PLAYER.iCoin, 31);
    // The plain file has to go first, since a directory cannot be created under a name that is in
    // use.
    fs::remove(folder);
    fs::create_directory(folder);
    EXPECT_TRUE(data.SaveDataPlayer());
    EXPECT_NE(DecryptedSave(folder / "PlayerData.xml").find("<iCoin>31</iCoin>"), std::string::npos);
    // The path was redirected, so neither save may have touched the original file.
    EXPECT_EQ(ReadFile(world.SaveFile()), before);
}

TEST_F(DataManager, ASecondManagerRemovesItselfAndLeavesTheRecordAlone) {
    TheDataManager& first = world.AddDataManager();
    first.THE_DATA_PLAYER.iCoin = 42;
    EXPECT_TRUE(first.gameObject().dontDestroyOnLoad());
    TheDataManager& copy = world.AddDataManager("copy");
    // Taken while the copy still exists. After the frame the reference named copy dangles, and
    // only this handle can tell that the object is gone.
    engine::Ref<engine::GameObject> copyObject(&copy.gameObject());
    EXPECT_EQ(TheDataManager::Instance, &first);
    // The copy gives up before setting its path, so it has nowhere to write and cannot overwrite
    // the first manager's save.
    EXPECT_TRUE(copy.PATH_OF_PLAYER_DATA_XML.empty());
    world.runtime.StepFrames(1);
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(TheDataManager::Instance, &first);
    EXPECT_EQ(first.THE_DATA_PLAYER.iCoin, 42);
}

TEST_F(DataManager, TheRegisteredManagerSavesWhenItGoes) {
    TheDataManager& data = world.AddDataManager();
    data.THE_DATA_PLAYER.iCoin = 4321;
    engine::Destroy(&data.gameObject());
    // Destruction takes effect during the frame, and the save is made on the way out. From here on
    // the reference to the manager is dangling, so the result is read from the file.
    world.runtime.StepFrames(1);
    EXPECT_EQ(TheDataManager::Instance, nullptr);
    EXPECT_NE(DecryptedSave(world.SaveFile()).find("<iCoin>4321</iCoin>"), std::string::npos);
}

TEST_F(DataManager, TheStartLogoFollowsTheLanguage) {
    std::vector<std::pair<std::string, std::string>> shown;
    const auto record = [&](engine::GameObject& target, std::string_view sprite) {
        shown.emplace_back(target.name(), std::string(sprite));
        return true;
    };
    struct Case {
        int storedLanguage;  // -1: none stored
        TheDataManager::languageName sceneDefault;
        TheDataManager::languageName current;
        const char* logo;
    };
    // With nothing stored, the scene's default decides. A stored 0 means cn and 1 means en; those
    // two rows give the scene the opposite default, so they pass only if the stored value wins.
    const Case cases[] = {{-1, TheDataManager::languageName::en, TheDataManager::languageName::en, "logo_en"},
                          {-1, TheDataManager::languageName::cn, TheDataManager::languageName::cn, "logo_cn"},
                          {0, TheDataManager::languageName::en, TheDataManager::languageName::cn, "logo_cn"},
                          {1, TheDataManager::languageName::cn, TheDataManager::languageName::en, "logo_en"}};
    for (const Case& c : cases) {
        testing::GameWorld run;
        AssetLookup::SetSpriteAssigner(record);  // after the world's reset of the lookups
        shown.clear();
        if (c.storedLanguage >= 0) engine::Preferences::SetInt(PreferenceKeys::language, c.storedLanguage);
        engine::GameObject::Create("Logo");
        engine::GameObject& object = engine::GameObject::Create("TheDataManager");
        // Keeps Awake from running when the component is added, so the scene default can be set
        // first, as it would be for an object loaded from a scene.
        object.SetActive(false);
        TheDataManager& data = object.AddComponent<TheDataManager>();
        data.currentName = c.sceneDefault;
        object.SetActive(true);
        EXPECT_EQ(data.currentName, c.current);
        EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"Logo", c.logo}}));

        // A copy brought by a later scene still sets its scene's logo, in the registered manager's language.
        shown.clear();
        run.AddDataManager("copy");
        EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"Logo", c.logo}}));
        run.runtime.StepFrames(1);  // the copy removes its object at the end of the frame
    }
}

TEST_F(DataManager, WithoutALogoObjectNothingIsShown) {
    int shown = 0;
    // Counts the calls and returns true each time, so a single assignment would already leave the
    // counter above 0.
    AssetLookup::SetSpriteAssigner([&](engine::GameObject&, std::string_view) { return ++shown > 0; });
    world.AddDataManager();
    EXPECT_EQ(shown, 0);
    // The assigner refers to a local counter, so it is removed before that counter goes out of
    // scope.
    AssetLookup::SetSpriteAssigner(nullptr);
}

// Keeps what it hears in order, so the tests can check both which languages arrived and when the
// listening began and ended.
struct LanguageListener {
    void onLanguageChanged(const std::string& type) { heard.push_back(type); }
    std::vector<std::string> heard;
};

TEST_F(DataManager, SetupLanguageTellsEveryListener) {
    TheDataManager& data = world.AddDataManager();
    data.SetupLanguage("cn");  // nobody listens: nothing happens
    LanguageListener a, b;
    TheDataManager::onLanguageChanged.Subscribe({&a, &LanguageListener::onLanguageChanged});
    TheDataManager::onLanguageChanged.Subscribe({&b, &LanguageListener::onLanguageChanged});
    data.SetupLanguage("en");
    // The object and method together identify the subscription, so removing a's leaves b's in
    // place although both use the same method.
    TheDataManager::onLanguageChanged.Unsubscribe({&a, &LanguageListener::onLanguageChanged});
    data.SetupLanguage("cn");
    // The first "cn" was sent before anyone subscribed and appears in neither list; the last one
    // came after a had left, so only b has it.
    EXPECT_EQ(a.heard, (std::vector<std::string>{"en"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"en", "cn"}));
    EXPECT_EQ(ToName(TheDataManager::languageName::cn), "cn");
    EXPECT_EQ(ToName(TheDataManager::languageName::en), "en");
    EXPECT_EQ(ToInt(TheDataManager::MODE::Debug), 1);
}

TEST_F(DataManager, ResetGameStartsOverAndAsksForTheMenu) {
    TheDataManager& data = world.AddDataManager();
    data.THE_DATA_PLAYER.iCoin = 9000;
    data.SaveDataPlayer();
    engine::Preferences::SetInt(PreferenceKeys::Tutorials, 1);
    engine::Preferences::SetString(PreferenceKeys::Music, "off");
    std::vector<std::string> requested;
    // Replaces the scene change with a recorder. The loader is static and refers to a local list,
    // so it is cleared right after the call.
    TheDataManager::sceneLoader = [&](std::string_view scene) { requested.emplace_back(scene); };
    data.ResetGame();
    TheDataManager::sceneLoader = nullptr;
    EXPECT_EQ(requested, (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(data.THE_DATA_PLAYER, ThePlayerData{});
    EXPECT_FALSE(engine::Preferences::HasKey(PreferenceKeys::Tutorials));
    EXPECT_FALSE(engine::Preferences::HasKey(PreferenceKeys::Music));
    // The reset removes the other preferences but leaves this flag at 1; otherwise the next start
    // would count as a first run and put the new save aside.
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::firsttime), 1);
    EXPECT_EQ(testing::RootElements(DecryptedSave(world.SaveFile())), testing::NewRecordElements());
}

TEST_F(DataManager, ResetGameWithoutAPopupManagerLoadsTheMenuScene) {
    int built = 0;
    engine::SceneManager::Register("Menu", [&] { ++built; });
    TheDataManager& data = world.AddDataManager();
    data.ResetGame();
    // The scene is counted only after a frame has run, which gives the requested load time to take
    // place.
    world.runtime.StepFrames(1);
    EXPECT_EQ(built, 1);
}

// These spellings are the keys under which values are stored on a player's device. Changing one
// would leave existing values unreachable under the old name, and the setting would fall back to
// its default.
TEST(PreferenceKeys, SpellingsAndDefaults) {
    EXPECT_EQ(PreferenceKeys::language, "language");
    EXPECT_EQ(PreferenceKeys::firsttime, "firsttime");
    EXPECT_EQ(PreferenceKeys::Music, "Music");
    EXPECT_EQ(PreferenceKeys::Sound, "Sound");
    EXPECT_EQ(PreferenceKeys::Tutorials, "Tutorials");
    EXPECT_EQ(PreferenceKeys::Tutorials2, "Tutorials2");
    EXPECT_EQ(PreferenceKeys::showOffer, "showOffer");
    EXPECT_EQ(PreferenceKeys::showOfferDefault, -1);
    EXPECT_EQ(PreferenceKeys::offerTime, "offerTime");
    EXPECT_EQ(PreferenceKeys::showRateUs, "showRateUs");
    EXPECT_EQ(PreferenceKeys::showRateUsDefault, 1);
    EXPECT_EQ(PreferenceKeys::shieldAllNumber, "shieldAllNumber");
    // The number is appended directly, without separator or padding: 12 gives "weapon12" and 0
    // gives "hat0".
    EXPECT_EQ(PreferenceKeys::weapon(12), "weapon12");
    EXPECT_EQ(PreferenceKeys::hat(0), "hat0");
    EXPECT_EQ(PreferenceKeys::shield(3), "shield3");
    EXPECT_EQ(PreferenceKeys::armor(5), "armor5");
}

}  // namespace
}  // namespace game
