/*
 * Holds the real content files against one another: the rig files must load, the templates in
 * catalogue.json must have a rig of the same kind, and the sprite names in the rigs must exist in
 * the sprites folder. The tests read the files under the content path through CharacterRigLoader,
 * CharacterRigLibrary and SpriteLibrary, so a failure can come from an edited data file as well as
 * from changed code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "battle/rig/CharacterRigLibrary.hpp"
#include "battle/rig/CharacterRigLoader.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/system/Application.hpp"
#include "foundation/EnumNames.hpp"

namespace game {
namespace {

std::string Describe(const std::vector<ContentError>& errors) {
    std::string text;
    for (const auto& error : errors) text += error.ToString() + "\n";
    return text;
}

// Every template the catalogue names, with the kind of the record that names it.
std::vector<std::pair<std::string, std::string>> CatalogueTemplates() {
    std::ifstream file(engine::Application::contentPath() / "catalogue.json");
    // Parsing throws if the file could not be opened, and at() throws on a missing key, so a
    // damaged catalogue fails the calling test instead of yielding a short list.
    const nlohmann::json catalogue = nlohmann::json::parse(file);
    std::vector<std::pair<std::string, std::string>> templates;
    for (const auto& character : catalogue.at("characters")) {
        for (const auto& name : character.at("LIST_PREFAB")) {
            templates.emplace_back(name.get<std::string>(), character.at("eKindOfCharacter").get<std::string>());
        }
    }
    return templates;
}

TEST(CharacterRigContent, EveryRigFileLoadsWithoutErrors) {
    const auto names = CharacterRigLibrary::Names();
    // Without this check an empty folder would let the loop below pass without testing a rig.
    ASSERT_FALSE(names.empty()) << "no rigs in " << CharacterRigLoader::Folder();
    for (const std::string& name : names) {
        const auto result = CharacterRigLoader::LoadFile(CharacterRigLoader::Folder() / (name + ".json"));
        EXPECT_TRUE(result.rig) << Describe(result.errors);
    }
}

TEST(CharacterRigContent, EveryCharacterTemplateOfTheCatalogueHasARigOfItsKind) {
    const auto templates = CatalogueTemplates();
    ASSERT_GE(templates.size(), 4u);
    for (const auto& [name, kind] : templates) {
        SCOPED_TRACE(name);
        const auto rig = CharacterRigLibrary::Find(name);
        // Stops the test here, because the lines below dereference the rig.
        ASSERT_TRUE(rig);
        EXPECT_EQ(ToName(rig->kind), kind);
        // The player and the enemies are on their own layers, so the battle can keep their contacts apart.
        if (kind == "character") {
            EXPECT_NE(rig->layer, 0);
        }
    }
}

TEST(CharacterRigContent, EverySpriteARigShowsExists) {
    engine::SpriteLibrary library;
    const auto spriteErrors = library.LoadFolder(engine::Application::contentPath() / "sprites");
    // Reported without stopping, so the sprites that did load are still compared with the rigs.
    for (const auto& error : spriteErrors) ADD_FAILURE() << error;
    for (const std::string& name : CharacterRigLibrary::Names()) {
        SCOPED_TRACE(name);
        const auto rig = CharacterRigLibrary::Find(name);
        ASSERT_TRUE(rig);
        std::vector<std::pair<std::string, std::string>> shown;  // node, sprite
        for (const RigPart& part : rig->parts) {
            if (part.sprite) shown.emplace_back(part.name, part.sprite->sprite);
        }
        for (const RigAnchor& anchor : rig->anchors) {
            if (anchor.sprite) shown.emplace_back(anchor.name, anchor.sprite->sprite);
        }
        for (const auto& [skin, sprites] : rig->skins) {
            // Skin entries are labelled by skin and node, such as "boss.head", to tell them from
            // the node's ordinary sprite.
            for (const auto& [node, sprite] : sprites) shown.emplace_back(skin + "." + node, sprite);
        }
        for (const auto& [node, sprite] : shown) {
            // An empty name is a slot that shows nothing yet, so there is no sprite to look up.
            if (!sprite.empty()) {
                EXPECT_TRUE(library.Contains(sprite)) << node << " shows unknown sprite " << sprite;
            }
        }
    }
}

TEST(CharacterRigContent, EnemiesHaveABossLookAndAHealthBarThePlayerHasNot) {
    for (const std::string& name : CharacterRigLibrary::Names()) {
        SCOPED_TRACE(name);
        const auto rig = CharacterRigLibrary::Find(name);
        ASSERT_TRUE(rig);
        const bool player = rig->kind == TheEnumManager::KIND_OF_CHARACTER::character;
        // Comparing two truth values tests both directions: an enemy without a health bar fails,
        // and so does a player with one.
        EXPECT_EQ(rig->FindAnchor("hp_bar") != nullptr, !player);
        EXPECT_EQ(rig->skins.contains("boss"), !player);
        // Armor and cloak are worn by the player only.
        EXPECT_EQ(rig->FindAnchor("armor") != nullptr, player);
        EXPECT_EQ(rig->FindAnchor("cloak") != nullptr, player);
        EXPECT_EQ(rig->FindAnchor("invincible") != nullptr, player);
    }
}

}  // namespace
}  // namespace game
