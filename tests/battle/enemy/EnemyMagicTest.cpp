// The mage against the player's warrior: where it shows up, how many fireballs an attack throws and how flat
// each one flies, its jump afterwards, and a freeze that stops an attack.

#include <gtest/gtest.h>

#include <vector>

#include "battle/weapon/Fireball.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "foundation/WeaponData.hpp"
#include "tests/battle/enemy/EnemyFixture.hpp"

namespace game::testing {
namespace {

// Checks where a mage appears, how it throws fireballs, how a freeze stops it and what remains
// after its death. A test clones the player and the mage, calls Init, starts an attack and then
// hands over to Watch, which steps time and returns the fireballs released. Attack has to come
// before Watch, because Watch cancels the repeating attack and starts nothing itself. Release
// times are therefore counted from the start of the watch, right after the attack.
class MageTest : public EnemyFixture {
  protected:
    struct Release {
        float time;
        // A larger number means a flatter flight: over 6 units a height of 6 gives 1, a height of
        // 3 gives 2.
        float divisor;  // distance ÷ control-point height
    };
    /// Steps `seconds` and notes each fireball the mage lets go.
    std::vector<Release> Watch(EnemyMagic& mage, float seconds) {
        // Only the attack under watch: no repetition comes due meanwhile.
        mage.CancelInvoke("Attack");
        std::vector<Release> releases;
        // A fireball from an earlier attack may still be held, and starting from it keeps it from
        // being counted again.
        Fireball* last = mage._fireball.get();
        float time = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            runtime_.Step(kFrame);
            time += kFrame;
            Fireball* now = mage._fireball.get();
            // A new fireball shows as a changed pointer. An empty one is passed over without
            // touching last, so a fireball that vanishes does not count as a release.
            if (!now || now == last) continue;
            last = now;
            const float distance = engine::Vector2::Distance(now->vBeginPos, now->vTargetPos);
            releases.push_back({time, distance / now->fBezierHigh});
        }
        return releases;
    }
};

TEST_F(MageTest, ShowsUpOnTheRightOfTheField) {
    Player();
    EnemyMagic& mage = Mage();
    for (int entry = 0; entry < 10; ++entry) {
        mage.Init();
        const engine::Vector2 at = mage.CURRENT_POS();
        EXPECT_GE(at.x, -4.2f);
        EXPECT_LE(at.x, 8.0f);
        EXPECT_GE(at.y, -1.79f);
        EXPECT_LE(at.y, 3.0f);
    }
    ASSERT_NE(mage.WEAPON, nullptr);
    EXPECT_EQ(mage.WEAPON->eKindOfArrow, TheEnumManager::KIND_OF_ARROW::fireball);
    EXPECT_EQ(mage.DAMAGE, mage.WEAPON->DAMAGE_FOR_ENEMY());
}

TEST_F(MageTest, ABossThrowsThreeEverFlatterFireballsEightTenthsOfASecondApartThenJumps) {
    Player();
    EnemyMagic& mage = Mage();
    // Set before Init, because Init picks the boss weapon by it. Unlike the archer boss, the
    // damage stays at the weapon's plain value.
    mage.IsBoss = true;
    mage.Init();
    ASSERT_NE(mage.WEAPON, nullptr);
    EXPECT_EQ(mage.WEAPON->eWeapon, TheEnumManager::WEAPON::fireball_boss);
    EXPECT_EQ(mage.DAMAGE, mage.WEAPON->DAMAGE_FOR_ENEMY());
    const engine::Vector2 before = mage.CURRENT_POS();
    mage.Attack();
    // The releases fall at about 0.4, 1.2 and 2.0 seconds. The rest of the 3.5 seconds leaves room
    // for the jump and would reveal a fourth fireball.
    const std::vector<Release> releases = Watch(mage, 3.5f);
    ASSERT_EQ(releases.size(), 3u);
    const float divisors[] = {1.0f, 1.5f, 2.0f};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(releases[i].divisor, divisors[i], 1e-3f) << i;
    // 0.04 seconds is a little over two frames, since a release can only be noticed at the end of
    // a frame.
    EXPECT_NEAR(releases[0].time, 0.4f, 0.04f);
    EXPECT_NEAR(releases[1].time - releases[0].time, 0.8f, 0.04f);
    EXPECT_NEAR(releases[2].time - releases[1].time, 0.8f, 0.04f);
    EXPECT_FALSE(mage.bIsAttacking);
    EXPECT_NE(mage.CURRENT_POS(), before);
}

TEST_F(MageTest, BelowLevelTenAMageThrowsOneFireballPerAttack) {
    Record().CURRENT_LEVEL(9);
    Player();
    EnemyMagic& mage = Mage();
    mage.Init();
    // Three attacks in a row, so that a number of fireballs drawn at random would have more
    // chances to show.
    for (int attack = 0; attack < 3; ++attack) {
        mage.Attack();
        EXPECT_EQ(Watch(mage, 2.0f).size(), 1u) << attack;
    }
}

TEST_F(MageTest, AFireballFliesToThePlayersLineBeforeItExplodes) {
    Player();
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    // Centred at -5.4 and one unit high, the ground has its top at -4.9.
    ground.transform().position({0.0f, -5.4f, 0.0f});
    ground.AddComponent<engine::BoxCollider2D>().size({40.0f, 1.0f});
    ground.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_ground);
    std::vector<engine::Vector2> blasts;
    struct Listener {
        std::vector<engine::Vector2>* blasts;
        void On(Fireball& fireball) { blasts->push_back(static_cast<Arrow&>(fireball).CURRENT_POS()); }
    } listener{&blasts};
    TheEventManager::OnFireballExplosion.Subscribe({&listener, &Listener::On});
    EnemyMagic& mage = Mage();
    mage.Init();
    mage.CURRENT_POS({6.0f, 2.0f});
    mage.Attack();
    // A fireball's curve takes at least five seconds.
    ASSERT_TRUE(StepUntil([&] { return !blasts.empty(); }, 14.0f));
    // Not at the staff: down by the player, on its body, shield or the ground before it.
    EXPECT_LT(blasts.front().y, -2.0f);
    // The mage throws from about (6, 2), so a blast left of the middle and below -2 proves that
    // the fireball crossed the field first.
    EXPECT_LT(blasts.front().x, 0.0f);
    TheEventManager::OnFireballExplosion.Unsubscribe({&listener, &Listener::On});
}

TEST_F(MageTest, AMageFrozenWhenItsAttackComesDueDoesNothing) {
    Player();
    EnemyMagic& mage = Mage();
    mage.Init();
    // The freeze comes before the attack here, so the attack must not even begin; the unchanged
    // place at the end rules out the jump as well.
    mage.HandleActiveSupport(TheEnumManager::SUPPORT::freeze);
    const engine::Vector2 at = mage.CURRENT_POS();
    mage.Attack();
    EXPECT_FALSE(mage.bIsAttacking);
    EXPECT_TRUE(Watch(mage, 2.0f).empty());
    EXPECT_EQ(mage.CURRENT_POS(), at);
}

TEST_F(MageTest, DeathLeavesItsGroundUnderTheFallingFigureForTwoSeconds) {
    Player();
    EnemyMagic& mage = Mage();
    mage.Init();
    engine::Ref<engine::GameObject> ground = mage.objGround;
    ASSERT_TRUE(ground);
    mage.Die();
    EXPECT_EQ(ground->transform().parent(), nullptr);
    // Two seconds are 120 frames: at 100 the ground must still be there, at 130 it must be gone.
    runtime_.StepFrames(100);
    EXPECT_TRUE(ground);
    runtime_.StepFrames(30);
    EXPECT_FALSE(ground);
}

}  // namespace
}  // namespace game::testing
