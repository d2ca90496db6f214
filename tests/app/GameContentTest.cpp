// The one content registration: every asset path the game loads and every template name the catalogue and the
// levels use resolve once it has run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GameContent.hpp"
#include "battle/level/LevelData.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {
namespace {

// A file that can't be opened gives an empty stream, on which parse throws, just as it does on
// malformed text. The test that asked then fails instead of going on with no data.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Every template name the content uses: the character records' lists and the authored levels' enemies.
std::set<std::string> TemplateNamesInContent() {
    // Both sources feed one set, so a name shared by several characters or levels is tested once.
    // The at() calls throw on a missing key, so a renamed field can't quietly shrink the set.
    const std::filesystem::path content = engine::Application::contentPath();
    std::set<std::string> names;
    const nlohmann::json catalogue = ReadJson(content / "catalogue.json");
    for (const auto& character : catalogue.at("characters")) {
        for (const auto& name : character.at("LIST_PREFAB")) names.insert(name.get<std::string>());
    }
    for (const auto& entry : std::filesystem::directory_iterator(content / "levels")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json level = ReadJson(entry.path());
        for (const auto& enemy : level.at("LIST_ENEMY")) {
            names.insert(enemy.at("objPrefab").get<std::string>());
        }
    }
    return names;
}

// Members are built in declaration order, before the constructor body runs, and destroyed in
// reverse. clean_ therefore brackets the others, and log_ is already there when the runtime starts
// and still there when it goes.
class GameContentTest : public ::testing::Test {
  protected:
    GameContentTest() { engine::Application::isHeadless(true); }

    testsupport::CleanProcess clean_;
    engine::LogCapture log_;
    engine::Runtime runtime_;
};

TEST_F(GameContentTest, EveryAssetPathOfTheGameLoads) {
    // Load needs its asset type at compile time, so each path carries a small function that fixes
    // the type and reduces the result to a bool.
    struct Case {
        const char* path;
        std::function<bool(const std::string&)> loads;
    };
    const Case cases[] = {
        {"Sounds/ui_click_next",
         [](const std::string& p) { return bool(engine::Resources::Load<engine::AudioClip>(p)); }},
        {"Sprites/armor_1", [](const std::string& p) { return bool(engine::Resources::Load<engine::Sprite>(p)); }},
        {"Levels/Level_1", [](const std::string& p) { return bool(engine::Resources::Load<LevelData>(p)); }},
        {"Levels/Level_Defaul", [](const std::string& p) { return bool(engine::Resources::Load<LevelData>(p)); }},
        {"Bgs/bg_1", [](const std::string& p) { return bool(engine::Resources::Load<engine::Prefab>(p)); }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.loads(c.path)) << c.path;
}

TEST_F(GameContentTest, EveryTemplateNameTheContentUsesBuildsThatFigure) {
    const std::set<std::string> names = TemplateNamesInContent();
    // Without a lower bound, an empty set would skip the loop and the test would pass having
    // checked nothing.
    ASSERT_GE(names.size(), 5u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const engine::Prefab prefab = AssetLookup::FindPrefab(name);
        ASSERT_TRUE(prefab);
        engine::GameObject* figure = engine::Instantiate(prefab);
        ASSERT_NE(figure, nullptr);
        const auto* rig = figure->GetComponent<CharacterRigInstance>();
        ASSERT_NE(rig, nullptr);
        // Comparing the rig's own name catches a template registered under another figure's name,
        // which a mere null check would let through.
        EXPECT_EQ(rig->rig().name, name);
        engine::Destroy(figure);
    }
    // The frame runs after every figure has been given to Destroy, so the runtime is stepped once
    // with the whole batch discarded.
    runtime_.StepFrames(1);
}

TEST_F(GameContentTest, EveryCharacterRecordOfTheCatalogueFindsItsTemplate) {
    const auto catalogue = CatalogueLoader::Shared();
    ASSERT_TRUE(catalogue);
    // An empty catalogue would make the loop below pass without a single lookup.
    ASSERT_FALSE(catalogue->characters.empty());
    for (const CharacterData& character : catalogue->characters) {
        EXPECT_TRUE(character.GetPrefab()) << static_cast<int>(character.eKindOfCharacter);
    }
}

TEST_F(GameContentTest, AnUnknownTemplateNameIsEmptyAndLogged) {
    EXPECT_FALSE(GameContent::FindPrefab(""));
    // This must come before the unknown name is tried, since that lookup writes a line and the log
    // would no longer be empty.
    EXPECT_TRUE(log_.lines().empty()) << "an empty name asks for no template, which is no fault";
    EXPECT_FALSE(GameContent::FindPrefab("enemy_dragon"));
    EXPECT_TRUE(log_.Contains("GameContent: no template named \"enemy_dragon\""));
}

TEST_F(GameContentTest, ASpriteNameLandsOnTheObjectsRenderer) {
    engine::GameObject& bare = engine::GameObject::Create("bare");
    EXPECT_FALSE(AssetLookup::AssignSprite(bare, "armor_1")) << "nothing to show it on";
    engine::GameObject* figure = engine::Instantiate(AssetLookup::FindPrefab("character_player"));
    ASSERT_NE(figure, nullptr);
    bool shown = false;
    // The renderer may sit on any object of the figure, so all objects of the runtime are tried
    // and one success is enough. The bare object is left out because it was checked above.
    for (engine::GameObject* object : runtime_.Objects()) {
        if (object != &bare && AssetLookup::AssignSprite(*object, "armor_1")) shown = true;
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(AssetLookup::AssignSprite(*figure, "no_such_sprite"));
}

}  // namespace
}  // namespace game
