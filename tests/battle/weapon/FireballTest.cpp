// Fireballs exploding among characters: the reach of a blast, the chain between fireballs of one kind, the freeze
// and its thaw, the player's weapon against a fireball, and blasts while the player holds the shield up.

#include <gtest/gtest.h>

#include <string>

#include "battle/weapon/Fireball.hpp"
#include "battle/weapon/ProjectileLibrary.hpp"
#include "tests/battle/enemy/EnemyFixture.hpp"

namespace game::testing {
namespace {

using WEAPON = TheEnumManager::WEAPON;

// Puts motionless fireballs at chosen points so that a test can set them off by hand and count the
// damage. The thrower is a soldier like the targets, so it has to stand out of reach of the
// blasts.
class FireballFixture : public EnemyFixture {
  protected:
    // At x = 9 the thrower is at least 5.5 units from the blasts set off near the middle, so its
    // own hit points stay out of the results.
    FireballFixture() : thrower_(&Soldier({9.0f, -3.66f})) {}

    /// A fireball of `template` thrown by the far soldier, standing at `at` (a curve that begins and ends there).
    Fireball& Ball(const std::string& name, engine::Vector2 at) {
        // A missing template or component aborts the whole run, because the method returns a
        // reference and has nothing valid to give back.
        engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find(name), engine::Vector3{at.x, at.y, 0});
        if (!object) std::abort();
        auto* fireball = object->GetComponent<Fireball>();
        if (!fireball) std::abort();
        fireball->Init(*thrower_);
        // Both ends of the path are `at` and the speed is set to zero after it, so the fireball
        // keeps its place while a test steps frames.
        fireball->SetBezierPath(at, at, 1.0f);
        fireball->fSpeedBezier = 0.0f;
        return *fireball;
    }

    // Its DAMAGE is what a blast takes from each character hit, so expectations are written as 100
    // - DAMAGE and not as fixed numbers.
    CharacterBase* thrower_;
};

// One row of the reach table: a fireball set off `distance` units to the right of a soldier, and
// whether that soldier loses hit points.
struct Reach {
    const char* name;
    const char* fireball;
    float distance;
    bool damages;
};

class FireballReach : public FireballFixture, public ::testing::WithParamInterface<Reach> {};

TEST_P(FireballReach, DamagesTheCharactersCloserThanThreeUnits) {
    const Reach& reach = GetParam();
    CharacterBase& target = Soldier({0.0f, -3.66f});
    // The offset is added to the position the character reports, not to the spawn point, so
    // `distance` is the gap even if the two differ.
    Fireball& fireball = Ball(reach.fireball, target.CURRENT_POS() + engine::Vector2{reach.distance, 0.0f});
    fireball.Explosion();
    // The limit itself is outside the blast: 2.9 units costs the soldier one DAMAGE, 3.0 costs
    // nothing.
    EXPECT_EQ(target.iCurrent_Hp, reach.damages ? 100 - thrower_->DAMAGE : 100);
    // The fireball makes way for its kind's blast.
    EXPECT_FALSE(fireball.gameObject().activeSelf());
    // The three colours are added up so that one check serves all rows. It proves that a single
    // blast effect shows, not that its colour fits the fireball.
    EXPECT_EQ(Showing(POOL::effect_explosion_yellow) + Showing(POOL::effect_explosion_Blue) +
                  Showing(POOL::effect_explosion_Boss),
              1);
}

INSTANTIATE_TEST_SUITE_P(Distances, FireballReach,
                         ::testing::Values(Reach{"yellow_close", "projectile_fireball_yellow", 2.9f, true},
                                           Reach{"yellow_at_three", "projectile_fireball_yellow", 3.0f, false},
                                           Reach{"blue_close", "projectile_fireball_blue", 2.0f, true},
                                           Reach{"boss_far", "projectile_fireball_boss", 3.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both soldiers are 1 unit from the blast at x = 1 and each takes the full damage, so it is
// neither shared out nor spent on the first one found. The thrower, 8 units away, keeps its 100.
TEST_F(FireballFixture, ABlastDamagesEveryCharacterInReachByTheThrowersDamage) {
    CharacterBase& near = Soldier({0.0f, -3.66f});
    CharacterBase& alsoNear = Soldier({2.0f, -3.66f});
    Ball("projectile_fireball_yellow", {1.0f, -3.66f}).Explosion();
    EXPECT_EQ(near.iCurrent_Hp, 100 - thrower_->DAMAGE);
    EXPECT_EQ(alsoNear.iCurrent_Hp, 100 - thrower_->DAMAGE);
    EXPECT_EQ(thrower_->iCurrent_Hp, 100);
}

// One row of the chain table: two fireballs `gap` units apart at the same height, and whether
// setting off the first also sets off the second.
struct Chain {
    const char* name;
    const char* first;
    const char* second;
    float gap;
    bool both;
};

class FireballChain : public FireballFixture, public ::testing::WithParamInterface<Chain> {};

TEST_P(FireballChain, SetsOffFireballsOfItsKindWithinOneAndAHalfUnits) {
    const Chain& chain = GetParam();
    Fireball& first = Ball(chain.first, {0.0f, 2.0f});
    Fireball& second = Ball(chain.second, {chain.gap, 2.0f});
    first.Explosion();
    EXPECT_FALSE(first.gameObject().activeSelf());
    // A fireball that has gone off is inactive and no longer ready. Both signs are checked, so a
    // second fireball that was merely hidden would not pass as exploded.
    EXPECT_EQ(!second.gameObject().activeSelf(), chain.both);
    EXPECT_EQ(!second.isReadyToExplosion, chain.both);
}

// 1.4 and 1.6 lie on either side of the 1.5 limit. The mixed pair shares one point, so only the
// difference in kind can keep the second fireball from going off.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FireballChain,
    ::testing::Values(Chain{"blue_near", "projectile_fireball_blue", "projectile_fireball_blue", 1.4f, true},
                      Chain{"blue_beyond", "projectile_fireball_blue", "projectile_fireball_blue", 1.6f, false},
                      Chain{"blue_and_yellow_together", "projectile_fireball_blue", "projectile_fireball_yellow", 0.0f,
                            false},
                      Chain{"freeze_near", "projectile_fireball_freeze", "projectile_fireball_freeze", 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FireballFixture, ExplodesAtMostOnceInThreeTenthsOfASecond) {
    CharacterBase& target = Soldier({0.0f, -3.66f});
    Fireball& fireball = Ball("projectile_fireball_yellow", {1.0f, -3.66f});
    fireball.Explosion();
    // The first explosion switched the object off. Switching it on again makes sure that the
    // second call is refused because of the time passed and not because the object is inactive.
    fireball.gameObject().SetActive(true);
    fireball.Explosion();
    EXPECT_EQ(target.iCurrent_Hp, 100 - thrower_->DAMAGE);
    // At 60 frames a second 20 frames are 0.33 s, just past the limit, so the third call counts
    // and the total is two hits.
    runtime_.StepFrames(20);
    fireball.Explosion();
    EXPECT_EQ(target.iCurrent_Hp, 100 - 2 * thrower_->DAMAGE);
}

TEST_F(FireballFixture, AFreezeBlastFreezesOnceAndThawsThreeSecondsLater) {
    CharacterBase& target = Soldier({0.0f, -3.66f});
    // The soldier stands 2 units away, inside the blast's reach, and takes the ordinary damage as
    // well as the freeze.
    Ball("projectile_fireball_freeze", {2.0f, -3.66f}).Explosion();
    EXPECT_TRUE(target.IsFreezeActived);
    EXPECT_EQ(target.iCurrent_Hp, 100 - thrower_->DAMAGE);
    EXPECT_EQ(Showing(POOL::effect_freeze), 1);
    EXPECT_EQ(Showing(POOL::effect_explosion_Freeze), 1);
    // A second freeze blast while frozen does nothing.
    runtime_.StepFrames(30);
    // This blast is also 2 units away, on the other side, so distance can't be why the hit points
    // stay the same: a frozen character is passed over.
    Ball("projectile_fireball_freeze", {-2.0f, -3.66f}).Explosion();
    EXPECT_EQ(target.iCurrent_Hp, 100 - thrower_->DAMAGE);
    // The time limit counts from here, after the 30 frames already stepped, so a second blast that
    // restarted the three seconds would be likely to miss it.
    ASSERT_TRUE(StepUntil([&] { return !target.IsFreezeActived; }, 3.0f));
    EXPECT_EQ(Showing(POOL::effect_freeze), 0);
    EXPECT_EQ(Showing(POOL::effect_freeze_break), 1);
}

TEST_F(FireballFixture, ThePlayersWeaponMeetingAFireballScoresSetsItOffAndIsRemoved) {
    CharacterBase& player = Figure("character_player", TheEnumManager::KIND_OF_CHARACTER::character, {-8.0f, -3.66f});
    Fireball& fireball = Ball("projectile_fireball_blue", {0.0f, 1.0f});
    // The spear starts 1.5 units to the left and flies at 25 units a second, so it gets there in
    // about 0.06 s, well within the one second allowed.
    Arrow& spear = Throw(player, {-1.5f, 1.05f}, {25.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return !fireball.gameObject().activeSelf(); }, 1.0f));
    EXPECT_EQ(level_->iPlayerScore, 50);
    EXPECT_FALSE(spear.gameObject().activeSelf());
    EXPECT_EQ(Showing(POOL::effect_explosion_Blue), 1);
}

TEST_F(FireballFixture, WhileTheShieldIsHeldUpNoBlastHurtsAndAfterItIsLoweredTheyHurtAgain) {
    CharacterBase& target = Soldier({0.0f, -3.66f});
    // The two flags are set by hand, as no shield button is pressed here: the raised flag on and
    // the blast flag off is the state while the shield is held.
    controller_->isShieldAll = true;
    controller_->isBombHit = false;
    Ball("projectile_fireball_yellow", {1.0f, -3.66f}).Explosion();
    EXPECT_EQ(target.iCurrent_Hp, 100);
    // Lowered with the button.
    controller_->isShieldAll = false;
    controller_->isBombHit = true;
    // A new fireball is needed because the first is spent. No frame passes between the two blasts,
    // so the 0.3 s limit belongs to each fireball and not to all of them together.
    Ball("projectile_fireball_yellow", {-1.0f, -3.66f}).Explosion();
    EXPECT_EQ(target.iCurrent_Hp, 100 - thrower_->DAMAGE);
}

TEST_F(FireballFixture, AfterTheRaisedShieldBreaksTheNextBlastStillHurtsNobodyAndTheOneAfterDoes) {
    CharacterBase& target = Soldier({0.0f, -3.66f});
    // Broken while raised: the raised flag goes, the blast flag stays off until a blast brings it back.
    controller_->isShieldAll = false;
    controller_->isBombHit = false;
    Ball("projectile_fireball_yellow", {1.0f, -3.66f}).Explosion();
    EXPECT_EQ(target.iCurrent_Hp, 100);
    // The blast that hurt nobody has turned the flag back on, which is why the next one, set off
    // at the same distance, does its damage.
    EXPECT_TRUE(controller_->isBombHit);
    Ball("projectile_fireball_yellow", {-1.0f, -3.66f}).Explosion();
    EXPECT_EQ(target.iCurrent_Hp, 100 - thrower_->DAMAGE);
}

}  // namespace
}  // namespace game::testing
