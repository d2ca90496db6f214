/*
 * Assembles the battle scene from code: collision layers, camera, managers, object pools, ground,
 * clouds and last the controller with its press area, tally and display. The order carries
 * dependencies: the controller looks up the camera and the managers when it wakes and starts, so
 * they are created ahead of it. The controller then creates the player, background and level
 * itself, because bBuildBattle is switched on here.
 */
#include "battle/scene/GameplayScene.hpp"

#include "battle/outfit/DropItem.hpp"
#include "battle/scene/BattleEffects.hpp"
#include "battle/scene/BattleHud.hpp"
#include "battle/scene/BattleLayers.hpp"
#include "battle/scene/BattleTally.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TextScore.hpp"
#include "battle/weapon/ArrowDetail.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

namespace {
using POOL = TheEnumManager::POOL;

// MainCode_Gameplay::Awake finds this object by the name "Main Camera" and hands its Camera to the
// popups, so the two names must stay in step.
void BuildCamera() {
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera.gameObject().transform().position({0.0f, 0.0f, -10.0f});
    camera.backgroundColor({0.55f, 0.72f, 0.86f, 1.0f});
}

void BuildPools() {
    auto& pools = engine::GameObject::Create("TheObjectPoolingManager").AddComponent<TheObjectPoolingManager>();
    const auto add = [&](POOL key, engine::Prefab prefab, int count) {
        TheObjectPoolingManager::PoolingObject pool;
        pool.ePoollingObject = key;
        pool.objPrefab = std::move(prefab);
        pool.iTotalObject = count;
        pools.LIST_POOLING_OBECJT.push_back(std::move(pool));
    };
    add(POOL::arrow_detail, ArrowDetail::Template(), 10);
    add(POOL::effect_blood, BattleEffects::Blood(), 6);
    add(POOL::effect_text_score, TextScore::Template(), 6);
    add(POOL::drop_item, DropItem::Template(), 4);
    add(POOL::effect_freeze, BattleEffects::Freeze(), 4);
    add(POOL::effect_freeze_break, BattleEffects::FreezeBreak(), 4);
    add(POOL::eff_boss, BattleEffects::BossAura(), 1);
    add(POOL::effect_smock, BattleEffects::Smoke(), 4);
    // Four kinds of blast at 3 objects a kind make 12 in all; the key also tells Explosion which
    // effect to build.
    for (POOL blast : {POOL::effect_explosion_yellow, POOL::effect_explosion_Blue, POOL::effect_explosion_Boss,
                       POOL::effect_explosion_Freeze}) {
        add(blast, BattleEffects::Explosion(blast), 3);
    }
}

void BuildGround() {
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    // The box is 1 high and centred on its object, so the centre lies half a unit below the
    // surface: -4.9 - 0.5 = -5.4 puts the top edge at -4.9.
    ground.transform().position({0.0f, kGroundY - 0.5f, 0.0f});
    ground.layer(BattleLayers::kGround);
    ground.AddComponent<engine::BoxCollider2D>().size({40.0f, 1.0f});
    ground.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_ground);
}

engine::Prefab AimDot() {
    return engine::Prefab("aim_dot", [](engine::GameObject& root) {
        root.transform().localScale({0.26f, 0.26f, 1.0f});
        auto& renderer = root.AddComponent<engine::SpriteRenderer>();
        renderer.sprite(engine::Sprite::Find("aim_dot"));
        renderer.sortingOrder(50);
    });
}

void BuildController() {
    engine::GameObject& object = engine::GameObject::Create("MainCode_Gameplay");
    // The play area: in front of every figure, so a press anywhere that no UI takes reaches the controller.
    object.transform().position({0.0f, 0.0f, -5.0f});
    object.layer(BattleLayers::kPlayArea);
    auto& area = object.AddComponent<engine::BoxCollider2D>();
    area.size({24.0f, 13.5f});
    area.isTrigger(true);
    auto& controller = object.AddComponent<MainCode_Gameplay>();
    // Both fields must be in place before the controller's Start, which initialises the aiming and
    // creates the player, background and level when bBuildBattle is true.
    controller.m_PlayerInput.m_DrawTrajectoryPath.objprefabBall = AimDot();
    controller.bBuildBattle = true;
    object.AddComponent<BattleTally>();
    // Sets the labels and the pause button that Start then writes to and hooks up.
    BattleHud::Build(controller);
}

}  // namespace

void BuildGameplayScene(const engine::Prefab& managers) {
    BattleLayers::Configure();
    BuildCamera();
    engine::Instantiate(managers);
    BuildPools();
    BuildGround();
    BattleHud::BuildClouds();
    BuildController();
}

}  // namespace game
