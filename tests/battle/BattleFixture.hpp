#pragma once
// A headless battlefield for the fight: the content catalogue behind TheWeaponManager, the pools the fight takes
// from, the battle controller and a level (for scores and the projectiles in play), figures built from the
// content rigs with a CharacterBase, projectiles from the content templates, and a recorder of the hit events.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/character/CharacterBase.hpp"
#include "battle/outfit/CharacterOutfit.hpp"
#include "battle/outfit/DropItem.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "battle/scene/BattleEffects.hpp"
#include "battle/scene/BattleLayers.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TextScore.hpp"
#include "battle/scene/TheLevel.hpp"
#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/ArrowDetail.hpp"
#include "battle/weapon/ProjectileLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/system/Application.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game::testing {

inline std::shared_ptr<const Catalogue> SharedContentCatalogue() {
    static const std::shared_ptr<const Catalogue> catalogue = [] {
        const auto result = CatalogueLoader::LoadFile(engine::Application::contentPath() / "catalogue.json");
        for (const auto& error : result.errors) ADD_FAILURE() << error.ToString();
        if (!result.catalogue) std::abort();
        return result.catalogue;
    }();
    return catalogue;
}

/// What the hit events carried, in order.
struct HitRecorder {
    enum class Kind { hat, shield, headshot, body };
    struct Hit {
        Kind kind;
        CharacterBase* character;
        Arrow* arrow;
    };
    std::vector<Hit> hits;
    std::vector<CharacterBase*> deaths;

    void OnHat(CharacterBase& c, Arrow& a) { hits.push_back({Kind::hat, &c, &a}); }
    void OnShield(CharacterBase& c, Arrow& a) { hits.push_back({Kind::shield, &c, &a}); }
    void OnHeadshot(CharacterBase& c, Arrow& a) { hits.push_back({Kind::headshot, &c, &a}); }
    void OnBody(CharacterBase& c, Arrow& a) { hits.push_back({Kind::body, &c, &a}); }
    void OnDie(CharacterBase& c) { deaths.push_back(&c); }

    void Listen() {
        TheEventManager::OnWeaponHitHat.Subscribe({this, &HitRecorder::OnHat});
        TheEventManager::OnWeaponHitShield.Subscribe({this, &HitRecorder::OnShield});
        TheEventManager::OnWeaponHitHeadshot.Subscribe({this, &HitRecorder::OnHeadshot});
        TheEventManager::OnWeaponHitBody.Subscribe({this, &HitRecorder::OnBody});
        TheEventManager::OnCharacterDie.Subscribe({this, &HitRecorder::OnDie});
    }
};

class BattleFixture : public ::testing::Test {
  protected:
    BattleFixture() {
        TheEventManager::UnsubscribeAll();
        BattleLayers::Configure();
        engine::GameObject::Create("TheWeaponManager").AddComponent<TheWeaponManager>(SharedContentCatalogue());
        auto& pools = engine::GameObject::Create("TheObjectPoolingManager").AddComponent<TheObjectPoolingManager>();
        pools.CreateNewItemPool(TheEnumManager::POOL::arrow_detail, ArrowDetail::Template(), 2);
        pools.CreateNewItemPool(TheEnumManager::POOL::effect_blood, BattleEffects::Blood(), 2);
        pools.CreateNewItemPool(TheEnumManager::POOL::drop_item, DropItem::Template(), 2);
        pools.CreateNewItemPool(TheEnumManager::POOL::effect_text_score, TextScore::Template(), 2);
        pools.CreateNewItemPool(TheEnumManager::POOL::effect_freeze, BattleEffects::Freeze(), 1);
        pools.CreateNewItemPool(TheEnumManager::POOL::effect_freeze_break, BattleEffects::FreezeBreak(), 1);
        pools.CreateNewItemPool(TheEnumManager::POOL::eff_boss, BattleEffects::BossAura(), 1);
        pools_ = &pools;
        controller_ = &engine::GameObject::Create("MainCode_Gameplay").AddComponent<MainCode_Gameplay>();
        level_ = &engine::GameObject::Create("Level").AddComponent<TheLevel>();
        recorder_.Listen();
    }
    ~BattleFixture() override { TheEventManager::UnsubscribeAll(); }

    const CharacterData* Record(TheEnumManager::KIND_OF_CHARACTER kind) const {
        return TheWeaponManager::Instance->GetCharacterData(kind);
    }

    /// A figure of the named rig with an outfit and a CharacterBase of `kind`; enemies are mirrored, as the
    /// battle does. Equipment is given after creation, as a character's Init does.
    template <class Character = CharacterBase>
    Character& Figure(const std::string& rigName, TheEnumManager::KIND_OF_CHARACTER kind, engine::Vector2 at) {
        const bool enemy = kind != TheEnumManager::KIND_OF_CHARACTER::character;
        engine::GameObject& root = engine::GameObject::Create(rigName);
        root.transform().position({at.x, at.y, 0.0f});
        root.transform().localScale({enemy ? -1.0f : 1.0f, 1.0f, 1.0f});
        auto rig = CharacterRigLibrary::Find(rigName);
        if (!rig) std::abort();
        CharacterRigInstance& built = CharacterRigBuilder::Build(rig, root);
        if (engine::GameObject* label = built.Node("item_text")) ItemText::Build(*label);
        root.SetActive(false);
        auto& outfit = root.AddComponent<CharacterOutfit>();
        outfit.eKindOfCharacter = kind;
        auto& character = root.AddComponent<Character>();
        character.DATA = Record(kind);
        root.SetActive(true);
        return character;
    }
    CharacterBase& Soldier(engine::Vector2 at = {4.0f, -3.66f}) {
        CharacterBase& soldier = Figure("enemy_soldier", TheEnumManager::KIND_OF_CHARACTER::enemy_soldier, at);
        soldier.ORIGINAL_HP(100);
        soldier.DAMAGE = 10;
        return soldier;
    }

    /// A projectile of the content template, launched by `thrower` from `from` with `impulse`.
    Arrow& Throw(CharacterBase& thrower, engine::Vector2 from, engine::Vector2 impulse,
                 const std::string& name = "projectile_weapon_defaul") {
        // As the player character does: a parked object is launched, placed, shown, then pushed.
        engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find(name));
        if (!object) std::abort();
        object->SetActive(false);
        auto* arrow = object->GetComponent<Arrow>();
        arrow->Init(thrower);
        arrow->CURRENT_POS(from);
        object->SetActive(true);
        arrow->AddForce(impulse);
        return *arrow;
    }

    /// Steps until `done` holds or `seconds` of game time have passed.
    template <class Done>
    bool StepUntil(Done done, float seconds = 2.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            runtime_.Step(kFrame);
            if (done()) return true;
        }
        return false;
    }

    /// The collider of a figure's part or anchor ("head", "body", "shield", "invincible").
    static engine::Collider2D& ZoneOf(CharacterBase& character, std::string_view node) {
        engine::GameObject* object = character.Rig()->Node(node);
        if (!object) std::abort();
        auto* collider = object->GetComponent<engine::Collider2D>();
        if (!collider) std::abort();
        return *collider;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::LogCapture log_;
    engine::Runtime runtime_;
    TheObjectPoolingManager* pools_ = nullptr;
    MainCode_Gameplay* controller_ = nullptr;
    TheLevel* level_ = nullptr;
    HitRecorder recorder_;
};

}  // namespace game::testing
