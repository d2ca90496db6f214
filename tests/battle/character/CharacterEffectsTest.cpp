// Fireball explosions, freezing and thawing, and the boss's look.

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "tests/battle/character/CharacterFixture.hpp"

namespace game::testing {
namespace {

class CharacterEffects : public CharacterFixture {
  protected:
    // Sets off a blast without a flight. Kind, owner and place are filled in before the event is
    // posted, because it is resolved inside that call and characters measure their distance from
    // that place.
    Fireball& Explode(TheEnumManager::WEAPON kind, engine::Vector2 at, CharacterBase& mage) {
        engine::GameObject& object = engine::GameObject::Create("fireball");
        auto& fireball = object.AddComponent<Fireball>();
        fireball.eWeapon = kind;
        fireball._CharacterOwner = &mage;
        fireball.CURRENT_POS(at);
        TheEventManager::PostEvent_FireballExplosion(fireball);
        return fireball;
    }
    void FreezeSupport() { TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::freeze); }
};

TEST_F(CharacterEffects, FireballDamagesEveryCharacterWithinThreeUnitsAndScoresNothing) {
    CharacterBase& mage = Soldier({9.0f, -3.66f});
    CharacterBase& near = Soldier({5.5f, -3.66f});
    // The blast is at x 5.4: 1.4 from soldier_ and 0.1 from `near`, but 3.6 from the mage, who
    // stays whole.
    Explode(TheEnumManager::WEAPON::fireball_yellow, {4.0f + 1.4f, -3.66f}, mage);
    EXPECT_EQ(soldier_->iCurrent_Hp, 100 - mage.DAMAGE);
    EXPECT_EQ(near.iCurrent_Hp, 100 - mage.DAMAGE);
    EXPECT_EQ(mage.iCurrent_Hp, 100);
    EXPECT_EQ(level_->iPlayerScore, 0);
}

TEST_F(CharacterEffects, ExactlyThreeUnitsAwayIsOutOfReach) {
    CharacterBase& mage = Soldier({9.0f, -3.66f});
    // 7 - 4 is exactly the reach of three, and the soldier is unhurt, so the limit itself does not
    // count as a hit.
    Explode(TheEnumManager::WEAPON::fireball_yellow, {7.0f, -3.66f}, mage);
    EXPECT_EQ(soldier_->iCurrent_Hp, 100);
}

TEST_F(CharacterEffects, FreezeFireballFreezesOnceAndThawsAfterThreeSeconds) {
    CharacterBase& mage = Soldier({9.0f, -3.66f});
    // The blast is 1.66 above the soldier and about five units from the mage, so the ice and the
    // damage fall on the soldier and not on the thrower.
    Explode(TheEnumManager::WEAPON::fireball_freeze, {4.0f, -2.0f}, mage);
    EXPECT_TRUE(soldier_->IsFreezeActived);
    EXPECT_EQ(soldier_->iCurrent_Hp, 100 - mage.DAMAGE);
    // The ice holds the pose by stopping the animator.
    EXPECT_EQ(soldier_->Rig()->animator()->speed(), 0.0f);
    EXPECT_EQ(InUse(TheEnumManager::POOL::effect_freeze), 1);
    // A frozen character takes nothing from further freeze fireballs.
    Explode(TheEnumManager::WEAPON::fireball_freeze, {4.0f, -2.0f + 2.9f - 1.66f}, mage);
    // The second blast was at y -0.76, which is 2.9 above the soldier and still within reach. The
    // unchanged hit points therefore come from the ice and not from the distance.
    EXPECT_EQ(soldier_->iCurrent_Hp, 100 - mage.DAMAGE);
    // 175 frames are 2.92 s and ten more make 3.08 s, so the thaw is caught between them.
    runtime_.StepFrames(175);
    EXPECT_TRUE(soldier_->IsFreezeActived);
    runtime_.StepFrames(10);
    EXPECT_FALSE(soldier_->IsFreezeActived);
    EXPECT_EQ(InUse(TheEnumManager::POOL::effect_freeze), 0);
    EXPECT_EQ(InUse(TheEnumManager::POOL::effect_freeze_break), 1);
}

TEST_F(CharacterEffects, FreezeSupportFreezesACharacterForTheSupportsTime) {
    FreezeSupport();
    EXPECT_TRUE(soldier_->IsFreezeActived);
    // 605 frames, just past ten seconds.
    runtime_.StepFrames(60 * 10 + 5);
    EXPECT_FALSE(soldier_->IsFreezeActived);
}

TEST_F(CharacterEffects, DyingWhileFrozenBreaksTheIce) {
    FreezeSupport();
    // Held separately, so the checks after the thaw look at this same ice object whatever
    // objFreeze refers to by then.
    engine::Ref<engine::GameObject> ice = soldier_->objFreeze;
    ASSERT_TRUE(ice && ice->activeInHierarchy());
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(*soldier_, WeaponOf(*player_));
    EXPECT_FALSE(soldier_->IsFreezeActived);
    EXPECT_FALSE(ice->activeInHierarchy());
    EXPECT_EQ(InUse(TheEnumManager::POOL::effect_freeze_break), 1);
}

TEST_F(CharacterEffects, BossLooksLargerWithItsAuraStillFacingThePlayerAndStandingOnTheGround) {
    // Taken before the change, because the middle has to rise by 1.86 - 1.24 = 0.62 for the soles
    // to stay on the ground.
    const engine::Vector2 before = soldier_->CURRENT_POS();
    soldier_->SetEffectBoss();
    // The x scale stays negative, so the larger soldier is still mirrored towards the player.
    EXPECT_EQ(soldier_->transform().localScale(), (engine::Vector3{-1.5f, 1.5f, 1.5f}));
    // The soles were 1.24 below the middle; at 1.5 times they would be 1.86 below.
    EXPECT_NEAR(soldier_->CURRENT_POS().y - 1.24f * 1.5f, before.y - 1.24f, 1e-4f);
    EXPECT_EQ(InUse(TheEnumManager::POOL::eff_boss), 1);
}

TEST_F(CharacterEffects, PlayersHeadFliesBackwards) {
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(*player_, WeaponOf(*soldier_));
    EXPECT_TRUE(player_->isDie());
    // The head's speed is read after one frame, before gravity has had time to turn it downwards.
    runtime_.Step(kFrame);
    auto* head = player_->Rig()->Node("head")->GetComponent<engine::Rigidbody2D>();
    // The mirror image of an enemy's head, which flies off to the right at more than 5.
    EXPECT_LT(head->velocity().x, -5.0f);
    EXPECT_GT(head->velocity().y, 0.0f);
}

}  // namespace
}  // namespace game::testing
