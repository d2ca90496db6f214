/*
 * Checks that projectile templates are read from JSON, that a faulty file is refused with the
 * dotted path of the bad field, and that the game's own file fits the weapon catalogue. The fault
 * tests each take the one good text, swap a piece of it and parse the result. The last test reads
 * the real content files, so it can fail after a change of data alone.
 */
#include "battle/weapon/ProjectileLoader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/weapon/ProjectileLibrary.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/system/Application.hpp"
#include "foundation/CatalogueLoader.hpp"

namespace game {
namespace {

// The fault table below searches this text for exact pieces, spaces included. Reformatting it
// makes those searches fail.
constexpr const char* kGood = R"({"projectiles": {"projectile_weapon_2": {
    "weapon": "weapon_2", "sprite": "weapon_2_fly", "mass": 1.0, "gravityScale": 3.0,
    "collider": {"center": [0.7, 0.0], "size": [0.6, 0.2]}, "trail": {"width": 0.08, "color": "#FFFFFF70"}}}})";

TEST(ProjectileLoader, ReadsATemplate) {
    const auto result = ProjectileLoader::Parse(kGood, "projectiles.json");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().ToString();
    ASSERT_EQ(result.templates.size(), 1u);
    const ProjectileTemplate& record = result.templates.front();
    EXPECT_EQ(record.name, "projectile_weapon_2");
    EXPECT_EQ(record.weapon, TheEnumManager::WEAPON::weapon_2);
    EXPECT_EQ(record.sprite, "weapon_2_fly");
    EXPECT_EQ(record.colliderCenter, (engine::Vector2{0.7f, 0.0f}));
    EXPECT_EQ(record.colliderSize, (engine::Vector2{0.6f, 0.2f}));
    // The last two hex digits are the alpha: 0x70 is 112, so about 0.44.
    EXPECT_FLOAT_EQ(record.trailColor.a, 0x70 / 255.0f);
}

// An edit to the good text: the first occurrence of `from` becomes `to`, and an error must then
// name `field`.
struct Fault {
    std::string from;
    std::string to;
    std::string field;
};

// With no template to blame, the error names the collection itself.
TEST(ProjectileLoader, AFileWithoutTemplatesIsAnError) {
    const auto result = ProjectileLoader::Parse(R"({"projectiles": {}})", "projectiles.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors.front().field, "projectiles");
}

class ProjectileLoaderFault : public ::testing::TestWithParam<Fault> {};

TEST_P(ProjectileLoaderFault, NamesTheFieldAndGivesNoTemplates) {
    std::string text = kGood;
    const Fault fault = GetParam();
    const auto at = text.find(fault.from);
    // Stops a row whose piece is no longer in the good text, which would otherwise call replace
    // with an invalid position.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, fault.from.size(), fault.to);
    const auto result = ProjectileLoader::Parse(text, "projectiles.json");
    EXPECT_TRUE(result.templates.empty());
    ASSERT_FALSE(result.errors.empty());
    // Looks through all errors, since one fault may lead to more than one message and their order
    // is not part of the check.
    const bool named = std::any_of(result.errors.begin(), result.errors.end(), [&](const ContentError& error) {
        return error.file == "projectiles.json" && error.field == fault.field;
    });
    EXPECT_TRUE(named) << result.errors.front().ToString();
}

// The row that removes the mass also removes its comma and space, so the text stays valid JSON and
// the fault is the missing field. A mass of 0 is refused like a missing one, and an unknown key is
// an error, not ignored.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProjectileLoaderFault,
    ::testing::Values(
        Fault{R"("weapon": "weapon_2")", R"("weapon": "weapon_99")", "projectiles.projectile_weapon_2.weapon"},
        Fault{R"("mass": 1.0)", R"("mass": 0)", "projectiles.projectile_weapon_2.mass"},
        Fault{R"("mass": 1.0, )", "", "projectiles.projectile_weapon_2.mass"},
        Fault{R"("size": [0.6, 0.2])", R"("size": [0.6])", "projectiles.projectile_weapon_2.collider.size"},
        Fault{R"("color": "#FFFFFF70")", R"("color": "white")", "projectiles.projectile_weapon_2.trail.color"},
        Fault{R"("gravityScale": 3.0)", R"("gravityScale": 3.0, "speed": 2)",
              "projectiles.projectile_weapon_2.speed"}));

TEST(ProjectileContent, EveryThrownWeaponOfTheCatalogueHasATemplateWithItsSprite) {
    const auto content = ProjectileLoader::LoadFile(ProjectileLoader::DefaultFile());
    // Reports each loading error and carries on, so one run shows them all.
    for (const auto& error : content.errors) ADD_FAILURE() << error.ToString();
    const auto catalogue = CatalogueLoader::LoadFile(engine::Application::contentPath() / "catalogue.json");
    ASSERT_TRUE(catalogue.catalogue);
    int thrown = 0;
    for (const WeaponData& weapon : catalogue.catalogue->weapons) {
        // Weapons of another kind, or without a prefab name, need no template and are left out of
        // the count.
        if (weapon.eKindOfArrow != TheEnumManager::KIND_OF_ARROW::arrow || weapon.objPrefab.empty()) continue;
        ++thrown;
        const ProjectileTemplate* record = ProjectileLibrary::Record(weapon.objPrefab);
        // Has to stop the test, because the lines below read through the pointer.
        ASSERT_NE(record, nullptr) << weapon.objPrefab;
        EXPECT_EQ(record->weapon, weapon.eWeapon) << weapon.objPrefab;
        EXPECT_EQ(record->sprite, weapon.sprFly) << weapon.objPrefab;
        EXPECT_NE(engine::Sprite::Find(record->sprite), nullptr) << record->sprite;
        // The aiming preview's physics: unit mass, 3 × 9.8.
        EXPECT_EQ(record->mass, 1.0f);
        EXPECT_EQ(record->gravityScale, 3.0f);
    }
    // Guards against a loop that skipped everything and so passed without checking. Adding or
    // removing a thrown weapon means changing this number.
    EXPECT_EQ(thrown, 14);
}

}  // namespace
}  // namespace game
