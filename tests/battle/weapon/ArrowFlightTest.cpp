// A projectile's flight, removal and bookkeeping, on the headless battlefield.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/weapon/Fireball.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "tests/battle/BattleFixture.hpp"

namespace game::testing {
namespace {

// Follows projectiles through time instead of through contacts: launch, turning, layer change,
// trail, curve and removal. Player throws fly as physics bodies and are parked for reuse, while
// enemy shots are cloned, follow a curve and are destroyed. Tests launch one, step the runtime by
// an exact number of frames and read its body, its position and the level's list of arrows in
// play. Where a time limit or an edge is measured, gravity is switched off first, so that falling
// can't remove the projectile early.
class ArrowFlight : public BattleFixture {
  protected:
    // Creates a new figure on each call, so a test calls it once and keeps the reference.
    CharacterBase& Player() {
        return Figure("character_player", TheEnumManager::KIND_OF_CHARACTER::character, {-6.57f, -3.66f});
    }
    /// An enemy arrow cloned per shot, as an archer does: the player's template flown as the archer's.
    Arrow& EnemyShot(CharacterBase& archer, engine::Vector2 from, engine::Vector2 to) {
        engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
        auto* arrow = object->GetComponent<Arrow>();
        arrow->Init(archer);
        arrow->CURRENT_POS(from);
        arrow->SetBezierPath(from, to, 1.5f);
        return *arrow;
    }
};

TEST_F(ArrowFlight, PlayerThrowIsADynamicSolidBodyThatTurnsAlongItsVelocity) {
    CharacterBase& player = Player();
    Arrow& spear = Throw(player, {-2.0f, 2.0f}, {14.0f, 10.0f});
    EXPECT_EQ(spear._thisRigi->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(spear._thisCollider2D->isTrigger());
    // The throw starts upwards at 10, so waiting for a downward speed above 2 means it has passed
    // its peak and must have turned along the way.
    ASSERT_TRUE(StepUntil([&] { return spear._thisRigi->velocity().y < -2.0f; }, 1.5f));
    const engine::Vector2 v = spear._thisRigi->velocity();
    // The art lies along +x of its child; it must point where the weapon flies.
    const engine::Vector3 art = spear._thisSpriteRenderder->transform().right();
    // The cross product is zero when art and velocity are parallel. Scaling the tolerance by speed
    // makes it a limit on the angle, a sine of 0.02 or about 1.1 degrees. Opposite directions
    // would pass too, so the dot product below rules them out.
    EXPECT_NEAR(art.x * v.y - art.y * v.x, 0.0f, 0.02f * v.magnitude());
    EXPECT_GT(art.x * v.x + art.y * v.y, 0.0f);
    // The factor turns radians into degrees, and the 90 is taken off because the heading is the
    // object's up axis: flying along +x gives -90, flying straight up gives 0.
    EXPECT_NEAR(spear._fAngleRoration, std::atan2(v.y, v.x) * 57.29578f - 90.0f, 0.5f);
}

TEST_F(ArrowFlight, MovesToTheFlightLayerAfterTwoHundredthsOfASecond) {
    CharacterBase& player = Player();
    Arrow& spear = Throw(player, {-2.0f, 4.0f}, {10.0f, 0.0f});
    EXPECT_EQ(spear.gameObject().layer(), Arrow::kLaunchLayer);
    // One frame is about 0.017 s, still under the 0.02 s limit; the second brings it to 0.033 s
    // and the layer changes.
    runtime_.Step(kFrame);
    EXPECT_EQ(spear.gameObject().layer(), Arrow::kLaunchLayer);
    runtime_.Step(kFrame);
    EXPECT_EQ(spear.gameObject().layer(), Arrow::kFlightLayer);
}

TEST_F(ArrowFlight, LaunchAndRemovalAreTrackedByTheLevel) {
    CharacterBase& player = Player();
    Arrow& spear = Throw(player, {-2.0f, 4.0f}, {0.0f, 0.0f});
    ASSERT_EQ(level_->LIST_ARROW_IN_GAMEPLAY.size(), 1u);
    EXPECT_TRUE(level_->CheckArrowAlive());
    // Held in the air it never leaves the area: the 3.0 s limit parks it.
    spear._thisRigi->gravityScale(0.0f);
    // 170 frames are 2.83 s, just before the limit, and 15 more make 3.08 s, just after it.
    runtime_.StepFrames(170);
    EXPECT_TRUE(spear.gameObject().activeSelf());
    runtime_.StepFrames(15);
    EXPECT_FALSE(spear.gameObject().activeSelf());
    EXPECT_EQ(spear.CURRENT_POS(), (engine::Vector2{1000.0f, 1000.0f}));
    EXPECT_TRUE(level_->LIST_ARROW_IN_GAMEPLAY.empty());
    EXPECT_FALSE(level_->CheckArrowAlive());
}

TEST_F(ArrowFlight, ALaterLaunchCancelsTheEarlierThreeSecondLimit) {
    CharacterBase& player = Player();
    Arrow& spear = Throw(player, {-2.0f, 4.0f}, {0.0f, 0.0f});
    spear._thisRigi->gravityScale(0.0f);
    runtime_.StepFrames(120);
    // Launches the same object again after 2 s. If the first limit were still pending, it would
    // remove the throw about a second later, within the frames stepped next.
    spear.Init(player);
    runtime_.StepFrames(70);  // 3.17 s after the first launch, 1.17 s after the second
    EXPECT_TRUE(spear.gameObject().activeSelf());
}

struct Outside {
    engine::Vector2 at;
    bool removed;
};

class ArrowBounds : public ArrowFlight, public ::testing::WithParamInterface<Outside> {};

TEST_P(ArrowBounds, LeavingTheBattleAreaRemovesTheProjectileInItsNextFrame) {
    CharacterBase& player = Player();
    // With no speed and no gravity the throw stays where it is put, so the starting point alone
    // decides whether it is removed.
    Arrow& spear = Throw(player, GetParam().at, {0.0f, 0.0f});
    spear._thisRigi->gravityScale(0.0f);
    runtime_.Step(kFrame);
    EXPECT_EQ(!spear.gameObject().activeSelf(), GetParam().removed);
    EXPECT_EQ(level_->LIST_ARROW_IN_GAMEPLAY.empty(), GetParam().removed);
}

// The pairs close in on the edges: 11.9 stays and 12.5 goes on the right, -7.2 stays and -7.4 goes
// below. The throw at a height of 30 stays, so a high throw can come down again.
INSTANTIATE_TEST_SUITE_P(Edges, ArrowBounds,
                         ::testing::Values(Outside{{12.5f, 0.0f}, true}, Outside{{-12.5f, 0.0f}, true},
                                           Outside{{0.0f, -7.4f}, true}, Outside{{0.0f, 30.0f}, false},
                                           Outside{{11.9f, -7.2f}, false}));

TEST_F(ArrowFlight, EnemyArrowFollowsItsCurveAsATriggerAndStandsStillWhileTimeIsStopped) {
    CharacterBase& archer = Soldier({6.0f, -3.66f});
    Arrow& arrow = EnemyShot(archer, {6.0f, -2.5f}, {-3.0f, -2.5f});
    EXPECT_EQ(arrow._thisRigi->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(arrow._thisCollider2D->isTrigger());
    // The height equals the horizontal span divided by the third argument: from 6 to -3 is 9, and
    // 9 / 1.5 = 6.
    EXPECT_FLOAT_EQ(arrow.fBezierHigh, 6.0f);
    runtime_.StepFrames(20);
    Bezier reference;
    // Evaluated at the arrow's own curve time, so the test checks the position on the curve
    // without assuming how fast the arrow moves along it.
    const engine::Vector2 expected = reference.GetBezier({6.0f, -2.5f}, {-3.0f, -2.5f}, 6.0f, arrow.fTimeBezier);
    EXPECT_NEAR(arrow.CURRENT_POS().x, expected.x, 1e-4f);
    EXPECT_NEAR(arrow.CURRENT_POS().y, expected.y, 1e-4f);
    EXPECT_GT(arrow.CURRENT_POS().y, -2.5f);

    runtime_.timeScale(0.0f);
    const engine::Vector2 held = arrow.CURRENT_POS();
    runtime_.StepFrames(10);
    EXPECT_EQ(arrow.CURRENT_POS(), held);
    runtime_.timeScale(1.0f);
}

TEST_F(ArrowFlight, EnemyArrowIsDestroyedOnRemovalWhileAPlayerThrowIsParked) {
    CharacterBase& archer = Soldier({6.0f, -3.66f});
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, when
    // a plain reference would dangle.
    engine::Ref<engine::GameObject> enemyArrow = &EnemyShot(archer, {6.0f, -2.5f}, {-3.0f, -2.5f}).gameObject();
    enemyArrow->GetComponent<Arrow>()->Destroy();
    runtime_.Step(kFrame);
    EXPECT_FALSE(enemyArrow);

    CharacterBase& player = Player();
    engine::Ref<engine::GameObject> spear = &Throw(player, {0.0f, 0.0f}, {1.0f, 1.0f}).gameObject();
    // The same call as for the enemy arrow, but the object survives, only inactive, ready for a
    // later throw.
    spear->GetComponent<Arrow>()->Destroy();
    runtime_.Step(kFrame);
    ASSERT_TRUE(spear);
    EXPECT_FALSE(spear->activeSelf());
}

TEST_F(ArrowFlight, CurveWithoutACatalogueRecordLogs) {
    CharacterBase& archer = Soldier({6.0f, -3.66f});
    Arrow& arrow = EnemyShot(archer, {6.0f, -2.5f}, {-3.0f, -2.5f});
    arrow.DATA = nullptr;
    arrow.SetBezierPath({6.0f, -2.5f}, {-3.0f, -2.5f}, 2.0f);
    EXPECT_TRUE(log_.Contains("DATA=null"));
    // Without a record the curve is still set up: the span of 9 divided by 2 gives 4.5.
    EXPECT_FLOAT_EQ(arrow.fBezierHigh, 4.5f);
}

TEST_F(ArrowFlight, TrailShowsAfterLaunchAndIsErasedWhenParked) {
    CharacterBase& player = Player();
    Arrow& spear = Throw(player, {-2.0f, 4.0f}, {3.0f, 3.0f});
    ASSERT_NE(spear._thisTrailRenderder, nullptr);
    EXPECT_EQ(spear._thisTrailRenderder->time(), 0.0f);
    // Four frames are about 0.07 s; by then the trail has gone from a length of 0 to 0.4 s.
    runtime_.StepFrames(4);
    EXPECT_FLOAT_EQ(spear._thisTrailRenderder->time(), 0.4f);
    spear.Destroy();
    EXPECT_EQ(spear._thisTrailRenderder->time(), 0.0f);
}

TEST_F(ArrowFlight, AnyFireballExplosionKnocksFlyingThrowsBackAtAFifthOfTheirSpeed) {
    CharacterBase& player = Player();
    Arrow& spear = Throw(player, {-2.0f, 4.0f}, {10.0f, 5.0f});
    // One frame of flight lets gravity act, so the speed is read just before the explosion instead
    // of being taken from the launch values.
    runtime_.Step(kFrame);
    const engine::Vector2 before = spear._thisRigi->velocity();
    engine::GameObject& object = engine::GameObject::Create("fireball");
    auto& fireball = object.AddComponent<Fireball>();
    // Posting the event directly shows that the throw reacts to the announcement itself. This
    // fireball has no collider and never touches it.
    TheEventManager::PostEvent_FireballExplosion(fireball);
    const engine::Vector2 after = spear._thisRigi->velocity();
    EXPECT_NEAR(after.x, -0.2f * before.x, 1e-3f);
    EXPECT_NEAR(after.y, -0.2f * before.y, 1e-3f);
}

}  // namespace
}  // namespace game::testing
