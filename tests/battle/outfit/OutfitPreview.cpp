// The outfit by eye (not a test): the dressed warrior, and a soldier whose shield label shows after a hit while
// its hat, knocked off, is falling. battle_outfit_preview [out.png] writes an offscreen screenshot.

#include <iostream>
#include <string>

#include "battle/outfit/CharacterOutfit.hpp"
#include "battle/outfit/DropItem.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/system/Application.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace {

using KIND = game::TheEnumManager::KIND_OF_CHARACTER;

// Returns a pointer into the list itself, or null when nothing matches, so the list must outlive
// the result and must not be a temporary.
template <class List, class Pred>
const typename List::value_type* First(const List& list, Pred pred) {
    for (const auto& record : list) {
        if (pred(record)) return &record;
    }
    return nullptr;
}

// Figures that may overlap need different sorting offsets, so that the parts of one are not drawn
// between the parts of the other.
game::CharacterOutfit& Figure(const char* rigName, KIND kind, engine::Vector2 at, int sortingOffset) {
    engine::GameObject& root = engine::GameObject::Create(rigName);
    root.transform().position({at.x, at.y, 0});
    const bool enemy = kind != KIND::character;
    root.transform().localScale({enemy ? -1.0f : 1.0f, 1.0f, 1.0f});
    game::CharacterRigBuilder::Build(game::CharacterRigLibrary::Find(rigName), root, {.sortingOffset = sortingOffset});
    // The outfit is added while the root is inactive, so its kind is set before activation runs
    // its start-up code.
    root.SetActive(false);
    auto& outfit = root.AddComponent<game::CharacterOutfit>();
    outfit.eKindOfCharacter = kind;
    root.SetActive(true);
    return outfit;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "outfit.png";
    const auto loaded = game::CatalogueLoader::LoadFile(engine::Application::contentPath() / "catalogue.json");
    if (!loaded.catalogue) return 1;
    // The equipment pointers taken below refer to records in here, so `loaded` has to live as long
    // as the figures do.
    const game::Catalogue& catalogue = *loaded.catalogue;
    // Headless stays off because the screenshot needs a drawn frame; offscreen avoids showing a
    // window.
    if (!engine::Display::Open({.headless = false, .offscreen = true, .width = 1280, .height = 720})) return 1;
    engine::Runtime runtime;
    engine::Physics2D::IgnoreLayerCollision(9, 9);
    engine::Physics2D::IgnoreLayerCollision(10, 10);

    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.transform().position({-2.0f, -2.4f, -10});
    // Taking the size as half the view height, 16:9 gives a half width of about 5.69, so x runs
    // from -7.69 to 3.69 and takes in both figures, at -6.57 and 1.5.
    camera.AddComponent<engine::Camera>().orthographicSize(3.2f);
    camera.GetComponent<engine::Camera>()->backgroundColor({0.6f, 0.8f, 0.9f, 1});

    auto& pools = engine::GameObject::Create("TheObjectPoolingManager").AddComponent<game::TheObjectPoolingManager>();
    // Needed before DropHat, or the hat would vanish from the head without a piece falling.
    pools.CreateNewItemPool(game::TheEnumManager::POOL::drop_item, game::DropItem::Template(), 2);

    game::CharacterOutfit& player = Figure("character_player", KIND::character, {-6.57f, -3.66f}, 0);
    player.equipment = {
        First(catalogue.weapons, [](const auto& w) { return w.eWeapon == game::TheEnumManager::WEAPON::weapon_6; }),
        First(catalogue.hats, [](const auto& h) { return h.eHat == game::TheEnumManager::HAT::hat_5; }),
        First(catalogue.shields, [](const auto& s) { return s.eShield == game::TheEnumManager::SHIELD::shield_3; }),
        First(catalogue.armors, [](const auto& a) { return a.eArmor == game::TheEnumManager::ARMOR::armor_3; })};
    player.Init();

    game::CharacterOutfit& soldier = Figure("enemy_soldier", KIND::enemy_soldier, {1.5f, -3.66f}, 40);
    // Kept in a variable because the label needs the same record that the soldier wears. It is
    // dereferenced later, so the catalogue must contain shield_6.
    const game::ShieldData* shield =
        First(catalogue.shields, [](const auto& s) { return s.eShield == game::TheEnumManager::SHIELD::shield_6; });
    soldier.equipment = {
        First(catalogue.weapons,
              [](const auto& w) { return w.eWeapon == game::TheEnumManager::WEAPON::soldier_weapon_3; }),
        First(catalogue.hats, [](const auto& h) { return h.eHat == game::TheEnumManager::HAT::hat_2; }), shield,
        nullptr};
    soldier.Init();
    auto* rig = soldier.gameObject().GetComponent<game::CharacterRigInstance>();
    game::ItemText& label = game::ItemText::Build(*rig->Node("item_text"));
    runtime.StepFrames(10);

    // One point below the full value, as after a first hit: a base defense of 5 would read "4/5".
    label.Show(shield->iConfig_BaseDefense - 1, *shield);
    // Seeded just before the drop, so the random throw puts the hat at the same place in each
    // picture.
    engine::Random::InitState(7);
    soldier.DropHat();
    // About 0.23 s at 60 frames a second: the hat is still in the air, and the label, which lasts
    // 1.5 s, is still up.
    runtime.StepFrames(14);
    if (!engine::Display::Screenshot(out)) return 1;
    std::cout << "wrote " << out << "\n";
    engine::Display::Close();
    return 0;
}
