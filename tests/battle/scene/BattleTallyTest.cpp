// The tally of the player's throws and hits that the run's report reads.

#include <gtest/gtest.h>

#include "battle/scene/BattleTally.hpp"
#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/ProjectileLibrary.hpp"
#include "foundation/TheEventManager.hpp"
#include "tests/battle/scene/SceneFixture.hpp"

namespace game::testing {
namespace {

using TallyTest = SceneFixture;

TEST_F(TallyTest, EveryThrowOfThePlayerCountsFromItsFirstLaunchOn) {
    Enter(13);
    ASSERT_TRUE(StepUntil([] { return Character::Instance->bIntroMovingCompleted; }, 2.0f));
    const BattleTally& tally = *BattleTally::Instance;
    constexpr int kThrows = 4;
    for (int i = 0; i < kThrows; ++i) {
        engine::Input::InjectDown(Screen({-2.0f, 0.0f}));
        runtime_->Step(kFrame);
        engine::Input::InjectMove(Screen({0.0f, 1.0f}));
        runtime_->Step(kFrame);
        engine::Input::InjectUp(Screen({0.0f, 1.0f}));
        runtime_->StepFrames(30);  // past the 0.3 s between throws
    }
    EXPECT_EQ(tally.throws, kThrows);
    // A projectile that is not one of the player's pooled weapons is not a throw.
    engine::GameObject* other = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    ASSERT_NE(other, nullptr);
    TheEventManager::PostEvent_OnNewArrow(*other->GetComponent<Arrow>());
    EXPECT_EQ(tally.throws, kThrows);
}

TEST_F(TallyTest, HitsAreCountedByKind) {
    Enter(13);
    using HIT = BattleTally::HIT;
    for (HIT hit : {HIT::body, HIT::body, HIT::headshot, HIT::hat, HIT::shield, HIT::weapon, HIT::fireball}) {
        BattleTally::Count(hit);
    }
    const BattleTally& tally = *BattleTally::Instance;
    EXPECT_EQ(tally.body, 2);
    EXPECT_EQ(tally.headshot, 1);
    EXPECT_EQ(tally.hat, 1);
    EXPECT_EQ(tally.shield, 1);
    EXPECT_EQ(tally.weapon, 1);
    EXPECT_EQ(tally.fireball, 1);
}

}  // namespace
}  // namespace game::testing
