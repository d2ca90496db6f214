// The "Gameplay" scene built headless with the managers, played against a campaign level's soldiers: won by
// defeating them, lost when they strike the player down.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "battle/background/BackgroundLibrary.hpp"
#include "battle/character/Character.hpp"
#include "battle/enemy/EnemyArcher.hpp"
#include "battle/enemy/EnemySoldier.hpp"
#include "battle/level/LevelData.hpp"
#include "battle/level/LevelLoader.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/scene/GameplayScene.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TheLevel.hpp"
#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/ProjectileLibrary.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/system/Resources.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/WeaponData.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"
#include "tests/battle/scene/SceneFixture.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {
namespace {

// The shared battle fixture, with a battle that starts with no window open.
class GameplayScene : public testing::SceneFixture {
  protected:
    // Fights real battles in the headless scene, mostly on level 13, and checks how they are won,
    // lost and controlled. This Enter adds to the fixture's own the demand that no window is open,
    // because an open popup stops game time and the battle would not move. The tests then step
    // frames until a status or window appears: wins come from posted headshots or from weapons
    // thrown on a computed arc, the loss from the enemies' own strikes. The status changes first
    // and the matching window follows, so the two are waited for separately.
    void Enter(int level) {
        SceneFixture::Enter(level);
        ASSERT_FALSE(TheUiManager::Instance->isShowing());
    }
};

TEST_F(GameplayScene, DefeatingEverySoldierWinsAndShowsTheVictory) {
    Enter(13);
    TheLevel& level = *TheLevel::Instance;
    EXPECT_TRUE(log_.Contains("LEVEL: 13"));
    EXPECT_TRUE(log_.Contains("BG: 1"));
    EXPECT_EQ(MainCode_Gameplay::Instance->_indexOfBg, 1);
    EXPECT_NE(engine::GameObject::Find("bg_1"), nullptr);
    EXPECT_EQ(Status(), GameManager::GAME_STATUS::playing);
    // Every enemy of the asset is there, of its kind, in order: archers and mages as well as soldiers.
    const auto asset = engine::Resources::Load<LevelData>("Levels/Level_13");
    ASSERT_TRUE(asset);
    // The sizes must agree before the loop below indexes both lists with the same i.
    ASSERT_EQ(level.LIST_ENEMY.size(), asset->LIST_ENEMY.size());
    for (std::size_t i = 0; i < asset->LIST_ENEMY.size(); ++i) {
        ASSERT_TRUE(level.LIST_ENEMY[i]);
        EXPECT_EQ(level.LIST_ENEMY[i]->DATA->eKindOfCharacter, asset->LIST_ENEMY[i].eKindOfCharacter) << i;
    }
    // A level without enemies is never won, so the wait below would only run out its time.
    ASSERT_GT(level.iTOTAL_ENEMY, 0);

    // Each enemy, once out, is struck down by a weapon of the player's.
    Character& player = *Character::Instance;
    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    // Kept inactive so that it neither flies nor hits anything; it only stands for the player's
    // weapon in the posted event.
    object->SetActive(false);
    Arrow& weapon = *object->GetComponent<Arrow>();
    weapon.Init(player);
    int struck = 0;
    const bool won = StepUntil(
        [&] {
            for (const auto& enemy : level.LIST_ENEMY) {
                // Enemies wait inactive until the level brings them out. Skipping the dead means
                // each is struck once, so struck can be compared with iTOTAL_ENEMY.
                if (enemy && enemy->gameObject().activeInHierarchy() && !enemy->isDie()) {
                    TheEventManager::PostEnemy_OnWeaponHitHeadshot(*enemy, weapon);
                    ++struck;
                }
            }
            return Status() == GameManager::GAME_STATUS::victory;
        },
        80.0f);
    ASSERT_TRUE(won);
    EXPECT_EQ(struck, level.iTOTAL_ENEMY);
    // A headshot scores 1000 and each enemy takes exactly one, so three enemies would give 3000.
    EXPECT_EQ(level.iPlayerScore, 1000 * level.iTOTAL_ENEMY);
    EXPECT_TRUE(log_.Contains("Set win"));
    ASSERT_TRUE(StepUntil([&] { return TheUiManager::Instance->isShowing(TheUiManager::POP_UP::victory); }, 3.0f));
    EXPECT_TRUE(log_.Contains("GAME WIN"));
    EXPECT_EQ(runtime_->timeScale(), 0.0f);
}

TEST_F(GameplayScene, SoldiersStrikingThePlayerDownLoseTheBattle) {
    Enter(13);
    Character& player = *Character::Instance;
    // Few hit points keep the fight short; the damage itself still has to come from the enemies
    // within 90 s.
    player.ORIGINAL_HP(20);
    EXPECT_TRUE(MainCode_Gameplay::Instance->isWatchAD);
    ASSERT_TRUE(StepUntil([&] { return Status() == GameManager::GAME_STATUS::gameover; }, 90.0f))
        << "player at " << player.iCurrent_Hp << " hit points";
    EXPECT_TRUE(player.isDie());
    ASSERT_TRUE(StepUntil([&] { return TheUiManager::Instance->isShowing(TheUiManager::POP_UP::gameover); }, 3.0f));
}

TEST_F(GameplayScene, PressAndReleaseOnThePlayAreaThrowTheWeapon) {
    Enter(13);
    Character& player = *Character::Instance;
    // The gesture starts only after the warrior's opening move is over.
    ASSERT_TRUE(StepUntil([&] { return player.bIntroMovingCompleted; }, 2.0f));
    const engine::Camera* camera = engine::Camera::main();
    // Input takes screen points, so the gesture is laid out in world units and converted through
    // the camera; the depth is dropped.
    const auto screen = [&](engine::Vector2 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return engine::Vector2{s.x, s.y};
    };
    int launches = 0;
    // A listener on the stack that counts the OnNewArrow events through a pointer to launches.
    struct Counter {
        int* count;
        void On(Arrow&) { ++*count; }
    } counter{&launches};
    TheEventManager::OnNewArrow.Subscribe({&counter, &Counter::On});
    // Press, drag and release are a frame apart, so that the game sees each as its own input: down
    // at (-2, 0), then a drag to (0, 1), then the release there.
    engine::Input::InjectDown(screen({-2.0f, 0.0f}));
    runtime_->Step(kFrame);
    engine::Input::InjectMove(screen({0.0f, 1.0f}));
    runtime_->Step(kFrame);
    engine::Input::InjectUp(screen({0.0f, 1.0f}));
    ASSERT_TRUE(StepUntil([&] { return launches > 0; }, 0.5f));
    // One gesture must give exactly one weapon, not one for each frame it lasts.
    EXPECT_EQ(launches, 1);
    // The event outlives this test body while counter does not, so the subscription has to be
    // removed with the same object and method.
    TheEventManager::OnNewArrow.Unsubscribe({&counter, &Counter::On});
}

TEST_F(GameplayScene, LevelOnesArchersFallToThrownWeaponsAndTheBattleIsWon) {
    // Enter cannot be used here, since it insists on no open window and level 1 opens the
    // tutorial. The same order is kept by hand: load the scene, set the level, then step the two
    // frames that start the battle.
    ASSERT_TRUE(runtime_->LoadSceneImmediately("Gameplay"));
    TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL(1);
    engine::Preferences::SetInt("shieldAllNumber", 5);
    runtime_->StepFrames(2);
    controller_ = MainCode_Gameplay::Instance;
    ASSERT_NE(controller_, nullptr);
    // The first level opens with the tutorial, which holds the battle until it is closed.
    ASSERT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::tutorial));
    TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::tutorial);
    TheLevel& level = *TheLevel::Instance;
    ASSERT_GT(level.iTOTAL_ENEMY, 0);
    for (const auto& enemy : level.LIST_ENEMY) ASSERT_NE(dynamic_cast<EnemyArcher*>(enemy.get()), nullptr);
    Character& player = *Character::Instance;
    ASSERT_TRUE(StepUntil([&] { return player.bIntroMovingCompleted; }, 2.0f));

    // Every half second a weapon leaves the player's hand on a ballistic arc into each archer that is out.
    const engine::Vector3 hand = player.Rig()->Node("attack_point")->transform().position();
    constexpr float kFlightSeconds = 0.8f;
    // Has to match the downward acceleration of a thrown weapon; otherwise the arcs computed below
    // miss.
    constexpr float kGravity = 29.4f;
    int throws = 0;
    int frame = 0;
    const bool won = StepUntil(
        [&] {
            if (++frame % 30 == 0) {
                for (const auto& enemy : level.LIST_ENEMY) {
                    if (!enemy || !enemy->gameObject().activeInHierarchy() || enemy->isDie()) continue;
                    // Aims at where the enemy stands at the moment of the throw, with no lead for
                    // movement.
                    const engine::Vector2 to = enemy->CURRENT_POS() - engine::Vector2{hand.x, hand.y};
                    // Solves y = v*t - g*t*t/2 for the starting speed. For a target 8 to the right
                    // and 1 below the hand, x is 8 / 0.8 = 10 and y is -1.25 + 11.76 = 10.51;
                    // after 0.8 s the weapon has risen 8.408 and fallen 9.408, which is 1 below.
                    const engine::Vector2 speed{to.x / kFlightSeconds,
                                                to.y / kFlightSeconds + 0.5f * kGravity * kFlightSeconds};
                    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find(player.WEAPON->objPrefab));
                    // Owner and position are set while the weapon is inactive, so it does not
                    // start out from the prefab's place. It is activated before the force is
                    // applied.
                    object->SetActive(false);
                    Arrow& weapon = *object->GetComponent<Arrow>();
                    weapon.Init(player);
                    weapon.CURRENT_POS({hand.x, hand.y});
                    object->SetActive(true);
                    weapon.AddForce(speed);
                    ++throws;
                }
            }
            return Status() == GameManager::GAME_STATUS::victory;
        },
        120.0f);
    ASSERT_TRUE(won) << throws << " throws, player at " << player.iCurrent_Hp;
    EXPECT_FALSE(player.isDie());
    // A fallen enemy's object is removed after a while, so an empty entry counts as dead.
    for (const auto& enemy : level.LIST_ENEMY) EXPECT_TRUE(!enemy || enemy->isDie());
    // Where a thrown weapon lands is up to the physics, so the score has only a lower bound here,
    // unlike the exact 1000 for each posted headshot.
    EXPECT_GE(level.iPlayerScore, 300 * level.iTOTAL_ENEMY);
    // The victory waits for the weapons still in the air (3 s at most), then shows a second later.
    ASSERT_TRUE(StepUntil([&] { return TheUiManager::Instance->isShowing(TheUiManager::POP_UP::victory); }, 5.0f));
}

TEST_F(GameplayScene, AFallenWarriorComesToRestOnTheGround) {
    Enter(13);
    Character& player = *Character::Instance;
    ASSERT_TRUE(StepUntil([&] { return player.bIntroMovingCompleted; }, 2.0f));
    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    object->SetActive(false);
    Arrow& weapon = *object->GetComponent<Arrow>();
    // The weapon belongs to an enemy this time; the same headshot event then takes the player as
    // the one who is hit.
    weapon.Init(*TheLevel::Instance->LIST_ENEMY.front());
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(player, weapon);
    ASSERT_TRUE(player.isDie());
    // A second and a half for the limbs to fall and settle.
    runtime_->StepFrames(90);
    // The limbs lie on the battle's ground, none sunk through it.
    for (engine::Rigidbody2D* limb : player.LIST_RIGI_BODY) {
        // Limbs may dip up to 0.3 below the ground line: with the ground at -3, a limb at -3.2
        // would pass and one at -3.4 would fail.
        EXPECT_GT(limb->position().y, kGroundY - 0.3f) << limb->gameObject().name();
    }
}

}  // namespace
}  // namespace game
