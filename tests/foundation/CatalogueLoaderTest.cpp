/*
 * Checks that catalogue JSON either becomes a usable catalogue or is refused with errors that name
 * the file, the field and the reason. The patched cases start from the shipped document, change
 * it, dump it to text and send it through the parser, so the change is the only cause of what is
 * reported. The folder cases work one level higher: they copy the content to a temporary folder,
 * break something there and run the validator over it. Expected paths such as weapons[24] are
 * positions in the shipped document, so reordering its records means updating them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/ContentCheck.hpp"
#include "engine/system/Application.hpp"
#include "tests/ContentFaults.hpp"
#include "tests/foundation/CatalogueJson.hpp"
#include "tests/foundation/GameFixture.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing::IndexOf;
using testing::ParsePatched;

// The field must match exactly, but the message only has to contain the given fragment, so wording
// around the fragment can change without breaking the tests.
bool HasError(const std::vector<ContentError>& errors, const std::string& field, const std::string& message) {
    for (const auto& error : errors) {
        if (error.field == field && error.message.find(message) != std::string::npos) return true;
    }
    return false;
}

// Puts one error on each line for failure output, so that a failed check shows what was really
// reported.
std::string Describe(const std::vector<ContentError>& errors) {
    std::string text;
    for (const auto& error : errors) text += error.ToString() + "\n";
    return text;
}

TEST(CatalogueLoader, TheContentCatalogueLoadsWithoutErrors) {
    // The empty patch still goes through parse, dump and parse again. This is the baseline for the
    // other cases: if the unpatched document had errors, theirs would prove nothing.
    const auto result = ParsePatched([](json&) {});
    EXPECT_TRUE(result.errors.empty()) << Describe(result.errors);
    ASSERT_TRUE(result.catalogue);
}

TEST(CatalogueLoader, EachFaultIsNamedByFileAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> patch;
        std::string field;
        std::string message;
    };
    // Each row pairs one edit with the path and message it must cause. Some edits find their
    // record by key through IndexOf, but the expected paths are fixed, so the soldier must stay at
    // characters[3] and the boss fireball at weapons[24]. The last row is valid JSON of the wrong
    // type, and its empty field stands for the document itself.
    const Case cases[] = {
        {"missing field", [](json& d) { d["weapons"][0].erase("iBaseDamage"); }, "weapons[0].iBaseDamage", "missing"},
        {"integer as text", [](json& d) { d["weapons"][1]["iBaseDamage"] = "14"; }, "weapons[1].iBaseDamage",
         "expected an integer"},
        {"fraction for an integer", [](json& d) { d["hats"][0]["iConfig_Headshot"] = 1.5; }, "hats[0].iConfig_Headshot",
         "expected an integer"},
        {"boolean for an integer", [](json& d) { d["armors"][2]["iConfig_HP"] = true; }, "armors[2].iConfig_HP",
         "expected an integer"},
        {"number for a name", [](json& d) { d["hats"][2]["strName"] = 5; }, "hats[2].strName", "expected a string"},
        {"text for seconds", [](json& d) { d["supports"][1]["fProccessTime"] = "ten"; }, "supports[1].fProccessTime",
         "expected a number"},
        {"zero seconds", [](json& d) { d["supports"][1]["fProccessTime"] = 0; }, "supports[1].fProccessTime",
         "must be positive"},
        {"negative price", [](json& d) { d["supports"][0]["iPrice"] = -1; }, "supports[0].iPrice", "must be from 0 to"},
        {"unknown enumeration name", [](json& d) { d["weapons"][3]["eWeapon"] = "weapon_99"; }, "weapons[3].eWeapon",
         "unknown name \"weapon_99\""},
        {"misspelt field", [](json& d) { d["shields"][0]["iConfig_BaseDefence"] = 2; },
         "shields[0].iConfig_BaseDefence", "unknown field"},
        {"empty sprite", [](json& d) { d["armors"][0]["sprCloak"] = ""; }, "armors[0].sprCloak", "must not be empty"},
        {"list of the wrong type", [](json& d) { d["characters"][0]["LIST_CONFIG_HAT"] = "hat_1"; },
         "characters[0].LIST_CONFIG_HAT", "expected an array"},
        {"record that is not an object", [](json& d) { d["hats"][4] = 3; }, "hats[4]", "expected an object"},
        {"missing section", [](json& d) { d.erase("gameInfo"); }, "gameInfo", "missing"},
        {"duplicate key", [](json& d) { d["hats"][1]["eHat"] = "hat_1"; }, "hats[1].eHat", "already has a record"},
        {"missing support", [](json& d) { d["supports"].erase(3); }, "supports", "no record for \"shield\""},
        {"missing character kind",
         [](json& d) { d["characters"].erase(IndexOf(d, "characters", "eKindOfCharacter", "enemy_magic")); },
         "characters", "no record for \"enemy_magic\""},
        {"none in a list", [](json& d) { d["characters"][0]["LIST_CONFIG_SHIELD"].push_back("none"); },
         "characters[0].LIST_CONFIG_SHIELD[8]", "no record for \"none\""},
        {"empty weapon list", [](json& d) { d["characters"][1]["_LIST_CONFIG_WEAPON"] = json::array(); },
         "characters[1]._LIST_CONFIG_WEAPON", "at least one weapon"},
        {"two templates for a soldier",
         [](json& d) {
             // The JSON library turns a braced list of plain strings into an array, here one with
             // two templates where a soldier may have only one.
             d["characters"][IndexOf(d, "characters", "eKindOfCharacter", "enemy_soldier")]["LIST_PREFAB"] = {"a", "b"};
         },
         "characters[3].LIST_PREFAB", "exactly one template"},
        {"thrown weapon without template",
         [](json& d) { d["weapons"][IndexOf(d, "weapons", "eWeapon", "weapon_5")]["objPrefab"] = ""; },
         "characters[0]._LIST_CONFIG_WEAPON[4]", "needs objPrefab and sprFly"},
        {"fireball without flight sprite",
         [](json& d) { d["weapons"][IndexOf(d, "weapons", "eWeapon", "fireball_boss")]["sprFly"] = ""; }, "weapons[24]",
         "needs objPrefab and sprFly"},
        {"not JSON", [](json& d) { d = json::array(); }, "", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = ParsePatched(c.patch, "content/catalogue.json");
        // One bad field refuses the whole catalogue; no partly filled one is handed out.
        EXPECT_FALSE(result.catalogue);
        // Further errors beside the expected one are tolerated here. The next test checks an exact
        // count.
        EXPECT_TRUE(HasError(result.errors, c.field, c.message)) << Describe(result.errors);
        for (const auto& error : result.errors) EXPECT_EQ(error.file, "content/catalogue.json");
    }
}

// The three faults sit in different sections, so the parser has to carry on past a bad record and
// a bad section to find them all.
TEST(CatalogueLoader, ReportsEveryErrorNotOnlyTheFirst) {
    const auto result = ParsePatched([](json& d) {
        d["weapons"][0].erase("sprWeapon");
        d["hats"][7]["eStrong"] = "mighty";
        d["gameInfo"]["strEmailReport"] = 42;
    });
    // An exact count also shows that no fault sets off follow-on errors, for instance from the hat
    // whose strength could not be read.
    EXPECT_EQ(result.errors.size(), 3u) << Describe(result.errors);
    EXPECT_TRUE(HasError(result.errors, "weapons[0].sprWeapon", "missing"));
    EXPECT_TRUE(HasError(result.errors, "hats[7].eStrong", "unknown name \"mighty\""));
    EXPECT_TRUE(HasError(result.errors, "gameInfo.strEmailReport", "expected a string"));
    // The weapon error comes first, and an error prints as file, field and message separated by
    // colons.
    EXPECT_EQ(result.errors.front().ToString(), "catalogue.json: weapons[0].sprWeapon: missing");
}

TEST(CatalogueLoader, SyntaxErrorsNameTheDocument) {
    // The text stops inside an open array, so there is no field to name. The field stays empty and
    // the printed error goes straight from the file name to the message.
    const auto result = CatalogueLoader::Parse("{\"weapons\": [", "broken.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].file, "broken.json");
    EXPECT_EQ(result.errors[0].field, "");
    EXPECT_EQ(result.errors[0].ToString().rfind("broken.json: ends too early", 0), 0u) << result.errors[0].ToString();
}

TEST(CatalogueLoader, UnknownSpritesAreNamedWithTheirField) {
    const auto result = ParsePatched([](json& d) { d["hats"][0]["sprIcon"] = "hat_missing"; });
    // An unknown sprite name does not stop the parser, which still returns a catalogue. Sprite
    // names are checked in a separate step against a set of known names.
    ASSERT_TRUE(result.catalogue);
    std::set<std::string> known;
    // The known set is collected from the patched catalogue itself, so it holds every name in use,
    // including the bad one. Erasing that name leaves exactly one unknown reference.
    for (const auto& reference : CatalogueLoader::SpriteReferences(*result.catalogue)) known.insert(reference.name);
    known.erase("hat_missing");
    const auto errors = CatalogueLoader::CheckSprites(*result.catalogue, known, "catalogue.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "catalogue.json: hats[0].sprIcon: unknown sprite \"hat_missing\"");
}

// The validator over a copy of the content folder in which one thing at a time is broken.
class ContentFolder : public ::testing::Test {
  protected:
    // Copies just the catalogue file and the sprites folder. Tests may then overwrite or delete
    // files freely, because the shipped content is never written to.
    void SetUp() override {
        const auto source = engine::Application::contentPath();
        std::filesystem::copy_file(source / "catalogue.json", root() / "catalogue.json");
        std::filesystem::copy(source / "sprites", root() / "sprites", std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& root() const { return folder.path(); }
    // Replaces the whole file if it exists. The temporary stream closes at the end of the
    // statement, so the text is on disk before the validator reads it.
    void Write(const std::filesystem::path& file, const std::string& text) const { std::ofstream(file) << text; }
    // Belongs to the fixture instance, so what one test breaks is not there for the next.
    testing::TempFolder folder;
};

TEST_F(ContentFolder, TheRealContentIsValid) {
    // Runs on the shipped folder, not on the copy.
    const auto errors = validate::ValidateContent(engine::Application::contentPath());
    EXPECT_TRUE(errors.empty()) << Describe(errors);
}

TEST_F(ContentFolder, ASpriteTheCatalogueUsesMustBeDefined) {
    auto document = testing::ContentCatalogueJson();
    document["armors"][3]["sprCloak"] = "armor_4_cape";
    Write(root() / "catalogue.json", document.dump());
    const auto errors = validate::ValidateContent(root());
    ASSERT_EQ(errors.size(), 1u) << Describe(errors);
    // The validator reports the path it opened, including the folder, whereas the parser tests see
    // just the name they passed in.
    EXPECT_EQ(errors[0].file, (root() / "catalogue.json").string());
    EXPECT_EQ(errors[0].field, "armors[3].sprCloak");
}

TEST_F(ContentFolder, CatalogueErrorsComeThroughTheValidator) {
    auto document = testing::ContentCatalogueJson();
    document["shields"][5].erase("strName2");
    Write(root() / "catalogue.json", document.dump());
    const auto errors = validate::ValidateContent(root());
    EXPECT_TRUE(HasError(errors, "shields[5].strName2", "missing")) << Describe(errors);
}

TEST_F(ContentFolder, SpriteFilesMustHoldASpritesObject) {
    Write(root() / "sprites" / "broken.json", "{\"shapes\": []}");
    // A lone opening brace is a syntax error, while the file before it is valid JSON that lacks
    // the sprites section. The two take different routes to an error.
    Write(root() / "sprites" / "notjson.json", "{");
    const auto errors = validate::ValidateContent(root());
    // Each broken file is reported by the sprite loader, naming the file and what is wrong, and only by it.
    const auto Says = [&](const std::string& text) {
        // Counts matching messages instead of just looking for one, so a fault that is reported
        // twice fails the checks below.
        return std::count_if(errors.begin(), errors.end(),
                             [&](const ContentError& error) { return error.message.find(text) != std::string::npos; });
    };
    EXPECT_EQ(Says("broken.json: sprites: missing"), 1) << Describe(errors);
    EXPECT_EQ(Says("notjson.json"), 1) << Describe(errors);
}

TEST_F(ContentFolder, WithoutSpritesEverySpriteIsUnknown) {
    std::filesystem::remove_all(root() / "sprites");
    const auto errors = validate::ValidateContent(root());
    // The missing folder gives an error of its own, and the references in the catalogue are still
    // checked afterwards, against an empty set of names.
    EXPECT_TRUE(HasError(errors, "(folder)", "no sprite is defined"));
    EXPECT_TRUE(HasError(errors, "startLogo.logoEn", "unknown sprite \"logo_en\""));
}

TEST(CatalogueLoader, MalformedCopiesOfTheRealFileAreRejectedWithFileAndField) {
    using contentfaults::With;
    const std::string valid = contentfaults::ReadText(engine::Application::contentPath() / "catalogue.json");
    // Starts with the general document faults and appends ones specific to the catalogue. Edits
    // are addressed by JSON pointer, as in /weapons/0/iBaseDamage, while the errors use the form
    // weapons[0].iBaseDamage. Key names are case-sensitive: iConfig_Hp is unknown although
    // iConfig_HP exists.
    std::vector<contentfaults::Fault> faults = contentfaults::DocumentFaults(valid);
    faults.insert(faults.end(),
                  {
                      {"missing field", contentfaults::Without(valid, "/weapons/0/iBaseDamage"),
                       "weapons[0].iBaseDamage", "missing"},
                      {"wrong type", With(valid, "/hats/0/strName", 5), "hats[0].strName", "expected a string"},
                      {"unknown key", With(valid, "/armors/1/iConfig_Hp", 1), "armors[1].iConfig_Hp", "unknown field"},
                      {"bad enumeration name", With(valid, "/weapons/2/eStrong", "mighty"), "weapons[2].eStrong",
                       "unknown name \"mighty\""},
                      {"huge array", contentfaults::WithHugeArray(valid, "/characters/0/LIST_CONFIG_HAT", 5000),
                       "characters[0].LIST_CONFIG_HAT", "has 5000 elements, at most"},
                  });
    // The helper is handed the parser and a lambda that tells whether a result counts as loaded,
    // so it needs no knowledge of the catalogue's result type.
    contentfaults::ExpectRejected(faults, "content/catalogue.json", CatalogueLoader::Parse,
                                  [](const CatalogueLoader::Result& r) { return r.catalogue != nullptr; });
}

}  // namespace
}  // namespace game
