/*
 * Checks how worn items reach the renderers of a built figure and how they come off again as loose
 * pieces. The usual path is to dress a figure through the fixture, assign `equipment`, call Init,
 * and only then drop items; the creation test stops before Init because it looks at what
 * activation alone does. Drops draw on the drop_item pool, so a test that expects a piece must
 * create the pool before the drop. The result is read back from the renderers, the drop flags,
 * `objDroppingItem` and the pool's list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OutfitFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "foundation/ArmorData.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/WeaponData.hpp"

namespace game::testing {
namespace {

using KIND = TheEnumManager::KIND_OF_CHARACTER;
using WEAPON = TheEnumManager::WEAPON;
using HAT = TheEnumManager::HAT;
using SHIELD = TheEnumManager::SHIELD;
using ARMOR = TheEnumManager::ARMOR;

// One row of the Init test: the rig, what it is given, and the sprite names expected afterwards.
// An empty expected name stands for no sprite, since SpriteName gives the same text for a missing
// renderer and for a renderer without a sprite. The rows fill the fields by position, so a field
// added in the middle shifts every row.
struct Kit {
    const char* rig;
    KIND kind;
    WEAPON weapon;
    HAT hat;
    SHIELD shield;
    ARMOR armor;
    // What each anchor shows after Init.
    const char* weaponSprite;
    const char* hatSprite;
    const char* shieldSprite;
    const char* armorSprite;
    const char* cloakSprite;
};

class OutfitInit : public OutfitFixture, public ::testing::WithParamInterface<Kit> {};

TEST_P(OutfitInit, ShowsTheWornItemsOnTheAnchors) {
    const Kit& kit = GetParam();
    CharacterOutfit& outfit = Dressed(kit.rig, kit.kind);
    // The order is weapon, hat, shield, armor. The pointers refer to records in the static
    // catalogue, which outlives the figure, and a key without a record arrives as null, so Init
    // has to cope with null entries.
    outfit.equipment = {Weapon(kit.weapon), Hat(kit.hat), Shield(kit.shield), Armor(kit.armor)};
    outfit.Init();
    // SpriteName returns a std::string, so these checks compare the text and not the addresses of
    // the literals.
    EXPECT_EQ(SpriteName(outfit._weapon.get()), kit.weaponSprite);
    EXPECT_EQ(SpriteName(outfit._hat.get()), kit.hatSprite);
    EXPECT_EQ(SpriteName(outfit._shield.get()), kit.shieldSprite);
    // A figure without an armor renderer skips both checks, so the armor and cloak names in its
    // row are then not compared. The cloak is tied to the same condition because it comes with the
    // armor.
    if (outfit._armor) {
        EXPECT_EQ(SpriteName(outfit._armor.get()), kit.armorSprite);
        EXPECT_EQ(SpriteName(outfit._cloak.get()), kit.cloakSprite);
    }
}

// The first row shows that one armor record fills two anchors: armor_3 puts "armor_3" on the body
// and "armor_3_cloak" on the cloak.
INSTANTIATE_TEST_SUITE_P(
    Kits, OutfitInit,
    ::testing::Values(Kit{"character_player", KIND::character, WEAPON::weapon_6, HAT::hat_5, SHIELD::shield_3,
                          ARMOR::armor_3, "weapon_6", "hat_5", "shield_3", "armor_3", "armor_3_cloak"},
                      // Bare: nothing but the weapon, which the player always holds.
                      Kit{"character_player", KIND::character, WEAPON::weapon_defaul, HAT::none, SHIELD::none,
                          ARMOR::none, "weapon_defaul", "", "", "", ""},
                      Kit{"enemy_soldier", KIND::enemy_soldier, WEAPON::soldier_weapon_3, HAT::hat_2, SHIELD::shield_6,
                          ARMOR::none, "soldier_weapon_3", "hat_2", "shield_6", "", ""},
                      // An armor handed to an enemy is not drawn: enemies wear none.
                      Kit{"enemy_archer_1", KIND::enemy_archer, WEAPON::weapon_2, HAT::hat_1, SHIELD::none,
                          ARMOR::armor_2, "weapon_2", "hat_1", "", "", ""},
                      // The mage keeps the staff of its template whatever weapon it throws.
                      Kit{"enemy_magic", KIND::enemy_magic, WEAPON::fireball_yellow, HAT::hat_8, SHIELD::shield_1,
                          ARMOR::none, "mage_staff", "hat_8", "shield_1", "", ""}));

// Neither Init nor `equipment` is used here, so whatever has changed on the slots was changed by
// creating and activating the component.
TEST_F(OutfitFixture, CreationClearsTheTemplateArtButTheMagesStaff) {
    struct Case {
        const char* rig;
        KIND kind;
        const char* weapon;  // after creation
    } cases[] = {{"character_player", KIND::character, ""},
                 {"enemy_soldier", KIND::enemy_soldier, ""},
                 {"enemy_magic", KIND::enemy_magic, "mage_staff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rig);
        engine::GameObject& root = engine::GameObject::Create(c.rig);
        CharacterRigInstance& rig = CharacterRigBuilder::Build(CharacterRigLibrary::Find(c.rig), root);
        // Whatever the template drew in the slots goes.
        if (auto* hat = rig.Renderer("hat")) hat->sprite(engine::Sprite::Find("hat_3"));
        if (auto* shield = rig.Renderer("shield")) shield->sprite(engine::Sprite::Find("shield_2"));
        // The weapon slot is filled only when the template left it empty. The mage's own staff
        // must stay in place, because the test then expects to find "mage_staff" there;
        // overwriting it with weapon_2 would test something else.
        if (auto* weapon = rig.Renderer("weapon"); weapon && !weapon->sprite()) {
            weapon->sprite(engine::Sprite::Find("weapon_2"));
        }
        root.SetActive(false);
        auto& outfit = root.AddComponent<CharacterOutfit>();
        // The kind has to be set while the root is still inactive, so that the code run on
        // activation already sees it when it treats the mage differently.
        outfit.eKindOfCharacter = c.kind;
        root.SetActive(true);
        EXPECT_EQ(SpriteName(outfit._hat.get()), "");
        EXPECT_EQ(SpriteName(outfit._shield.get()), "");
        EXPECT_EQ(SpriteName(outfit._weapon.get()), c.weapon);
        // Addresses are compared, so the outfit must hold the rig's own nodes. Node is
        // dereferenced unchecked, which means each rig listed above needs a hat, a shield and a
        // weapon node.
        EXPECT_EQ(outfit.m_tranHat, &rig.Node("hat")->transform());
        EXPECT_EQ(outfit.m_tranShield, &rig.Node("shield")->transform());
        EXPECT_EQ(outfit.m_tranWeapon, &rig.Node("weapon")->transform());
    }
}

TEST_F(OutfitFixture, AnOutfitWithoutRendererSkipsEveryItem) {
    engine::GameObject& root = engine::GameObject::Create("bare");
    auto& outfit = root.AddComponent<CharacterOutfit>();
    outfit.equipment = {Weapon(WEAPON::weapon_2), Hat(HAT::hat_1), Shield(SHIELD::shield_1), Armor(ARMOR::armor_1)};
    outfit.Init();
    // The pool appears only after Init, so this passes only if the outfit looks it up at the time
    // of the drop.
    AddDropPool();
    outfit.DropHat();
    outfit.DropShield();
    outfit.DropWeapon();
    // The flags record that a drop was asked for, even though there was no renderer to clear.
    EXPECT_TRUE(outfit.bDropHat && outfit.bDropShield && outfit.bDropWeapon);
    // The pieces fall from the root instead.
    ASSERT_TRUE(outfit.objDroppingItem);
    EXPECT_FLOAT_EQ(outfit.objDroppingItem->transform().position().x, 0.0f);
}

TEST_F(OutfitFixture, ADroppedHatFallsFromTheHeadAsALoosePiece) {
    TheObjectPoolingManager::PoolingObject& pool = AddDropPool();
    CharacterOutfit& outfit = Dressed("enemy_soldier", KIND::enemy_soldier, {4.0f, -3.66f});
    outfit.equipment = {Weapon(WEAPON::soldier_weapon_1), Hat(HAT::hat_4), Shield(SHIELD::none), nullptr};
    outfit.Init();
    runtime_.StepFrames(2);
    // Both values are copied before the drop, and no frame runs between the drop and the checks.
    // The piece has therefore not moved yet, and a tolerance of 1e-4 is enough.
    const engine::Vector3 hatPosition = outfit.m_tranHat->position();
    const engine::Vector3 hatScale = outfit.m_tranHat->lossyScale();

    outfit.DropHat();

    EXPECT_TRUE(outfit.bDropHat);
    EXPECT_EQ(SpriteName(outfit._hat.get()), "");
    ASSERT_TRUE(outfit.objDroppingItem);
    engine::GameObject& piece = *outfit.objDroppingItem;
    EXPECT_EQ(&piece, pool.LIST_POOL[0].get());
    EXPECT_TRUE(piece.activeInHierarchy());
    EXPECT_EQ(SpriteName(piece.GetComponent<engine::SpriteRenderer>()), "hat_4");
    EXPECT_NEAR(piece.transform().position().x, hatPosition.x, 1e-4f);
    EXPECT_NEAR(piece.transform().position().y, hatPosition.y, 1e-4f);
    // The enemy is mirrored, and so is the piece.
    EXPECT_FLOAT_EQ(piece.transform().localScale().x, hatScale.x);
    EXPECT_LT(piece.transform().localScale().x, 0.0f);
    const engine::Vector2 velocity = piece.GetComponent<engine::Rigidbody2D>()->velocity();
    // Velocity is impulse divided by mass, so comparing it directly with kMinImpulse relies on a
    // piece mass of at most 1.
    EXPECT_GE(velocity.y, DropItem::kMinImpulse - 1e-4f);
    // The other items stay on.
    EXPECT_EQ(SpriteName(outfit._weapon.get()), "soldier_weapon_1");
}

TEST_F(OutfitFixture, EachItemDropsOnceEvenWhenBrokenThenKilled) {
    // Starting from an empty pool makes its size a count of the drops: four calls follow, and a
    // shield dropped twice would take a fourth piece.
    TheObjectPoolingManager::PoolingObject& pool = AddDropPool(0);
    CharacterOutfit& outfit = Dressed("character_player", KIND::character);
    outfit.equipment = {Weapon(WEAPON::weapon_3), Hat(HAT::hat_2), Shield(SHIELD::shield_2), nullptr};
    outfit.Init();

    outfit.DropShield();  // the shield breaks
    // Death drops all three; the shield is already gone.
    outfit.DropHat();
    outfit.DropShield();
    outfit.DropWeapon();

    ASSERT_EQ(pool.LIST_POOL.size(), 3u);
    std::vector<std::string> sprites;
    for (const auto& piece : pool.LIST_POOL) {
        EXPECT_TRUE(piece->activeInHierarchy());
        sprites.push_back(SpriteName(piece->GetComponent<engine::SpriteRenderer>()));
    }
    // The pool lists the pieces in the order they were made, which is not what this test is about.
    // Sorting the names leaves only the question of which items fell.
    std::sort(sprites.begin(), sprites.end());
    EXPECT_EQ(sprites, (std::vector<std::string>{"hat_2", "shield_2", "weapon_3"}));
    EXPECT_EQ(SpriteName(outfit._weapon.get()), "");
}

// The archer has a null hat, yet the drop still takes a piece from the pool and sets the flag. The
// piece just has no sprite, so callers can't read a non-null `objDroppingItem` as proof that
// something visible fell.
TEST_F(OutfitFixture, ANeverWornItemDropsAnEmptyPiece) {
    TheObjectPoolingManager::PoolingObject& pool = AddDropPool(1);
    CharacterOutfit& outfit = Dressed("enemy_archer_2", KIND::enemy_archer);
    outfit.equipment = {Weapon(WEAPON::weapon_4), nullptr, nullptr, nullptr};
    outfit.Init();
    outfit.DropHat();
    ASSERT_TRUE(outfit.objDroppingItem);
    EXPECT_EQ(outfit.objDroppingItem.get(), pool.LIST_POOL[0].get());
    EXPECT_EQ(SpriteName(outfit.objDroppingItem->GetComponent<engine::SpriteRenderer>()), "");
    EXPECT_TRUE(outfit.bDropHat);
}

// With no pool manager in the scene the hat still leaves the head and the flag is still set; only
// the piece is missing.
TEST_F(OutfitFixture, WithoutAPoolTheItemStillComesOff) {
    CharacterOutfit& outfit = Dressed("character_player", KIND::character);
    outfit.equipment = {Weapon(WEAPON::weapon_3), Hat(HAT::hat_2), nullptr, nullptr};
    outfit.Init();
    outfit.DropHat();
    EXPECT_TRUE(outfit.bDropHat);
    EXPECT_FALSE(outfit.objDroppingItem);
    EXPECT_EQ(SpriteName(outfit._hat.get()), "");
}

TEST_F(OutfitFixture, APieceThatLeftTheFieldIsReusedByTheNextDrop) {
    // A single piece makes reuse visible: if the second drop could not take it back, the pool
    // would have to grow to two.
    TheObjectPoolingManager::PoolingObject& pool = AddDropPool(1);
    CharacterOutfit& first = Dressed("enemy_soldier", KIND::enemy_soldier, {4.0f, -3.66f});
    first.equipment = {Weapon(WEAPON::soldier_weapon_1), Hat(HAT::hat_1), nullptr, nullptr};
    first.Init();
    first.DropHat();
    engine::GameObject* piece = first.objDroppingItem.get();
    // 240 frames are four seconds at 60 frames a second. The piece has to deactivate itself in
    // that time, since an active piece is not free for the next drop.
    runtime_.StepFrames(240);  // falls below the field
    ASSERT_FALSE(piece->activeSelf());

    CharacterOutfit& second = Dressed("enemy_soldier", KIND::enemy_soldier, {6.0f, -3.66f});
    second.equipment = {Weapon(WEAPON::soldier_weapon_2), Hat(HAT::hat_3), nullptr, nullptr};
    second.Init();
    second.DropHat();
    EXPECT_EQ(second.objDroppingItem.get(), piece);
    EXPECT_EQ(pool.LIST_POOL.size(), 1u);
    EXPECT_EQ(SpriteName(piece->GetComponent<engine::SpriteRenderer>()), "hat_3");
    // It starts its new flight from rest, not with the speed of its last fall.
    EXPECT_GT(piece->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f);
}

}  // namespace
}  // namespace game::testing
