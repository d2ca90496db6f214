#pragma once
// A headless battlefield with a drop_item pool, the content catalogue and figures built from the content rigs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/outfit/CharacterOutfit.hpp"
#include "battle/outfit/DropItem.hpp"
#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/system/Application.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game::testing {

inline constexpr engine::Vector2 kPlayerPosition{-6.57f, -3.66f};

inline const Catalogue& ContentCatalogue() {
    static const std::shared_ptr<const Catalogue> catalogue = [] {
        const auto result = CatalogueLoader::LoadFile(engine::Application::contentPath() / "catalogue.json");
        for (const auto& error : result.errors) ADD_FAILURE() << error.ToString();
        if (!result.catalogue) std::abort();
        return result.catalogue;
    }();
    return *catalogue;
}

inline const WeaponData* Weapon(TheEnumManager::WEAPON key) {
    for (const auto& record : ContentCatalogue().weapons)
        if (record.eWeapon == key) return &record;
    return nullptr;
}
inline const HatData* Hat(TheEnumManager::HAT key) {
    for (const auto& record : ContentCatalogue().hats)
        if (record.eHat == key) return &record;
    return nullptr;
}
inline const ShieldData* Shield(TheEnumManager::SHIELD key) {
    for (const auto& record : ContentCatalogue().shields)
        if (record.eShield == key) return &record;
    return nullptr;
}
inline const ArmorData* Armor(TheEnumManager::ARMOR key) {
    for (const auto& record : ContentCatalogue().armors)
        if (record.eArmor == key) return &record;
    return nullptr;
}

/// The sprite's name, or "" for none: what a renderer shows, in a form that reads well in a failure.
inline std::string SpriteName(const engine::SpriteRenderer* renderer) {
    return renderer && renderer->sprite() ? renderer->sprite()->name() : "";
}

class OutfitFixture : public ::testing::Test {
  protected:
    OutfitFixture() {
        engine::Physics2D::IgnoreLayerCollision(9, 9);
        engine::Physics2D::IgnoreLayerCollision(10, 10);
    }

    /// The drop_item pool with `count` pieces made up front.
    TheObjectPoolingManager::PoolingObject& AddDropPool(int count = 2) {
        auto& manager = engine::GameObject::Create("TheObjectPoolingManager").AddComponent<TheObjectPoolingManager>();
        manager.CreateNewItemPool(TheEnumManager::POOL::drop_item, DropItem::Template(), count);
        return *manager.GetObjectPooling(TheEnumManager::POOL::drop_item);
    }

    /// A figure of the named rig wearing an outfit of `kind`; enemies are mirrored, as the battle does.
    CharacterOutfit& Dressed(const std::string& rigName, TheEnumManager::KIND_OF_CHARACTER kind,
                             engine::Vector2 position = kPlayerPosition) {
        const bool enemy = kind != TheEnumManager::KIND_OF_CHARACTER::character;
        engine::GameObject& root = engine::GameObject::Create(rigName);
        root.transform().position({position.x, position.y, 0});
        root.transform().localScale({enemy ? -1.0f : 1.0f, 1.0f, 1.0f});
        auto rig = CharacterRigLibrary::Find(rigName);
        if (!rig) std::abort();
        CharacterRigBuilder::Build(rig, root);
        // Built inactive so the kind is set before Awake, as a template sets it.
        root.SetActive(false);
        auto& outfit = root.AddComponent<CharacterOutfit>();
        outfit.eKindOfCharacter = kind;
        root.SetActive(true);
        return outfit;
    }

    const Catalogue& catalogue_ = ContentCatalogue();
    engine::LogCapture log_;
    engine::Runtime runtime_;
};

}  // namespace game::testing
