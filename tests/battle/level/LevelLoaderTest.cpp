/*
 * Turns level JSON into either a LevelData or a list of errors that name the file and the field,
 * and checks both outcomes. Most tests take the valid BaseLevel, change one thing and send it
 * through ParseAs. The file name is input too, because the level's number, and with it the boss
 * rule, comes from there. These tests use a small fixed template table, while the later ones use
 * the catalogue of the content folder. The resource tests change the process-wide content path, so
 * their fixture saves it and puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "battle/level/LevelLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"
#include "tests/ContentFaults.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {
namespace {

using nlohmann::json;
using KIND = TheEnumManager::KIND_OF_CHARACTER;

// Maps each kind to the prefab names it may use, independent of the real catalogue. The player's
// kind is listed too, so a level that uses it as an enemy fails because of the kind and not
// because of an unknown template.
LevelLoader::Templates TestTemplates() {
    return {{KIND::enemy_archer, {"enemy_archer_1", "enemy_archer_2"}},
            {KIND::enemy_soldier, {"enemy_soldier"}},
            {KIND::enemy_magic, {"enemy_magic"}},
            {KIND::character, {"character_player"}}};
}

// A level 3 with one of every kind: a walking archer, a soldier, a mage.
json BaseLevel() {
    // The bad cases address these enemies by index: 0 is the archer, 1 the soldier, 2 the mage.
    // Only the archer has a move style and a path, which are errors on the other two. No enemy is
    // a boss, which suits any level number that is not a multiple of five.
    return json::parse(R"({
      "isDefaul": false,
      "iPlayerScore": 0,
      "LIST_ENEMY": [
        {"eKindOfCharacter": "enemy_archer", "objPrefab": "enemy_archer_2", "IsBoss": false,
         "eArcherMoveStyle": "square", "eMoveSpeed": "medium", "MOVE_PATH_GROUP": [[0, 0], [2, 0], [2, 1.5], [0, 1.5]]},
        {"eKindOfCharacter": "enemy_soldier", "objPrefab": "enemy_soldier", "IsBoss": false},
        {"eKindOfCharacter": "enemy_magic", "objPrefab": "enemy_magic", "IsBoss": false}
      ]
    })");
}

// The level is dumped to text first, so each test passes through the same text parsing as a file
// would. Pass another file name to test the rules that depend on the level number.
LevelLoader::Result ParseAs(const json& level, const std::string& file = "levels/Level_3.json") {
    return LevelLoader::Parse(level.dump(), file, TestTemplates());
}

// The whole field path must match: an error at "LIST_ENEMY[0].IsBoss" does not count as one at
// "LIST_ENEMY[0]".
bool HasError(const LevelLoader::Result& result, const std::string& field) {
    return std::any_of(result.errors.begin(), result.errors.end(),
                       [&](const ContentError& e) { return e.field == field; });
}

// Gives one line per error for failure messages, and an empty string when there are none.
std::string Describe(const LevelLoader::Result& result) {
    std::string text;
    for (const ContentError& e : result.errors) text += e.ToString() + "\n";
    return text;
}

TEST(LevelLoader, ReadsEveryFieldOfACampaignLevel) {
    const auto result = ParseAs(BaseLevel());
    // This has to be an ASSERT, because the level is dereferenced on the next line and is null
    // when parsing fails.
    ASSERT_TRUE(result.level) << Describe(result);
    const LevelData& level = *result.level;
    // The JSON holds no name; it is the file name without folder and extension, so
    // "levels/Level_3.json" gives "Level_3".
    EXPECT_EQ(level.name, "Level_3");
    EXPECT_FALSE(level.isDefaul);
    EXPECT_EQ(level.iPlayerScore, 0);
    ASSERT_EQ(level.LIST_ENEMY.size(), 3u);
    const LevelEnemy& archer = level.LIST_ENEMY[0];
    EXPECT_EQ(archer.eKindOfCharacter, KIND::enemy_archer);
    EXPECT_EQ(archer.objPrefab, "enemy_archer_2");
    EXPECT_EQ(archer.eArcherMoveStyle, ARCHER_MOVE_STYLE::square);
    EXPECT_EQ(archer.eMoveSpeed, TheEnumManager::SPEED::medium);
    ASSERT_EQ(archer.MOVE_PATH_GROUP.size(), 4u);
    EXPECT_FLOAT_EQ(archer.MOVE_PATH_GROUP[2].x, 2.0f);
    EXPECT_FLOAT_EQ(archer.MOVE_PATH_GROUP[2].y, 1.5f);
    EXPECT_EQ(level.LIST_ENEMY[1].eKindOfCharacter, KIND::enemy_soldier);
    EXPECT_EQ(level.LIST_ENEMY[2].eKindOfCharacter, KIND::enemy_magic);
    // A soldier's entry has no path key, which reads as an empty path and not as an error.
    EXPECT_TRUE(level.LIST_ENEMY[1].MOVE_PATH_GROUP.empty());
}

TEST(LevelLoader, AnArcherWithoutAPathIsAllowed) {
    json level = BaseLevel();
    // The style stays "square", so a walking archer may leave its path out altogether. A path that
    // is present but has a single point is rejected, as the case path_of_one_point shows.
    level["LIST_ENEMY"][0].erase("MOVE_PATH_GROUP");
    const auto result = ParseAs(level);
    ASSERT_TRUE(result.level) << Describe(result);
    EXPECT_TRUE(result.level->LIST_ENEMY[0].MOVE_PATH_GROUP.empty());
}

TEST(LevelLoader, TheLastEnemyOfEveryFifthLevelIsTheBoss) {
    json level = BaseLevel();
    // Index 2 is the last enemy, the only place where a boss may stand. Both 5 and 100 are
    // multiples of five, so the same content is valid under either name.
    level["LIST_ENEMY"][2]["IsBoss"] = true;
    EXPECT_TRUE(ParseAs(level, "Level_5.json").level);
    EXPECT_TRUE(ParseAs(level, "Level_100.json").level);
    // The same content as a level that is no boss level, and a boss level without its boss.
    EXPECT_TRUE(HasError(ParseAs(level, "Level_4.json"), "LIST_ENEMY[2].IsBoss"));
    // Both mistakes are reported at the last enemy's IsBoss: a boss in level 4, which must have
    // none, and no boss in level 10, which needs one.
    EXPECT_TRUE(HasError(ParseAs(BaseLevel(), "Level_10.json"), "LIST_ENEMY[2].IsBoss"));
}

TEST(LevelLoader, TheRandomLevelHasNoEnemiesOfItsOwn) {
    const json defaul = json::parse(R"({"isDefaul": true, "iPlayerScore": 0, "LIST_ENEMY": []})");
    const auto result = ParseAs(defaul, "levels/Level_Defaul.json");
    ASSERT_TRUE(result.level) << Describe(result);
    EXPECT_TRUE(result.level->isDefaul);
    EXPECT_EQ(result.level->name, "Level_Defaul");

    // The rule holds in both directions. Level_Defaul with enemies fails at LIST_ENEMY, and a
    // numbered level that sets isDefaul fails at isDefaul.
    json withEnemies = BaseLevel();
    withEnemies["isDefaul"] = true;
    const auto bad = ParseAs(withEnemies, "levels/Level_Defaul.json");
    EXPECT_TRUE(HasError(bad, "LIST_ENEMY")) << Describe(bad);
    EXPECT_TRUE(HasError(ParseAs(defaul, "levels/Level_3.json"), "isDefaul"));
}

// One way to break the base level. The text in what becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct BadCase {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;  // the field the error must name
};

class LevelLoaderBad : public testing::TestWithParam<BadCase> {};

// Each case spoils its own fresh copy, so cases cannot affect one another. Further errors beside
// the expected one are allowed, but every one must carry the file name exactly as it was passed
// in, folder included.
TEST_P(LevelLoaderBad, NamesTheFileAndTheField) {
    json level = BaseLevel();
    GetParam().spoil(level);
    const auto result = ParseAs(level, "levels/Level_3.json");
    EXPECT_FALSE(result.level);
    ASSERT_FALSE(result.errors.empty());
    for (const ContentError& e : result.errors) EXPECT_EQ(e.file, "levels/Level_3.json");
    EXPECT_TRUE(HasError(result, GetParam().field)) << Describe(result);
}

// A new rule of the loader gets its case here. The field path goes as deep as the fault: a
// waypoint with three numbers is reported at the point, MOVE_PATH_GROUP[1], but an x of 40 at the
// single coordinate, MOVE_PATH_GROUP[3][0]. A missing field and one of the wrong type share the
// same path.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLoaderBad,
    testing::Values(
        BadCase{"missing_isDefaul", [](json& l) { l.erase("isDefaul"); }, "isDefaul"},
        BadCase{"isDefaul_not_bool", [](json& l) { l["isDefaul"] = 0; }, "isDefaul"},
        BadCase{"negative_score", [](json& l) { l["iPlayerScore"] = -5; }, "iPlayerScore"},
        BadCase{"fractional_score", [](json& l) { l["iPlayerScore"] = 1.5; }, "iPlayerScore"},
        BadCase{"list_not_array", [](json& l) { l["LIST_ENEMY"] = json::object(); }, "LIST_ENEMY"},
        BadCase{"empty_campaign_level", [](json& l) { l["LIST_ENEMY"] = json::array(); }, "LIST_ENEMY"},
        BadCase{"unknown_top_field", [](json& l) { l["isDefault"] = false; }, "isDefault"},
        BadCase{"enemy_not_object", [](json& l) { l["LIST_ENEMY"][1] = "enemy_soldier"; }, "LIST_ENEMY[1]"},
        BadCase{"unknown_kind", [](json& l) { l["LIST_ENEMY"][1]["eKindOfCharacter"] = "enemy_knight"; },
                "LIST_ENEMY[1].eKindOfCharacter"},
        BadCase{"player_as_enemy",
                [](json& l) {
                    // Kind and template are changed together so that they agree, which leaves the
                    // player's kind as the only thing wrong.
                    l["LIST_ENEMY"][1]["eKindOfCharacter"] = "character";
                    l["LIST_ENEMY"][1]["objPrefab"] = "character_player";
                },
                "LIST_ENEMY[1].eKindOfCharacter"},
        BadCase{"missing_template", [](json& l) { l["LIST_ENEMY"][1].erase("objPrefab"); }, "LIST_ENEMY[1].objPrefab"},
        BadCase{"template_of_another_kind", [](json& l) { l["LIST_ENEMY"][1]["objPrefab"] = "enemy_magic"; },
                "LIST_ENEMY[1].objPrefab"},
        BadCase{"unknown_template", [](json& l) { l["LIST_ENEMY"][0]["objPrefab"] = "enemy_archer_3"; },
                "LIST_ENEMY[0].objPrefab"},
        BadCase{"missing_IsBoss", [](json& l) { l["LIST_ENEMY"][2].erase("IsBoss"); }, "LIST_ENEMY[2].IsBoss"},
        BadCase{"boss_before_the_end", [](json& l) { l["LIST_ENEMY"][0]["IsBoss"] = true; }, "LIST_ENEMY[0].IsBoss"},
        BadCase{"unknown_move_style", [](json& l) { l["LIST_ENEMY"][0]["eArcherMoveStyle"] = "circle"; },
                "LIST_ENEMY[0].eArcherMoveStyle"},
        BadCase{"archer_without_speed", [](json& l) { l["LIST_ENEMY"][0].erase("eMoveSpeed"); },
                "LIST_ENEMY[0].eMoveSpeed"},
        BadCase{"unknown_speed", [](json& l) { l["LIST_ENEMY"][0]["eMoveSpeed"] = "quick"; },
                "LIST_ENEMY[0].eMoveSpeed"},
        BadCase{"path_on_a_soldier",
                [](json& l) { l["LIST_ENEMY"][1]["MOVE_PATH_GROUP"] = json::parse("[[0,0],[1,0]]"); },
                "LIST_ENEMY[1].MOVE_PATH_GROUP"},
        BadCase{"style_on_a_mage", [](json& l) { l["LIST_ENEMY"][2]["eArcherMoveStyle"] = "square"; },
                "LIST_ENEMY[2].eArcherMoveStyle"},
        BadCase{"path_of_one_point", [](json& l) { l["LIST_ENEMY"][0]["MOVE_PATH_GROUP"] = json::parse("[[0,0]]"); },
                "LIST_ENEMY[0].MOVE_PATH_GROUP"},
        BadCase{"waypoint_not_a_pair",
                [](json& l) { l["LIST_ENEMY"][0]["MOVE_PATH_GROUP"][1] = json::parse("[1, 2, 3]"); },
                "LIST_ENEMY[0].MOVE_PATH_GROUP[1]"},
        BadCase{"waypoint_off_the_field",
                [](json& l) { l["LIST_ENEMY"][0]["MOVE_PATH_GROUP"][3] = json::parse("[40, 0]"); },
                "LIST_ENEMY[0].MOVE_PATH_GROUP[3][0]"},
        BadCase{"path_on_a_standing_archer", [](json& l) { l["LIST_ENEMY"][0]["eArcherMoveStyle"] = "no_move"; },
                "LIST_ENEMY[0].MOVE_PATH_GROUP"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.what); });

// Three faults at different depths are planted at once: a missing top field, an unknown name and a
// number in place of a string. The exact count of three also shows that one fault brings no
// follow-up errors.
TEST(LevelLoader, ReportsEveryProblemNotOnlyTheFirst) {
    json level = BaseLevel();
    level.erase("iPlayerScore");
    level["LIST_ENEMY"][0]["eMoveSpeed"] = "quick";
    level["LIST_ENEMY"][2]["objPrefab"] = 7;
    const auto result = ParseAs(level);
    EXPECT_FALSE(result.level);
    EXPECT_TRUE(HasError(result, "iPlayerScore"));
    EXPECT_TRUE(HasError(result, "LIST_ENEMY[0].eMoveSpeed"));
    EXPECT_TRUE(HasError(result, "LIST_ENEMY[2].objPrefab"));
    EXPECT_EQ(result.errors.size(), 3u) << Describe(result);
}

TEST(LevelLoader, RejectsTextThatIsNoLevel) {
    const struct {
        const char* text;
        const char* file;
    } cases[] = {
        {"{ not json", "Level_3.json"},
        {"[1, 2]", "Level_3.json"},
        {R"({"isDefaul": false, "iPlayerScore": 0, "LIST_ENEMY": []})", "Level_03.json"},
        {R"({"isDefaul": false, "iPlayerScore": 0, "LIST_ENEMY": []})", "Stage_3.json"},
    };
    // Covers text that is not JSON, a root that is not an object, and files whose names are not
    // level names. The check for an empty list has to be an ASSERT, since calling front() on an
    // empty vector is undefined.
    for (const auto& c : cases) {
        const auto result = LevelLoader::Parse(c.text, c.file, TestTemplates());
        EXPECT_FALSE(result.level) << c.file << ": " << c.text;
        ASSERT_FALSE(result.errors.empty());
        EXPECT_EQ(result.errors.front().file, c.file);
    }
}

TEST(LevelLoader, LevelNumberTakesOnlyThePlainDecimalName) {
    // The result is an optional, and an empty one never equals a number, so these checks also
    // prove that a value came back.
    EXPECT_EQ(LevelLoader::LevelNumber("Level_7"), 7);
    EXPECT_EQ(LevelLoader::LevelNumber("Level_120"), 120);
    // "Level_07" is refused, so each number has just one spelling. Letter case counts, nothing may
    // follow the digits, and 9999999999 is too large for a 32-bit int.
    for (const char* name :
         {"Level_Defaul", "Level_", "Level_07", "Level_-1", "Level_7a", "level_7", "Level_9999999999"})
        EXPECT_FALSE(LevelLoader::LevelNumber(name)) << name;
}

// Serves levels through the engine's asset paths from a content folder of the test's own.
class LevelResources : public testing::Test {
  protected:
    // The content path is saved before anything else, so TearDown can restore it whatever the test
    // does to it.
    void SetUp() override {
        savedContent_ = engine::Application::contentPath();
        testsupport::ProcessState::Reset();
    }
    // The order matters: state loaded by the test is reset first, then the old content path
    // returns, and only then is the scratch folder deleted, so the engine is never left pointing
    // at a folder that is gone.
    void TearDown() override {
        testsupport::ProcessState::Reset();
        engine::Application::contentPath(savedContent_);
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }
    // A content folder with the real catalogue and the given level files.
    void UseScratchContent(const std::vector<std::pair<std::string, std::string>>& levels) {
        // The test's name is part of the folder name, which keeps the folders of different tests
        // apart.
        scratch_ = std::filesystem::temp_directory_path() /
                   ("spearstand_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folders must exist before the copy, because copy_file does not create them. It also
        // throws when the target file is already there, so a folder left over from an earlier run
        // would fail the test.
        std::filesystem::create_directories(scratch_ / "levels");
        std::filesystem::copy_file(savedContent_ / "catalogue.json", scratch_ / "catalogue.json");
        // Each stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a level is loaded.
        for (const auto& [name, text] : levels) std::ofstream(scratch_ / "levels" / name) << text;
        // The switch comes last, when the folder is complete.
        engine::Application::contentPath(scratch_);
    }

    std::filesystem::path savedContent_;
    // Stays empty in tests that use the real content folder, and TearDown then deletes nothing.
    std::filesystem::path scratch_;
};

TEST_F(LevelResources, LoadsCampaignAndRandomLevelsByPath) {
    // The asset path has a capital "Levels" and no extension, unlike the file levels/Level_7.json
    // that the level is read from.
    const auto seventh = engine::Resources::Load<LevelData>("Levels/Level_7");
    ASSERT_TRUE(seventh);
    EXPECT_EQ(seventh->name, "Level_7");
    EXPECT_FALSE(seventh->isDefaul);
    EXPECT_FALSE(seventh->LIST_ENEMY.empty());

    const auto defaul = engine::Resources::Load<LevelData>("Levels/Level_Defaul");
    ASSERT_TRUE(defaul);
    EXPECT_TRUE(defaul->isDefaul);
    EXPECT_TRUE(defaul->LIST_ENEMY.empty());
}

// "Levels/../catalogue" leads to a JSON file that does exist but lies outside the level folder,
// and "Levels/levels/Level_7" adds a folder in front of a good name. Both must give empty, just
// like a number that has no file.
TEST_F(LevelResources, AnUnknownOrForeignPathGivesEmpty) {
    engine::LogCapture log;
    for (const char* path :
         {"Levels/Level_100000", "Levels/Level_", "Levels/../catalogue", "Levels/levels/Level_7", "Levels/"})
        EXPECT_FALSE(engine::Resources::Load<LevelData>(path)) << path;
}

TEST_F(LevelResources, ABrokenLevelIsLoggedAndGivesEmpty) {
    // Both names in Level_2 are known, but the prefab belongs to an archer and the kind is a
    // soldier. Level_3 beside it is valid and must still load.
    UseScratchContent({{"Level_2.json", R"({"isDefaul": false, "iPlayerScore": 0, "LIST_ENEMY": [
                            {"eKindOfCharacter": "enemy_soldier", "objPrefab": "enemy_archer_1", "IsBoss": false}]})"},
                       {"Level_3.json", BaseLevel().dump()}});
    engine::LogCapture log;
    EXPECT_FALSE(engine::Resources::Load<LevelData>("Levels/Level_2"));
    // Searches within each line, so a folder or prefix in front of the file name does not matter.
    const bool named = std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("Level_2.json: LIST_ENEMY[0].objPrefab:") != std::string::npos;
    });
    EXPECT_TRUE(named);
    // The catalogue of the content folder is what the templates are checked against.
    EXPECT_TRUE(engine::Resources::Load<LevelData>("Levels/Level_3"));
}

TEST(LevelLoader, MalformedCopiesOfARealLevelAreRejectedWithFileAndField) {
    using contentfaults::With;
    const std::string valid = contentfaults::ReadText(LevelLoader::Folder() / "Level_3.json");
    std::vector<contentfaults::Fault> faults = contentfaults::DocumentFaults(valid);
    // Adds level faults to the general ones. Each entry gives a description, the spoiled text, the
    // field the error must name and a part of its message. The place to spoil is a JSON pointer
    // such as /LIST_ENEMY/0/IsBoss, while the error writes it as LIST_ENEMY[0].IsBoss. The key
    // "isBoss" differs only in case and still counts as unknown.
    faults.insert(
        faults.end(),
        {
            {"missing field", contentfaults::Without(valid, "/LIST_ENEMY/0/IsBoss"), "LIST_ENEMY[0].IsBoss", "missing"},
            {"wrong type", With(valid, "/iPlayerScore", "10"), "iPlayerScore", "expected an integer"},
            {"unknown key", With(valid, "/LIST_ENEMY/0/isBoss", true), "LIST_ENEMY[0].isBoss", "unknown field"},
            {"bad enumeration name", With(valid, "/LIST_ENEMY/0/eKindOfCharacter", "enemy_dragon"),
             "LIST_ENEMY[0].eKindOfCharacter", "unknown name \"enemy_dragon\""},
            {"huge array", contentfaults::WithHugeArray(valid, "/LIST_ENEMY", 300), "LIST_ENEMY",
             "has 300 elements, at most"},
        });
    // A real level names real prefabs, so the small table of TestTemplates would not do here.
    const LevelLoader::Templates templates = LevelLoader::CatalogueTemplates();
    // The helper knows nothing of levels: the first lambda parses a text, the second tells whether
    // a level came out despite the fault.
    contentfaults::ExpectRejected(
        faults, "levels/Level_3.json",
        [&](const std::string& text, const std::string& file) { return LevelLoader::Parse(text, file, templates); },
        [](const LevelLoader::Result& r) { return r.level != nullptr; });
}

TEST(LevelLoader, TemplatesComeFromTheLoadedCatalogue) {
    const auto catalogue = CatalogueLoader::Shared();
    ASSERT_TRUE(catalogue);
    const LevelLoader::Templates templates = LevelLoader::TemplatesOf(*catalogue);
    // Templates are keyed by kind, so two characters of the same kind would merge into one entry
    // and make this count differ.
    ASSERT_EQ(templates.size(), catalogue->characters.size());
    for (const CharacterData& character : catalogue->characters) {
        const std::vector<std::string>& names = CatalogueLoader::PrefabNames(character);
        // Compared as sets, so the order of the prefab names in the catalogue is free.
        EXPECT_EQ(templates.at(character.eKindOfCharacter), std::set<std::string>(names.begin(), names.end()));
    }
    EXPECT_EQ(LevelLoader::CatalogueTemplates(), templates);
}

}  // namespace
}  // namespace game
