// The soldier against the player's warrior on the headless battlefield.

#include <gtest/gtest.h>

#include "battle/enemy/EnemySoldier.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "tests/battle/character/PlayerFixture.hpp"

namespace game::testing {
namespace {

using SPEED = TheEnumManager::SPEED;

// The tests call Player() before Bring(), so the warrior is already standing on the field when the
// soldier is initialised.
class SoldierTest : public PlayerFixture {
  protected:
    // Init is called by hand, so the start position, stop, hit points and weapon can be read
    // before a single frame has run. The method returns a reference and has no null to hand back,
    // so a missing template aborts the run.
    EnemySoldier& Bring() {
        engine::GameObject* root = engine::Instantiate(CharacterTemplate::Soldier());
        if (!root) std::abort();
        auto* soldier = root->GetComponent<EnemySoldier>();
        soldier->Init();
        return *soldier;
    }
    /// Puts the soldier a step from where it stops.
    static void NearItsStop(EnemySoldier& soldier) {
        // At the slow speed of 0.8 units a second, one frame of 1/60 s covers about 0.013, so an
        // offset of 0.01 is walked off in a single frame.
        soldier.vCurrentPos = soldier.vTargetPos + engine::Vector2{0.01f, 0.0f};
        soldier.CURRENT_POS(soldier.vCurrentPos);
    }
    // The arrow only serves as the argument of a posted hit event. It is switched off before Init
    // because the tests post the hits themselves.
    Arrow& PlayerWeapon(Character& player) {
        engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
        object->SetActive(false);
        auto* arrow = object->GetComponent<Arrow>();
        arrow->Init(player);
        return *arrow;
    }
};

TEST_F(SoldierTest, EntersFromTheRightEdgeAndStopsTwoToThreeUnitsBeforeThePlayer) {
    Player();
    EnemySoldier& soldier = Bring();
    EXPECT_EQ(soldier.CURRENT_POS(), (engine::Vector2{10.0f, GameMath::MAIN_CHARACTER_POS.y}));
    EXPECT_GE(soldier.vTargetPos.x, GameMath::MAIN_CHARACTER_POS.x + 2.0f);
    EXPECT_LE(soldier.vTargetPos.x, GameMath::MAIN_CHARACTER_POS.x + 3.0f);
    EXPECT_GT(soldier.iOriginal_hp, 0);
    EXPECT_GT(soldier.DAMAGE, 0);
    EXPECT_EQ(soldier._soldierWeapon->_CharacterOwner.get(), &soldier);
    const float speed = soldier.fMovingSpeed;
    // The test does not choose the outfit, so the expected speed depends on whether this soldier
    // came with a shield.
    EXPECT_EQ(speed, GameMath::GetSpeed(soldier.SHIELD ? SPEED::slow : SPEED::medium));
    runtime_.StepFrames(60);
    // Sixty frames are one second, so a medium soldier at 2.0 has gone from x 10 to about 8. The
    // tolerance allows for roughly one frame of walking.
    EXPECT_NEAR(soldier.CURRENT_POS().x, 10.0f - speed, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return soldier.bCompletedMove(); }, 30.0f));
    runtime_.StepFrames(30);
    // Exact equality after 30 more frames shows that the soldier rests on its stop and neither
    // overshoots nor drifts.
    EXPECT_EQ(soldier.CURRENT_POS().x, soldier.vTargetPos.x);
}

TEST_F(SoldierTest, LosingTheShieldMakesItFastAndLosingTheHatThenMedium) {
    Character& player = Player();
    EnemySoldier& soldier = Bring();
    // Shield and hat get one point each, so one hit breaks either. They are assigned straight to
    // the fields, so the matching slow speed is set by hand.
    soldier.SHIELD = &TheWeaponManager::Instance->LIST_SHIELD().front();
    soldier.DEFENSE_SHIELD = 1;
    soldier.HAT = &TheWeaponManager::Instance->LIST_HAT().front();
    soldier.DEFENSE_HAT = 1;
    soldier.SetSpeed(SPEED::slow);
    EXPECT_FLOAT_EQ(soldier.fMovingSpeed, 0.8f);
    TheEventManager::PostEnemy_OnWeaponHitShield(soldier, PlayerWeapon(player));
    EXPECT_FLOAT_EQ(soldier.fMovingSpeed, 3.5f);
    TheEventManager::PostEnemy_OnWeaponHitHat(soldier, PlayerWeapon(player));
    EXPECT_FLOAT_EQ(soldier.fMovingSpeed, 2.0f);
}

TEST_F(SoldierTest, AHitStopsTheWalkForFourTenthsOfASecond) {
    Character& player = Player();
    EnemySoldier& soldier = Bring();
    // Plenty of hit points keep the soldier alive. A dead one would not walk on, and the last
    // check would fail.
    soldier.ORIGINAL_HP(1000);
    runtime_.StepFrames(5);
    TheEventManager::PostEnemy_OnWeaponHitBody(soldier, PlayerWeapon(player));
    const float stoppedAt = soldier.CURRENT_POS().x;
    // The stop of 0.4 s is 24 frames: after 22 the soldier still stands, and after 27 it has moved
    // left again.
    runtime_.StepFrames(22);
    EXPECT_EQ(soldier.CURRENT_POS().x, stoppedAt);
    runtime_.StepFrames(5);
    EXPECT_LT(soldier.CURRENT_POS().x, stoppedAt);
}

TEST_F(SoldierTest, StrikeBreaksTheLastShieldPointThenDamagesTheBody) {
    // The shield is put in the record before Player() builds the warrior that is to carry it.
    Record().SHIELD_IN_USE = TheEnumManager::SHIELD::shield_1;
    Character& player = Player();
    player.DEFENSE_SHIELD = 1;
    EnemySoldier& soldier = Bring();
    NearItsStop(soldier);
    const int hitPoints = player.iCurrent_Hp;
    // First attack 3 s after Init, the strike half a second after the swing.
    runtime_.StepFrames(60 * 3 + 35);
    EXPECT_FALSE(soldier.bIsAttacking);
    EXPECT_EQ(player.SHIELD, nullptr);
    EXPECT_EQ(player.iCurrent_Hp, hitPoints);
    ASSERT_GT(soldier.ATTACK_SPEED, 0.0f);
    // ATTACK_SPEED is the wait in seconds between attacks, with five frames to spare. The first
    // strike cost only the shield; this one takes the full DAMAGE.
    runtime_.StepFrames(static_cast<int>(soldier.ATTACK_SPEED * 60.0f) + 5);
    EXPECT_EQ(player.iCurrent_Hp, hitPoints - soldier.DAMAGE);
}

TEST_F(SoldierTest, WithThePlayerDeadItNeitherWalksNorStrikes) {
    Character& player = Player();
    EnemySoldier& soldier = Bring();
    runtime_.StepFrames(5);
    // Despite its name, the event takes the player as the one who is hit, here by the soldier's
    // own weapon.
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(player, *soldier._soldierWeapon);
    ASSERT_TRUE(player.isDie());
    NearItsStop(soldier);
    runtime_.StepFrames(60 * 5);
    EXPECT_FALSE(soldier.bIsAttacking);
    // Even the last hundredth of a unit to the stop was not walked in five seconds.
    EXPECT_NE(soldier.CURRENT_POS().x, soldier.vTargetPos.x);
}

TEST_F(SoldierTest, BossSoldierIsLargerStrongerAndWalksAtItsRaisedHeight) {
    Player();
    engine::GameObject* root = engine::Instantiate(CharacterTemplate::Soldier());
    auto& soldier = *root->GetComponent<EnemySoldier>();
    // IsBoss has to be set before Init, which derives size, hit points and damage from it. Bring()
    // runs Init itself, so it cannot be used here.
    soldier.IsBoss = true;
    soldier.Init();
    EXPECT_EQ(soldier.transform().localScale(), (engine::Vector3{-1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(soldier.iOriginal_hp, soldier.DATA->BASE_HP_BOSS());
    EXPECT_EQ(soldier.DAMAGE, soldier.WEAPON->DAMAGE_FOR_BOSS());
    runtime_.StepFrames(30);
    // The height is checked after half a second of walking, since a stop at the ordinary height
    // would have pulled the boss down by then.
    EXPECT_NEAR(soldier.CURRENT_POS().y, GameMath::MAIN_CHARACTER_POS.y + 0.62f, 1e-4f);
}

}  // namespace
}  // namespace game::testing
