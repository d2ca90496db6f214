// The archer templates' walks from content/enemies/archers.json, and the faults the loader names.

#include "battle/enemy/ArcherTemplateLoader.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "battle/level/LevelLoader.hpp"
#include "engine/system/Application.hpp"
#include "foundation/Catalogue.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/TheWeaponManager.hpp"

namespace game {
namespace {

using json = nlohmann::json;
using STYLE = ARCHER_MOVE_STYLE;

// Checks that archer walk data is read into templates and that bad data is refused with the faulty
// field named. Parse returns a templates list and an errors list side by side, and the tests read
// both: good input leaves the errors empty, a fault leaves the templates empty. The text below is
// the one valid document; the fault suite parses it afresh, changes a single value and hands the
// result back to the loader as text. The last test turns to the real content and looks up the
// archer names that the catalogue gives.
constexpr const char* kGood = R"({"archers": {"enemy_archer_1": {"eArcherMoveStyle": "square", "eMoveSpeed": "medium",
    "paths": {"square": [[0, 0], [2, 0], [2, 1.5], [0, 1.5]], "vertical": [[0, 0], [0, 2.5]]}}}})";

TEST(ArcherTemplateLoader, ReadsATemplatesStyleSpeedAndPaths) {
    const auto result = ArcherTemplateLoader::Parse(kGood, "archers.json");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().ToString();
    ASSERT_EQ(result.templates.size(), 1u);
    const ArcherTemplate& record = result.templates.front();
    EXPECT_EQ(record.name, "enemy_archer_1");
    EXPECT_EQ(record.eArcherMoveStyle, STYLE::square);
    EXPECT_EQ(record.eMoveSpeed, TheEnumManager::SPEED::medium);
    ASSERT_EQ(record.PathOf(STYLE::square).size(), 4u);
    EXPECT_EQ(record.PathOf(STYLE::square)[2], (engine::Vector2{2.0f, 1.5f}));
    EXPECT_EQ(record.PathOf(STYLE::vertical).size(), 2u);
    // A walking style that the document gives no path for is no error; PathOf answers with an
    // empty list.
    EXPECT_TRUE(record.PathOf(STYLE::triangle).empty());
}

// One way to spoil the good document. The place is written twice in different notations: pointer
// counts array elements with slashes, as in paths/square/1, while field is the loader's own
// spelling with dots and brackets, as in paths.square[1][0].
struct Fault {
    const char* what;
    const char* pointer;  // JSON pointer of the value replaced, or removed when `value` is null
    json value;
    std::string field;
};

class ArcherTemplateLoaderFault : public ::testing::TestWithParam<Fault> {};

// Edits a parsed copy, so a row can only break the rules on content and not the JSON syntax
// itself.
TEST_P(ArcherTemplateLoaderFault, NamesTheFieldAndGivesNoTemplates) {
    const Fault& fault = GetParam();
    json document = json::parse(kGood);
    const json::json_pointer where(fault.pointer);
    if (fault.value.is_null()) {
        // Erasing by key works on an object only, so a row that removes something must point at a
        // member and not at an array element.
        document[where.parent_pointer()].erase(where.back());
    } else {
        // Writing through a pointer creates a key that is not there yet. That is how the colour
        // and spiral rows add something unknown, while paths/square/1 overwrites the second
        // waypoint.
        document[where] = fault.value;
    }
    const auto result = ArcherTemplateLoader::Parse(document.dump(), "archers.json");
    EXPECT_TRUE(result.templates.empty());
    ASSERT_FALSE(result.errors.empty());
    bool named = false;
    // One fault may bring several errors, so the expected field may stand anywhere in the list and
    // its order is left open.
    for (const auto& error : result.errors) named = named || error.field == fault.field;
    EXPECT_TRUE(named) << result.errors.front().ToString();
}

// The two waypoint rows show how deep a name goes: for [40, 0] the loader names the coordinate,
// square[1][0], but for three numbers in place of two it names the whole waypoint, square[3]. The
// row's first string becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, ArcherTemplateLoaderFault,
                         ::testing::Values(Fault{"unknown_style", "/archers/enemy_archer_1/eArcherMoveStyle", "circle",
                                                 "archers.enemy_archer_1.eArcherMoveStyle"},
                                           Fault{"missing_speed", "/archers/enemy_archer_1/eMoveSpeed", nullptr,
                                                 "archers.enemy_archer_1.eMoveSpeed"},
                                           Fault{"unknown_field", "/archers/enemy_archer_1/colour", "red",
                                                 "archers.enemy_archer_1.colour"},
                                           Fault{"path_of_an_unknown_style", "/archers/enemy_archer_1/paths/spiral",
                                                 json::parse("[[0,0],[1,1]]"), "archers.enemy_archer_1.paths.spiral"},
                                           Fault{"path_for_standing_still", "/archers/enemy_archer_1/paths/no_move",
                                                 json::parse("[[0,0],[1,1]]"), "archers.enemy_archer_1.paths.no_move"},
                                           Fault{"path_of_one_point", "/archers/enemy_archer_1/paths/vertical",
                                                 json::parse("[[0,0]]"), "archers.enemy_archer_1.paths.vertical"},
                                           Fault{"waypoint_off_the_field", "/archers/enemy_archer_1/paths/square/1",
                                                 json::parse("[40, 0]"), "archers.enemy_archer_1.paths.square[1][0]"},
                                           Fault{"waypoint_not_a_pair", "/archers/enemy_archer_1/paths/square/3",
                                                 json::parse("[1, 2, 3]"), "archers.enemy_archer_1.paths.square[3]"}),
                         [](const auto& info) { return std::string(info.param.what); });

// An empty archers object is well formed, yet it counts as a fault of its own and gives exactly
// one error.
TEST(ArcherTemplateLoader, AFileWithoutTemplatesIsAnError) {
    const auto result = ArcherTemplateLoader::Parse(R"({"archers": {}})", "archers.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front().field, "archers");
    EXPECT_TRUE(result.templates.empty());
}

// Ties two content files together: an archer that the catalogue offers to levels must have its
// walks in the archers file under the same name.
TEST(ArcherTemplateLoader, TheContentGivesBothArcherTemplatesAPathForEveryWalkingStyle) {
    const auto result = ArcherTemplateLoader::LoadFile(ArcherTemplateLoader::DefaultFile());
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().ToString();
    const auto catalogue = CatalogueLoader::LoadFile(engine::Application::contentPath() / "catalogue.json");
    ASSERT_TRUE(catalogue.catalogue);
    const auto templates = LevelLoader::TemplatesOf(*catalogue.catalogue);
    const auto archers = templates.find(TheEnumManager::KIND_OF_CHARACTER::enemy_archer);
    ASSERT_NE(archers, templates.end());
    // Without this check an empty list of names would skip the loop and pass with nothing tested.
    ASSERT_FALSE(archers->second.empty());
    for (const std::string& name : archers->second) {
        const ArcherTemplate* record = nullptr;
        for (const ArcherTemplate& candidate : result.templates)
            if (candidate.name == name) record = &candidate;
        ASSERT_NE(record, nullptr) << name;
        // Standing still is left out, because the loader refuses a path for no_move.
        for (STYLE style : {STYLE::horizontal, STYLE::horizontal_ziczac, STYLE::square, STYLE::triangle,
                            STYLE::vertical, STYLE::vertical_ziczac}) {
            // Two points are the least that make a walk; the loader turns down a path of one.
            EXPECT_GE(record->PathOf(style).size(), 2u) << name << " " << static_cast<int>(style);
        }
    }
}

}  // namespace
}  // namespace game
