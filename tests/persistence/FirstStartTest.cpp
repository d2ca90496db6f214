// The first-start rule and the files around the save: a damaged preference file never costs the save, a real
// first start puts the old save away instead of deleting it, set-aside copies are numbered, leftovers of a killed
// save are tidied, and a second copy of the game on the same folder changes nothing.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "persistence/PlayerDataXml.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheEncryptionManager.hpp"
#include "tests/foundation/GameFixture.hpp"
#include "tests/support/FileSizeLimit.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string, so comparing it with non-empty content still fails the test.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Both steps return optionals that are dereferenced unchecked, so the record must be one that
// Write accepts: each enumeration value in it needs a name.
std::string EncryptedDocument(const ThePlayerData& record) {
    std::string error;
    return *TheEncryptionManager::EncryptData(*PlayerDataXml::Write(record, error));
}

// Takes the XML as it stands instead of going through Write, so a test can store documents that no
// record would produce, such as one with an unknown hat name.
std::string EncryptedXml(const std::string& xml) { return *TheEncryptionManager::EncryptData(xml); }

// Differs from a new record, so a test can tell a save that was loaded from one that was replaced
// by defaults.
ThePlayerData RichRecord() {
    ThePlayerData record;
    record.iCoin = 5555;
    record.iCampaint_CurrentLevel = 23;
    return record;
}

// Each test gets its own world and folder. Tests that loop over cases build a further GameWorld
// per case, so files left by one case cannot influence the next.
class FirstStart : public ::testing::Test {
  protected:
    fs::path Prefs() const { return world.folder.path() / "prefs.json"; }
    fs::path InFolder(const std::string& name) const { return world.folder.path() / name; }
    // Starts the preference store over on whatever the folder now holds, as a new process would.
    void ReopenPreferences() {
        engine::Preferences::Close();
        engine::Preferences::Open(Prefs());
    }
    testing::GameWorld world;
};

TEST_F(FirstStart, ADamagedPreferenceFileNeverCostsTheSave) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*make)(const fs::path& prefs);
    };
    // The cases fall into three groups: text that does not parse, a path that is no readable file,
    // and a firsttime of the wrong type or range. 4294967296 is 2^32, whose low 32 bits are all
    // zero, so plain narrowing would turn it into 0, and a firsttime of 0 counts as a first start
    // that puts the save away.
    const Case cases[] = {
        {"torn", [](const fs::path& p) { std::ofstream(p) << "{\"firsttime\": 1, \"lang"; }},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "elsewhere.json", p); }},
        {"a link loop", [](const fs::path& p) { fs::create_symlink(p, p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"firsttime as text", [](const fs::path& p) { std::ofstream(p) << R"({"firsttime": "1"})"; }},
        {"firsttime past 32 bits", [](const fs::path& p) { std::ofstream(p) << R"({"firsttime": 4294967296})"; }},
        {"firsttime below 32 bits", [](const fs::path& p) { std::ofstream(p) << R"({"firsttime": -4294967296})"; }},
        {"firsttime as a float", [](const fs::path& p) { std::ofstream(p) << R"({"firsttime": 1.0})"; }},
        {"firsttime as a bool", [](const fs::path& p) { std::ofstream(p) << R"({"firsttime": true})"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::GameWorld run;
        const std::string saved = EncryptedDocument(RichRecord());
        std::ofstream(run.SaveFile()) << saved;
        // The damage is done after the world has made its folder and before Open reads it; the
        // manager added afterwards then starts from what Open found.
        c.make(run.folder.path() / "prefs.json");
        engine::Preferences::Close();
        engine::Preferences::Open(run.folder.path() / "prefs.json");

        TheDataManager& data = run.AddDataManager();
        EXPECT_EQ(data.THE_DATA_PLAYER, RichRecord());
        EXPECT_EQ(ReadFile(run.SaveFile()), saved);
        EXPECT_TRUE(run.log.Contains("SERIALZER: PREFERENCES WERE UNREADABLE; THE SAVE FILE IS KEPT"));
        // A missing reset copy shows that the start did not take the first-start path, even for a
        // moment.
        EXPECT_FALSE(fs::exists(run.folder.path() / "PlayerData.xml.reset-1"));
    }
}

// Recovery must not be used up by one start. As long as no good preference file has reached the
// disk, every further start has to recognise the damage again and leave the save alone.
TEST_F(FirstStart, TheProtectionHoldsUntilTheNewPreferenceFileIsWritten) {
    const std::string saved = EncryptedDocument(RichRecord());
    std::ofstream(world.SaveFile()) << saved;
    std::ofstream(Prefs()) << "{\"firsttime\": 1, \"Mus";
    // Start after start, the new preference file cannot be written (a full disk).
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        ReopenPreferences();
        engine::GameObject* object = nullptr;
        {
            // The limit object lives only in this block, so the start runs under it while the
            // teardown and the final comparison do not.
            testsupport::FileSizeLimit full(8);
            TheDataManager& data = world.AddDataManager();
            // The object's address is kept outside the block because the reference to the manager
            // ends with it, and Destroy needs the object later.
            object = &data.gameObject();
            EXPECT_EQ(data.THE_DATA_PLAYER, RichRecord());
        }
        TheDataManager::Instance = nullptr;  // the next start is a new process
        engine::Destroy(object);
        // One frame is stepped between Destroy and the comparison, so anything the teardown writes
        // would show up in the file.
        world.runtime.StepFrames(1);
        EXPECT_EQ(ReadFile(world.SaveFile()), saved);
    }
    // Once the disk has room again the preference file is replaced and later starts are ordinary ones.
    ReopenPreferences();
    TheDataManager& data = world.AddDataManager();
    EXPECT_EQ(data.THE_DATA_PLAYER, RichRecord());
    // Reopening reads the file from disk again. The two checks below therefore test what the
    // previous start really wrote, not values still held in memory.
    ReopenPreferences();
    EXPECT_FALSE(engine::Preferences::recoveredFromUnreadableFile());
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::firsttime), 1);
}

// Each case makes two first starts in the same folder. The second finds reset-1 already taken and
// must choose reset-2 instead of overwriting it.
TEST_F(FirstStart, AFreshStartPutsEachOldSaveAwayUnderItsOwnNumber) {
    struct Case {
        const char* what;
        const char* prefs;  // nullptr: no preference file at all
    };
    const Case cases[] = {
        {"no preference file", nullptr}, {"an empty one", "{}"}, {"firsttime 0", R"({"firsttime": 0})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::GameWorld run;
        std::vector<std::string> olds;
        for (int start = 1; start <= 2; ++start) {
            ThePlayerData old = RichRecord();
            // The coins are 1000 and then 2000, so the two old saves differ and a copy under the
            // wrong number is noticed.
            old.iCoin = 1000 * start;
            olds.push_back(EncryptedDocument(old));
            std::ofstream(run.SaveFile(), std::ios::trunc) << olds.back();
            // Whatever preference file the previous round left is removed, since a stored
            // firsttime would turn the second round into an ordinary start.
            fs::remove(run.folder.path() / "prefs.json");
            if (c.prefs) std::ofstream(run.folder.path() / "prefs.json") << c.prefs;
            engine::Preferences::Close();
            engine::Preferences::Open(run.folder.path() / "prefs.json");
            // The manager of the first round still exists in this world; clearing Instance lets
            // the second one start as it would in a new process.
            TheDataManager::Instance = nullptr;
            TheDataManager& data = run.AddDataManager("start" + std::to_string(start));
            EXPECT_EQ(data.THE_DATA_PLAYER, ThePlayerData{});
        }
        // The copies are checked only after both starts, which also proves that the second start
        // left reset-1 unchanged. Number 1 belongs to olds[0] and number 2 to olds[1].
        for (int start = 1; start <= 2; ++start) {
            const fs::path aside = run.folder.path() / ("PlayerData.xml.reset-" + std::to_string(start));
            EXPECT_EQ(ReadFile(aside), olds[start - 1]);
            EXPECT_TRUE(run.log.Contains("SERIALZER: FIRST START; THE OLD SAVE FILE IS KEPT AS " + aside.string()));
        }
    }
}

// Numbering has to skip any name that is taken, even by a folder. With unreadable-1 blocked, the
// first damaged save goes to unreadable-2 and the second to unreadable-3.
TEST_F(FirstStart, EveryUnreadableSaveGetsItsOwnCopyWhateverIsInTheWay) {
    // Marks the start as an ordinary one; otherwise the damaged file would be put away as an old
    // save before anyone tried to read it.
    engine::Preferences::SetInt(PreferenceKeys::firsttime, 1);
    fs::create_directory(InFolder("PlayerData.xml.unreadable"));  // in the way of the old fixed name
    fs::create_directory(InFolder("PlayerData.xml.unreadable-1"));
    for (int damaged = 1; damaged <= 2; ++damaged) {
        SCOPED_TRACE(damaged);
        const std::string content = "damaged save " + std::to_string(damaged);
        std::ofstream(world.SaveFile(), std::ios::trunc) << content;
        TheDataManager::Instance = nullptr;
        TheDataManager& data = world.AddDataManager("start" + std::to_string(damaged));
        data.THE_DATA_PLAYER.iCoin = 300 + damaged;
        // The new save replaces the damaged file, so from here on its content can only be found in
        // the numbered copy.
        ASSERT_TRUE(data.SaveDataPlayer());
        EXPECT_EQ(ReadFile(InFolder("PlayerData.xml.unreadable-" + std::to_string(damaged + 1))), content);
    }
    EXPECT_TRUE(fs::is_directory(InFolder("PlayerData.xml.unreadable")));
}

TEST_F(FirstStart, LeftoversOfAKilledSaveAreRemovedAtTheNextStart) {
    engine::Preferences::SetInt(PreferenceKeys::firsttime, 1);
    // The mark is written to disk because ReopenPreferences below reads the file again. The
    // leftovers are created after this save, so it cannot be what removes them.
    ASSERT_TRUE(engine::Preferences::Save());
    // Covers a bare .tmp name as well as names with a suffix, for both the save file and the
    // preference file.
    const char* leftovers[] = {"PlayerData.xml.tmp", "PlayerData.xml.tmp-k1ll3d", "prefs.json.tmp-Zz9Yy8"};
    for (const char* name : leftovers) std::ofstream(InFolder(name)) << "half a file";
    ReopenPreferences();
    world.AddDataManager();
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(InFolder(name))) << name;
}

// The copy that fails to get the lock may read the save but must not write, rename or tidy
// anything, because the temporary file it sees may belong to a save in progress.
TEST_F(FirstStart, ASecondCopyOnTheSameFolderSaysSoAndChangesNothing) {
    const std::string saved = EncryptedDocument(RichRecord());
    std::ofstream(world.SaveFile()) << saved;  // and no preference file: it would look like a first start
    std::ofstream(InFolder("PlayerData.xml.tmp-k1ll3d")) << "the other copy's save in progress";
    const int other = ::open(InFolder("spearstand.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    // A flock lock belongs to the open file description, so this second descriptor blocks the game
    // even within one process. LOCK_NB makes the call fail at once instead of waiting.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    EXPECT_FALSE(engine::Application::ClaimDataPath());
    ReopenPreferences();
    TheDataManager& data = world.AddDataManager();
    EXPECT_EQ(data.THE_DATA_PLAYER, RichRecord());
    data.THE_DATA_PLAYER.iCoin = 1;
    EXPECT_FALSE(data.SaveDataPlayer());
    EXPECT_FALSE(engine::Preferences::Save());

    EXPECT_EQ(ReadFile(world.SaveFile()), saved);
    EXPECT_FALSE(fs::exists(Prefs()));
    EXPECT_FALSE(fs::exists(InFolder("PlayerData.xml.reset-1")));
    EXPECT_TRUE(fs::exists(InFolder("PlayerData.xml.tmp-k1ll3d")));
    // Claiming, starting and the refused saves could each report the other copy; adding the bool
    // results counts the matching lines, and exactly one is expected.
    int said = 0;
    for (const auto& line : world.log.lines()) said += line.find("another copy of the game") != std::string::npos;
    EXPECT_EQ(said, 1);
    ::close(other);
    TheDataManager::Instance = nullptr;  // its save at teardown would be refused anyway
}

TEST_F(FirstStart, AStoredLanguageThatNamesNoneKeepsTheDefault) {
    // The last value is INT32_MIN, written as a subtraction because 2147483648 does not fit an int
    // literal.
    for (const int stored : {2, -1, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        testing::GameWorld run;
        engine::Preferences::SetInt(PreferenceKeys::language, stored);
        engine::GameObject& object = engine::GameObject::Create("TheDataManager");
        // The object stays inactive while the component is added, so currentName can be set before
        // activation makes the manager read the stored language.
        object.SetActive(false);
        TheDataManager& data = object.AddComponent<TheDataManager>();
        data.currentName = TheDataManager::languageName::cn;
        object.SetActive(true);
        EXPECT_EQ(data.currentName, TheDataManager::languageName::cn);
        EXPECT_TRUE(run.log.Contains("SERIALZER: STORED LANGUAGE " + std::to_string(stored) + " IS NONE; USING cn"));
    }
}

// Two kinds of correction meet in one document: the coin count -40 is raised to 0, while the hat
// entry with an unknown name is dropped. The level and the entry after the dropped one must still
// load.
TEST_F(FirstStart, CorrectedValuesAreLoggedAndTheRestOfTheRecordLoads) {
    engine::Preferences::SetInt(PreferenceKeys::firsttime, 1);
    std::ofstream(world.SaveFile()) << EncryptedXml(
        "<ThePlayerData><iCampaint_CurrentLevel>23</iCampaint_CurrentLevel><iCoin>-40</iCoin>"
        "<LIST_HAT_ACTIVED><HatActived><_hat>crown</_hat><IsActived>true</IsActived></HatActived>"
        "<HatActived><_hat>hat_2</_hat><IsActived>true</IsActived></HatActived></LIST_HAT_ACTIVED></ThePlayerData>");
    TheDataManager& data = world.AddDataManager();
    EXPECT_EQ(data.THE_DATA_PLAYER.iCampaint_CurrentLevel, 23);
    EXPECT_EQ(data.THE_DATA_PLAYER.iCoin, 0);
    EXPECT_TRUE(data.THE_DATA_PLAYER.IsItemActived(TheEnumManager::HAT::hat_2));
    EXPECT_TRUE(world.log.Contains("SERIALZER: CORRECTED: iCoin: -40 makes no sense; read as 0"));
    EXPECT_TRUE(
        world.log.Contains("SERIALZER: CORRECTED: LIST_HAT_ACTIVED: _hat: unknown value \"crown\"; entry dropped"));
    // Corrections do not count as a failed load; the usual success line still appears.
    EXPECT_TRUE(world.log.Contains("SERIALZER: GET PLAYER DATA DONE!"));
}

}  // namespace
}  // namespace game
