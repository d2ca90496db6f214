// The player's warrior: stats from the equipment, the walk-in, throws through real pointer events, the double
// throw, the supports, the raise-shield charges and death.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/outfit/ItemText.hpp"
#include "battle/weapon/Fireball.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "tests/battle/character/PlayerFixture.hpp"

namespace game::testing {
namespace {

using WEAPON = TheEnumManager::WEAPON;
using HAT = TheEnumManager::HAT;
using SHIELD = TheEnumManager::SHIELD;
using ARMOR = TheEnumManager::ARMOR;

// One set of equipment and the stats it must give. `hitPoints` is the total, base plus hat bonus
// plus armor, while `armorHitPoints` is the armor's share alone, already raised by the shield.
// Without armor the shield has nothing to raise and the share stays 0.
struct Kit {
    WEAPON weapon;
    HAT hat;
    SHIELD shield;
    ARMOR armor;
    int hitPoints;
    int damage;
    int armorHitPoints;
    int hatDefense;
    int shieldDefense;
};

class StatsTable : public PlayerFixture, public ::testing::WithParamInterface<Kit> {};

TEST_P(StatsTable, EquipmentGivesHitPointsDamageAndDefense) {
    const Kit kit = GetParam();
    // The equipment goes into the record before the player is made, since his stats are worked out
    // from it as he starts.
    Record().WEAPON_IN_USE = kit.weapon;
    Record().HAT_N_USE = kit.hat;
    Record().SHIELD_IN_USE = kit.shield;
    Record().CURRENT_ARMOR = kit.armor;
    Character& player = Player(false);
    // The stats are read after one frame. The player is still walking in by then, and they do not
    // wait for his arrival.
    runtime_.Step(kFrame);
    EXPECT_EQ(player.iOriginal_hp, kit.hitPoints);
    // He begins the fight at full strength, with the hat and armor bonuses already in his current
    // hit points.
    EXPECT_EQ(player.iCurrent_Hp, kit.hitPoints);
    EXPECT_EQ(player.DAMAGE, kit.damage);
    EXPECT_EQ(player.DEFENSE_HP_ARMMOR, kit.armorHitPoints);
    EXPECT_EQ(player.DEFENSE_HAT, kit.hatDefense);
    EXPECT_EQ(player.DEFENSE_SHIELD, kit.shieldDefense);
    ASSERT_NE(player.WEAPON, nullptr);
    EXPECT_EQ(player.WEAPON->eWeapon, kit.weapon);
    // The weapon's projectiles are made up front.
    auto* pool = pools_->GetObjectPooling(TheEnumManager::POOL::main_character_weapon);
    // Stops here if the pool was never made; the lines below would go through a null pointer.
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->iTotalObject, 10);
    // The pool has to hold the weapon chosen in the record, so the projectile that flies matches
    // the one in the player's hand.
    EXPECT_EQ(pool->LIST_POOL.front()->GetComponent<Arrow>()->eWeapon, kit.weapon);
}

// Base 200 hit points. Percentages are of the integer product ÷ 100, truncated.
INSTANTIATE_TEST_SUITE_P(
    Kits, StatsTable,
    ::testing::Values(Kit{WEAPON::weapon_defaul, HAT::none, SHIELD::none, ARMOR::none, 200, 10, 0, 0, 0},
                      // armor 40 + 10 % of it = 44; damage 32 + 1.6; 200 + 15 % (30) + 44
                      Kit{WEAPON::weapon_6, HAT::hat_5, SHIELD::shield_4, ARMOR::armor_1, 274, 33, 44, 5, 5},
                      // no shield: the armor keeps its 340; damage 105 + 26.25; 200 + 25 % (50) + 340
                      Kit{WEAPON::weapon_14, HAT::hat_8, SHIELD::none, ARMOR::armor_6, 590, 131, 340, 10, 0},
                      Kit{WEAPON::weapon_3, HAT::none, SHIELD::shield_8, ARMOR::armor_3, 356, 20, 156, 0, 12},
                      // 200 + 5 % (10)
                      Kit{WEAPON::weapon_2, HAT::hat_1, SHIELD::shield_1, ARMOR::none, 210, 14, 0, 1, 2}));

TEST_F(PlayerFixture, WalksInFromFiveUnitsLeftAtATenthOfAUnitPerFrame) {
    Character& player = Player(false);
    runtime_.Step(kFrame);
    // One frame has passed: he started five units left and has made a single step of 0.1.
    EXPECT_NEAR(player.CURRENT_POS().x, GameMath::MAIN_CHARACTER_POS.x - 5.0f + 0.1f, 1e-4f);
    EXPECT_FALSE(player.bAllowShot);
    // 49 frames in all, 4.9 of the 5 units, so he is one step short. Three more frames take him
    // past the 50 the walk needs.
    runtime_.StepFrames(48);
    EXPECT_FALSE(player.bIntroMovingCompleted);
    runtime_.StepFrames(3);
    EXPECT_TRUE(player.bIntroMovingCompleted);
    // Throwing is allowed from the moment the walk is complete; until then bAllowShot holds it
    // back.
    EXPECT_TRUE(player.bAllowShot);
    EXPECT_EQ(player.CURRENT_POS(), GameMath::MAIN_CHARACTER_POS);
    EXPECT_EQ(Character::Instance, &player);
}

TEST_F(PlayerFixture, AWarriorClonedWhileTheOldOneIsBeingRemovedTakesItsPlace) {
    Character& first = Player();
    // Destroy does not remove the object at once, so the old and the new warrior exist side by
    // side until the next frame.
    engine::Destroy(&first.gameObject());
    Character& second = Player(false);
    EXPECT_EQ(Character::Instance, &second);
    runtime_.Step(kFrame);
    // Asked again after the frame in which the old warrior goes: his removal must not clear an
    // Instance that already belongs to the new one.
    EXPECT_EQ(Character::Instance, &second);
    // It walks in again from five units left of its place, at full hit points.
    EXPECT_LT(second.CURRENT_POS().x, GameMath::MAIN_CHARACTER_POS.x - 4.0f);
    EXPECT_EQ(second.iCurrent_Hp, second.iOriginal_hp);
}

TEST_F(PlayerFixture, ReleaseDuringTheWalkInThrowsNothing) {
    Player(false);
    // Five frames into a walk of about fifty, so the whole gesture falls before he is allowed to
    // throw.
    runtime_.StepFrames(5);
    Aim({0.0f, 0.0f}, {1.0f, 1.0f});
    Release();
    // A third of a second, well past the 0.11 s a throw takes, so a release that had merely been
    // delayed would show up here.
    runtime_.StepFrames(20);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(PlayerFixture, ReleaseThrowsOneWeaponElevenHundredthsOfASecondLater) {
    Player();
    Aim({0.0f, 0.0f}, {1.0f, 1.0f});
    Release();
    // Five and eight frames lie on either side of the 0.11 s between the release and the launch.
    runtime_.StepFrames(5);  // 0.083 s
    EXPECT_EQ(Flying(), 0);
    runtime_.StepFrames(3);  // 0.133 s
    EXPECT_EQ(Flying(), 1);
}

TEST_F(PlayerFixture, ThrownWeaponLeavesAlongTheAimWithTheAimsForce) {
    Character& player = Player();
    Aim({0.0f, 0.0f}, {1.0f, 1.0f});
    Release();
    // Direction and force are still readable after the release, and they are what the throw has to
    // follow.
    const engine::Vector2 direction = controller_->m_PlayerInput.GetShottingDirection();
    const float force = controller_->m_PlayerInput.GetShottingForece();
    // Seven frames are 0.117 s, so the weapon has only just left and its speed is still close to
    // the launch speed.
    runtime_.StepFrames(7);
    ASSERT_NE(player._myArrow, nullptr);
    const engine::Vector2 v = player._myArrow->_thisRigi->velocity();
    // A frame or so of gravity has acted on it since the launch.
    EXPECT_NEAR(v.x, direction.x * force, 0.02f * force);
    // Gravity pulls on y alone, so y gets room for three frames of it, about 1.47, on top of the
    // two percent of the force that x is allowed.
    EXPECT_NEAR(v.y, direction.y * force, 29.4f * 3.0f * kFrame + 0.02f * force);
    EXPECT_EQ(player._myArrow->_CharacterOwner.get(), &player);
}

// Frames from one release to the next, and how many weapons must be in the air afterwards.
struct Releases {
    int framesApart;
    int throws;
};

// The five frames the test takes off each gap belong to the second gesture: a gap of 12 waits 7
// frames first, one of 21 waits 16.
class ReleaseGap : public PlayerFixture, public ::testing::WithParamInterface<Releases> {};

TEST_P(ReleaseGap, SecondThrowNeedsThreeTenthsOfASecond) {
    Player();
    Aim({0.0f, 0.0f}, {1.0f, 1.0f});
    Release();
    // Each aim takes four frames before its release.
    runtime_.StepFrames(GetParam().framesApart - 5);
    Aim({0.0f, 0.0f}, {1.0f, 1.0f});
    Release();
    // Half a second, enough for a second throw to get past its launch delay and be counted.
    runtime_.StepFrames(30);
    EXPECT_EQ(Flying(), GetParam().throws);
}

// 12 frames are 0.2 s, too soon for a second throw; 21 are 0.35 s, just over the 0.3 s needed.
INSTANTIATE_TEST_SUITE_P(Gaps, ReleaseGap, ::testing::Values(Releases{12, 1}, Releases{21, 2}));

TEST_F(PlayerFixture, LongPressChargesADoubleThrowWhoseMarkerGoesAFifthOfASecondLater) {
    Character& player = Player();
    Aim({0.0f, 0.0f}, {1.0f, 1.0f});
    // These 68 frames and the four of the aim make 72, which is 1.2 s.
    runtime_.StepFrames(68);  // held 1.2 s
    // The charge is complete while the finger is still down; the release merely uses it.
    EXPECT_EQ(player.eStatusSpecical, Character::STATUS_SPECICAL::_supper);
    ASSERT_NE(player.objEffectSuperArrow, nullptr);
    EXPECT_TRUE(player.objEffectSuperArrow->activeSelf());
    Release();
    // 0.167 s after the release both weapons are out, but the marker still shows, as it goes at
    // 0.2 s.
    runtime_.StepFrames(10);
    EXPECT_EQ(Flying(), 2);
    EXPECT_TRUE(player.objEffectSuperArrow->activeSelf());
    runtime_.StepFrames(4);  // 0.23 s after the release
    EXPECT_FALSE(player.objEffectSuperArrow->activeSelf());
    // The double throw is used up, so the next release is an ordinary one.
    EXPECT_EQ(player.eStatusSpecical, Character::STATUS_SPECICAL::_normal);
}

TEST_F(PlayerFixture, VolleySupportThrowsFiveFannedAroundTheAim) {
    Character& player = Player();
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::supper_arrow);
    // The support takes effect inside the call; no frame is needed before the volley is ready.
    EXPECT_EQ(player.eStatusSpecical, Character::STATUS_SPECICAL::_5arrows);
    Aim({0.0f, 0.0f}, {2.0f, 0.5f});
    Release();
    const engine::Vector2 d = controller_->m_PlayerInput.GetShottingDirection();
    const float f = controller_->m_PlayerInput.GetShottingForece();
    runtime_.StepFrames(7);
    ASSERT_EQ(Flying(), 5);
    std::vector<float> slopes;
    for (const auto& object : pools_->GetObjectPooling(TheEnumManager::POOL::main_character_weapon)->LIST_POOL) {
        // The pool was made with ten projectiles and five are flying; the idle ones have no speed
        // to compare.
        if (!object->activeInHierarchy()) continue;
        slopes.push_back(object->GetComponent<Arrow>()->_thisRigi->velocity().y);
    }
    // The pool's order says nothing about the fan's, so the speeds are sorted to pair the lowest
    // with the lowest offset.
    std::sort(slopes.begin(), slopes.end());
    for (int i = 0; i < 5; ++i) {
        // The fan is made in the direction's y, before the force is applied: offsets of -0.2,
        // -0.1, 0, 0.1 and 0.2, the middle one being the aim itself.
        const float offset = -0.2f + 0.1f * static_cast<float>(i);
        EXPECT_NEAR(slopes[static_cast<std::size_t>(i)], (d.y + offset) * f, 29.4f * 3.0f * kFrame + 0.05f);
    }
    // A long press during the volley keeps the volley.
    Aim({0.0f, 0.0f}, {2.0f, 0.5f});
    // With the aim's four frames this is 1.23 s, a hold long enough to charge the double throw in
    // normal state. Here it must not replace the volley.
    runtime_.StepFrames(70);
    EXPECT_EQ(player.eStatusSpecical, Character::STATUS_SPECICAL::_5arrows);
    Release();
    // The volley is over by now without anything else having ended it, so it wears off with time.
    runtime_.StepFrames(60 * 8);
    EXPECT_EQ(player.eStatusSpecical, Character::STATUS_SPECICAL::_normal);
}

TEST_F(PlayerFixture, HealRestoresFullHitPointsButNotWhenDead) {
    Character& player = Player();
    player.CURRENT_HP(10);
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::more_hp);
    EXPECT_EQ(player.iCurrent_Hp, player.iOriginal_hp);
    // Zero hit points count as dead, and healing must not bring the warrior back.
    player.CURRENT_HP(0);
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::more_hp);
    EXPECT_EQ(player.iCurrent_Hp, 0);
}

TEST_F(PlayerFixture, ShieldSupportTurnsEveryHitAwayButAHeadshot) {
    // Gives the hat strike below some points to take. Without a hat the defense would be 0 and the
    // check on it would prove nothing.
    Record().HAT_N_USE = HAT::hat_3;
    Character& player = Player();
    CharacterBase& soldier = Soldier();
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::shield);
    ASSERT_TRUE(player.IsShieldSuppportActived);
    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    Arrow& arrow = *object->GetComponent<Arrow>();
    arrow.Init(soldier);
    // Read after the support is switched on and before the strikes, so any loss shows up against
    // it.
    const int hitPoints = player.iCurrent_Hp;
    TheEventManager::PostEnemy_OnWeaponHitBody(player, arrow);
    TheEventManager::PostEnemy_OnWeaponHitShield(player, arrow);
    TheEventManager::PostEnemy_OnWeaponHitHat(player, arrow);
    auto& fireball = engine::GameObject::Create("fireball").AddComponent<Fireball>();
    fireball._CharacterOwner = &soldier;
    // The blast goes off on the player himself, at distance zero, so he cannot be spared for being
    // out of reach.
    fireball.CURRENT_POS(player.CURRENT_POS());
    TheEventManager::PostEvent_FireballExplosion(fireball);
    EXPECT_EQ(player.iCurrent_Hp, hitPoints);
    // The strikes cost him no shield or hat points either: the support stops wear as well as
    // damage.
    EXPECT_EQ(player.DEFENSE_SHIELD, 2);
    EXPECT_EQ(player.DEFENSE_HAT, 3);
    // The same weapon as before, with the support still on, so the difference lies in the kind of
    // hit alone.
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(player, arrow);
    EXPECT_TRUE(player.isDie());
}

TEST_F(PlayerFixture, ShieldSupportEndsAfterItsTime) {
    Character& player = Player();
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::shield);
    // 595 frames are 9.92 s and ten more make 10.08 s, so the ten seconds end between the two
    // checks.
    runtime_.StepFrames(60 * 10 - 5);
    EXPECT_TRUE(player.IsShieldSuppportActived);
    runtime_.StepFrames(10);
    EXPECT_FALSE(player.IsShieldSuppportActived);
}

TEST_F(PlayerFixture, FreezeSupportLeavesThePlayerFree) {
    Character& player = Player();
    CharacterBase& soldier = Soldier();
    // Lets the new soldier start before the support reaches him.
    runtime_.Step(kFrame);
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::freeze);
    EXPECT_FALSE(player.IsFreezeActived);
    EXPECT_TRUE(soldier.IsFreezeActived);
}

// `stored` is the number of charges saved before the battle and `left` the number afterwards.
// `available` says whether raising the shield is allowed in this battle.
struct Charges {
    SHIELD shield;
    int stored;
    bool available;
    int left;
};

class ShieldCharges : public PlayerFixture, public ::testing::WithParamInterface<Charges> {};

TEST_P(ShieldCharges, AShieldTakesOneStoredChargeForTheBattle) {
    const Charges charges = GetParam();
    // Saved before the player is made, because the charge is taken as he starts.
    engine::Preferences::SetInt("shieldAllNumber", charges.stored);
    Record().SHIELD_IN_USE = charges.shield;
    Player(false);
    runtime_.Step(kFrame);
    // This flag is what a taken charge switches on; with it off, the stored number has to be
    // unchanged.
    EXPECT_EQ(controller_->isWatchAD, charges.available);
    EXPECT_EQ(engine::Preferences::GetInt("shieldAllNumber"), charges.left);
}

// With a shield, 2 goes down to 1. With nothing stored the number stays at 0 and does not turn
// negative. Without a shield the 3 charges are kept.
INSTANTIATE_TEST_SUITE_P(Stored, ShieldCharges,
                         ::testing::Values(Charges{SHIELD::shield_2, 2, true, 1},
                                           Charges{SHIELD::shield_2, 0, false, 0}, Charges{SHIELD::none, 3, false, 3}));

TEST_F(PlayerFixture, RaisedShieldNeedsPointsAndTheAbilityAndLowersWhenTheShieldBreaks) {
    // Without a stored charge the ability would be off for this battle and the shield could not be
    // raised.
    engine::Preferences::SetInt("shieldAllNumber", 1);
    // This shield has two points, so the two strikes below are exactly enough to break it.
    Record().SHIELD_IN_USE = SHIELD::shield_1;
    Character& player = Player();
    controller_->holdShieldAll();
    // The rest of the test makes sense only with the shield up, so it stops here otherwise.
    ASSERT_TRUE(controller_->isShieldAll);
    // Cleared while the shield is held up; it is set again by the release at the end.
    EXPECT_FALSE(controller_->isBombHit);
    EXPECT_TRUE(player.Rig()->renderRoot()->transform().Find("invincible")->gameObject().activeSelf());
    // While the shield is up, aiming stands still.
    Aim({0.0f, 0.0f}, {1.0f, 1.0f});
    // The press was not taken at all, so no throw can be left waiting behind the raised shield.
    EXPECT_FALSE(controller_->m_PlayerInput.isTouching);

    CharacterBase& soldier = Soldier();
    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    Arrow& arrow = *object->GetComponent<Arrow>();
    arrow.Init(soldier);
    // Raising the shield does not spare it: each strike still costs it a point.
    TheEventManager::PostEnemy_OnWeaponHitShield(player, arrow);
    TheEventManager::PostEnemy_OnWeaponHitShield(player, arrow);
    EXPECT_EQ(player.SHIELD, nullptr);
    // Nobody let go of the button here; breaking alone has to lower the shield and hide its glow.
    EXPECT_FALSE(controller_->isShieldAll);
    EXPECT_FALSE(player.Rig()->renderRoot()->transform().Find("invincible")->gameObject().activeSelf());
    // The charge for this battle is still there, but without a shield there is nothing to raise.
    controller_->holdShieldAll();
    EXPECT_FALSE(controller_->isShieldAll);
    controller_->releaseShidleAll();
    EXPECT_TRUE(controller_->isBombHit);
}

TEST_F(PlayerFixture, DeathPostsTheLossKeepsTheFigureAndStopsAiming) {
    Character& player = Player();
    int losses = 0;
    struct Counter {
        int* count;
        void On() { ++*count; }
    } counter{&losses};
    TheEventManager::OnGameOver.Subscribe({&counter, &Counter::On});
    CharacterBase& soldier = Soldier();
    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    Arrow& arrow = *object->GetComponent<Arrow>();
    arrow.Init(soldier);
    // Shows at the end whether the figure is still there; the reference would test false after a
    // removal.
    engine::Ref<engine::GameObject> root = &player.gameObject();
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(player, arrow);
    // One death posts one loss, and it does so inside the call, before any frame has run.
    EXPECT_EQ(losses, 1);
    // Unlike an enemy's, the player's death leaves the drop flag of his weapon unset.
    EXPECT_FALSE(player.m_CharacterOutfit->bDropWeapon);
    for (engine::Rigidbody2D* body : player.LIST_RIGI_BODY)
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    Aim({0.0f, 0.0f}, {1.0f, 1.0f});
    Release();
    // Three seconds, longer than the two after which a dead enemy is removed, and long enough for
    // a throw to have left.
    runtime_.StepFrames(180);
    EXPECT_TRUE(root);
    EXPECT_EQ(Flying(), 0);
    // The event outlives the test and `counter` does not, so it must be taken off before the
    // function returns.
    TheEventManager::OnGameOver.Unsubscribe({&counter, &Counter::On});
}

TEST_F(PlayerFixture, AimedThrowFliesIntoASoldierAndScores) {
    Player();
    CharacterBase& soldier = Soldier({0.0f, -3.66f});
    // Aimed just above level with a long drag for full power: the throw drops into the soldier's body.
    Aim({-6.0f, -4.5f}, {-3.0f, -3.56f});
    Release();
    // Ends at the first recorded hit or gives up after 1.5 s. The assertion also protects the
    // front() calls below, which need a non-empty list.
    ASSERT_TRUE(StepUntil([&] { return !recorder_.hits.empty(); }, 1.5f));
    EXPECT_EQ(recorder_.hits.front().kind, HitRecorder::Kind::body);
    EXPECT_EQ(recorder_.hits.front().character, &soldier);
    EXPECT_LT(soldier.iCurrent_Hp, 100);
    // A lower bound, because the points depend on the outcome: 200 if the soldier survives the
    // body hit, 300 if it kills him.
    EXPECT_GE(level_->iPlayerScore, 200);
}

}  // namespace
}  // namespace game::testing
