// What a projectile does on contact, by the role of what it touched. Most cases hand the projectile the contact
// the physics would report (OnTriggerEnter with the touched collider); the first ones fly real throws.

#include <gtest/gtest.h>

#include "battle/outfit/AnimationManager.hpp"
#include "battle/weapon/Fireball.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "tests/battle/BattleFixture.hpp"

namespace game::testing {
namespace {

using Kind = HitRecorder::Kind;

// Checks how a projectile reacts to what it touches: it sticks, bounces, is removed or passes
// through. The fixture places a player and a soldier, and the tests take a throw, pass it a
// collider with a certain role, then read the projectile's body and flags, the recorder's hits and
// the level's score. Calling the contact handler directly removes aim and timing from the result,
// while the real throws step the physics until something happens. Recorded hits tell which event
// was posted and on whom.
class ArrowContact : public BattleFixture {
  protected:
    ArrowContact() {
        player_ = &Figure("character_player", TheEnumManager::KIND_OF_CHARACTER::character, {-6.57f, -3.66f});
        player_->ORIGINAL_HP(100);
        player_->DAMAGE = 10;
        soldier_ = &Soldier({4.0f, -3.66f});
    }
    // front() needs a loaded catalogue with at least one entry. Which hat it is doesn't matter,
    // since the tests only need the soldier to wear one.
    const HatData* AnyHat() const { return &TheWeaponManager::Instance->LIST_HAT().front(); }
    const ShieldData* AnyShield() const { return &TheWeaponManager::Instance->LIST_SHIELD().front(); }
    /// A player throw in mid-air near the soldier, as it is when the contact is reported.
    Arrow& Flying(engine::Vector2 velocity = {12.0f, 0.0f}) {
        Arrow& spear = Throw(*player_, {2.0f, -2.0f}, velocity);
        return spear;
    }
    // Builds a bare object with a box and a role, standing in for scenery or a drop. The caller
    // may still move or resize it, as the ground test does.
    engine::GameObject& Tagged(TheEnumManager::COLLIDER role) {
        engine::GameObject& object = engine::GameObject::Create("tagged");
        object.AddComponent<engine::BoxCollider2D>();
        object.AddComponent<TheCollider>(role);
        return object;
    }
    CharacterBase* player_ = nullptr;
    CharacterBase* soldier_ = nullptr;
};

TEST_F(ArrowContact, ThrowIntoTheBodySticksItsImageInThePartAndPostsABodyHit) {
    // Starts 3.5 units left of the soldier at 25 units per second, so it arrives in about 0.14 s,
    // well inside the one second allowed below.
    Arrow& spear = Throw(*player_, {0.5f, -3.3f}, {25.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return !recorder_.hits.empty(); }, 1.0f));
    ASSERT_EQ(recorder_.hits.size(), 1u);
    EXPECT_EQ(recorder_.hits[0].kind, Kind::body);
    EXPECT_EQ(recorder_.hits[0].character, soldier_);
    EXPECT_EQ(recorder_.hits[0].arrow, &spear);
    // The projectile went back to its pool; its image stays in the part it struck, drawn behind the figure.
    EXPECT_FALSE(spear.gameObject().activeSelf());
    // The arrow object is inactive by now but still holds references to the image and the blood it
    // left behind, which is how the test reaches them.
    engine::GameObject* stuck = spear.objEffectDetail.get();
    ASSERT_NE(stuck, nullptr);
    EXPECT_TRUE(stuck->activeInHierarchy());
    EXPECT_TRUE(stuck->transform().IsChildOf(soldier_->transform()));
    auto* image = stuck->GetComponent<ArrowDetail>()->_thisSpriteRenderder;
    EXPECT_EQ(image->sprite(), spear.GetSprite());
    EXPECT_EQ(image->sortingOrder(), -20);
    engine::GameObject* blood = spear.objEffectBlood.get();
    ASSERT_NE(blood, nullptr);
    EXPECT_TRUE(blood->activeInHierarchy());
    // Blood and image hang under the same parent, so both follow the struck part when it moves.
    EXPECT_EQ(blood->transform().parent(), stuck->transform().parent());
    EXPECT_EQ(blood->transform().localPosition(), (engine::Vector3{}));
    EXPECT_FLOAT_EQ(spear.vBloodAngle.y, 90.0f);
}

TEST_F(ArrowContact, StuckImageMovesWithTheBodyPart) {
    Throw(*player_, {0.5f, -3.3f}, {25.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return !recorder_.hits.empty(); }, 1.0f));
    engine::GameObject* stuck = recorder_.hits[0].arrow->objEffectDetail.get();
    // Taken before the soldier moves from x = 4 to x = 5. The image has to shift by the same 1
    // unit, which it does only as a child of the body part.
    const engine::Vector3 before = stuck->transform().position();
    soldier_->CURRENT_POS({5.0f, -3.66f});
    const engine::Vector3 after = stuck->transform().position();
    EXPECT_NEAR(after.x - before.x, 1.0f, 1e-4f);
}

TEST_F(ArrowContact, ThrowIntoTheGroundIsRemovedAtOnce) {
    engine::GameObject& ground = Tagged(TheEnumManager::COLLIDER::is_ground);
    ground.transform().position({0.0f, -5.5f, 0.0f});
    // One unit high and centred at y = -5.5, the box spans -6 to -5, below the throw's start at
    // -2. At 2 units per second the throw travels at most 3 units in 1.5 s and stays short of the
    // soldier, so an empty hit list is expected.
    ground.GetComponent<engine::BoxCollider2D>()->size({30.0f, 1.0f});
    Arrow& spear = Throw(*player_, {-2.0f, -2.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(StepUntil([&] { return !spear.gameObject().activeSelf(); }, 1.5f));
    EXPECT_TRUE(level_->LIST_ARROW_IN_GAMEPLAY.empty());
    EXPECT_TRUE(recorder_.hits.empty());
}

TEST_F(ArrowContact, HatTurnsAHeadStrikeAwayAtAFifthOfItsSpeedAndLaterContactsAreIgnored) {
    soldier_->HAT = AnyHat();
    // Both components are non-zero, so the test sees a reversal of the whole velocity: (12, -4)
    // turns into (-2.4, 0.8).
    Arrow& spear = Flying({12.0f, -4.0f});
    const engine::Vector2 before = spear._thisRigi->velocity();
    spear.OnTriggerEnter(ZoneOf(*soldier_, "head"));
    ASSERT_EQ(recorder_.hits.size(), 1u);
    EXPECT_EQ(recorder_.hits[0].kind, Kind::hat);
    const engine::Vector2 after = spear._thisRigi->velocity();
    EXPECT_NEAR(after.x, -0.2f * before.x, 1e-3f);
    EXPECT_NEAR(after.y, -0.2f * before.y, 1e-3f);
    EXPECT_FALSE(spear.bAllowRotation);
    EXPECT_FALSE(spear.bCanCauseDamage);
    EXPECT_TRUE(spear.gameObject().activeSelf());
    // The hat has already cleared bCanCauseDamage, so this touch of the body must not add a second
    // hit.
    spear.OnTriggerEnter(ZoneOf(*soldier_, "body"));
    EXPECT_EQ(recorder_.hits.size(), 1u);
}

// One row of the strike table: the zone touched, what the soldier wears, whether he is a boss, and
// the expected outcome.
struct Strike {
    const char* zone;
    bool hat;
    bool shield;
    bool boss;
    Kind posted;
    // True when the throw leaves its image in the figure and is deactivated; false when it is
    // turned away and stays active.
    bool sticks;
};

class StrikeTable : public ArrowContact, public ::testing::WithParamInterface<Strike> {};

TEST_P(StrikeTable, ZoneAndEquipmentDecideTheEvent) {
    const Strike strike = GetParam();
    if (strike.hat) soldier_->HAT = AnyHat();
    if (strike.shield) soldier_->SHIELD = AnyShield();
    soldier_->IsBoss = strike.boss;
    // Hit points above any damage, so a hit never ends in a death that changes the picture.
    soldier_->ORIGINAL_HP(100000);
    Arrow& spear = Flying();
    spear.OnTriggerEnter(ZoneOf(*soldier_, strike.zone));
    ASSERT_EQ(recorder_.hits.size(), 1u);
    EXPECT_EQ(recorder_.hits[0].kind, strike.posted);
    EXPECT_EQ(recorder_.hits[0].character, soldier_);
    // Checks both halves of sticking together: the throw is deactivated exactly when an image was
    // left behind.
    EXPECT_EQ(!spear.gameObject().activeSelf(), strike.sticks);
    EXPECT_EQ(spear.objEffectDetail.get() != nullptr, strike.sticks);
}

// The rows show which protection covers which zone. A hat turns away strikes on the head but not
// on the body; a shield covers body and front leg but not the head. A boss struck on the bare head
// yields a plain body hit instead of a headshot, yet his hat still takes the strike first.
INSTANTIATE_TEST_SUITE_P(Zones, StrikeTable,
                         ::testing::Values(Strike{"head", false, false, false, Kind::headshot, true},
                                           Strike{"head", true, false, false, Kind::hat, false},
                                           Strike{"head", false, true, false, Kind::headshot, true},
                                           Strike{"head", false, false, true, Kind::body, true},
                                           Strike{"head", true, false, true, Kind::hat, false},
                                           Strike{"body", false, false, false, Kind::body, true},
                                           Strike{"body", false, true, false, Kind::shield, false},
                                           Strike{"body", true, false, false, Kind::body, true},
                                           Strike{"leg_front", false, true, false, Kind::shield, false},
                                           Strike{"arm_back", false, false, false, Kind::body, true}));

TEST_F(ArrowContact, StrikeOnACharacterWithoutHitPointsLeavesTheImageButPostsNothing) {
    // With no hit points left the soldier can still be struck, but the strike is only visual:
    // image and blood appear and no hit reaches the recorder.
    soldier_->CURRENT_HP(0);
    Arrow& spear = Flying();
    spear.OnTriggerEnter(ZoneOf(*soldier_, "body"));
    EXPECT_TRUE(recorder_.hits.empty());
    ASSERT_NE(spear.objEffectDetail.get(), nullptr);
    EXPECT_TRUE(spear.objEffectDetail->activeInHierarchy());
    EXPECT_NE(spear.objEffectBlood.get(), nullptr);
    EXPECT_FALSE(spear.gameObject().activeSelf());
}

TEST_F(ArrowContact, WeaponsOfOneThrowerPassEachOther) {
    Arrow& first = Flying();
    Arrow& second = Flying({10.0f, 3.0f});
    const engine::Vector2 before = first._thisRigi->velocity();
    // Both throws belong to the player, so the contact must leave the velocity untouched and add
    // no score.
    first.OnTriggerEnter(*second._thisCollider2D);
    EXPECT_EQ(first._thisRigi->velocity(), before);
    EXPECT_EQ(level_->iPlayerScore, 0);
}

TEST_F(ArrowContact, PlayerThrowMeetingAnEnemyArrowScoresAndBothFlyBack) {
    Arrow& spear = Flying({12.0f, 2.0f});
    // The same projectile template serves both sides; the character handed to Init makes this one
    // the soldier's.
    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    Arrow& enemyArrow = *object->GetComponent<Arrow>();
    enemyArrow.Init(*soldier_);
    enemyArrow.CURRENT_POS({3.0f, -2.0f});
    enemyArrow.SetBezierPath({3.0f, -2.0f}, {-6.0f, -2.0f}, 1.5f);
    // Confirms the starting state, so that the Dynamic body found after the contact is a change
    // made by it.
    ASSERT_EQ(enemyArrow._thisRigi->bodyType(), engine::RigidbodyType2D::Kinematic);

    spear.OnTriggerEnter(*enemyArrow._thisCollider2D);
    EXPECT_EQ(level_->iPlayerScore, 50);
    // The player's throw keeps its full speed and only reverses, from (12, 2) to (-12, -2), unlike
    // the fifth that is left after a hat or enemy ground.
    EXPECT_NEAR(spear._thisRigi->velocity().x, -12.0f, 1e-3f);
    EXPECT_NEAR(spear._thisRigi->velocity().y, -2.0f, 1e-3f);
    EXPECT_EQ(enemyArrow._thisRigi->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(enemyArrow._thisCollider2D->isTrigger());
    // The enemy arrow is released from its curve as a solid body with zero velocity; only the
    // player's throw is given a reversed one.
    EXPECT_EQ(enemyArrow._thisRigi->velocity(), (engine::Vector2{}));

    // The enemy arrow's own handling of the same meeting gives nothing.
    enemyArrow.OnTriggerEnter(*spear._thisCollider2D);
    EXPECT_EQ(level_->iPlayerScore, 50);
}

TEST_F(ArrowContact, EnemyGroundTurnsAThrowAwayAtAFifthOfItsSpeed) {
    Arrow& spear = Flying({10.0f, -5.0f});
    // The lookup by the base type Collider2D finds the box that Tagged added. Reversed at a fifth,
    // (10, -5) becomes (-2, 1).
    spear.OnTriggerEnter(*Tagged(TheEnumManager::COLLIDER::is_enemy_ground).GetComponent<engine::Collider2D>());
    EXPECT_NEAR(spear._thisRigi->velocity().x, -2.0f, 1e-3f);
    EXPECT_NEAR(spear._thisRigi->velocity().y, 1.0f, 1e-3f);
    EXPECT_FALSE(spear.bAllowRotation);
    EXPECT_TRUE(spear.gameObject().activeSelf());
}

TEST_F(ArrowContact, DropItemsAndUntaggedObjectsAreIgnored) {
    Arrow& spear = Flying({10.0f, -5.0f});
    const engine::Vector2 before = spear._thisRigi->velocity();
    spear.OnTriggerEnter(*Tagged(TheEnumManager::COLLIDER::is_drop_item).GetComponent<engine::Collider2D>());
    engine::GameObject& plain = engine::GameObject::Create("plain");
    // This object has a collider but no TheCollider, so the projectile finds no role to act on and
    // must fly on unchanged.
    spear.OnTriggerEnter(plain.AddComponent<engine::BoxCollider2D>());
    EXPECT_EQ(spear._thisRigi->velocity(), before);
    EXPECT_TRUE(spear.bCanCauseDamage);
    EXPECT_TRUE(spear.gameObject().activeSelf());
}

TEST_F(ArrowContact, OwnShieldLetsTheOwnThrowPassForHalfASecondThenPushesItBack) {
    engine::Collider2D& shield = ZoneOf(*player_, "shield");
    // Up and away from everyone, so nothing else touches it meanwhile.
    Arrow& spear = Throw(*player_, {-3.0f, 2.0f}, {-2.0f, 14.0f});
    spear.OnTriggerEnter(shield);
    EXPECT_NEAR(spear._thisRigi->velocity().x, -2.0f, 1e-3f);
    // At 60 frames per second 31 frames are about 0.52 s, just past the half second in which the
    // thrower's own shield lets the throw through.
    runtime_.StepFrames(31);
    // The flag shows that the grace period is over. The second check makes sure the throw wasn't
    // removed meanwhile, which would make the next contact meaningless.
    ASSERT_TRUE(spear.bCanBeHitMysefl);
    ASSERT_TRUE(spear.gameObject().activeSelf());
    spear.OnTriggerEnter(shield);
    // Pushed against its own up direction (its heading) with 10 to 20.
    const engine::Vector3 up = spear.transform().up();
    const engine::Vector2 pushed = spear._thisRigi->velocity();
    // Dot product with the unit up vector gives the signed speed along the heading. Negative means
    // backwards: a heading of (0, 1) and a velocity of (0, -15) give -15, inside the allowed
    // range.
    const float along = pushed.x * up.x + pushed.y * up.y;
    EXPECT_LE(along, -10.0f);
    EXPECT_GE(along, -20.0f);
}

TEST_F(ArrowContact, EnemyArrowIsPushedBackByThePlayersShieldAtOnce) {
    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    Arrow& enemyArrow = *object->GetComponent<Arrow>();
    enemyArrow.Init(*soldier_);
    // No frames are stepped after Init: the half second of grace applies to the player's own
    // throws, not to an enemy's arrow. Only the size of the push is checked, not its direction.
    enemyArrow.OnTriggerEnter(ZoneOf(*player_, "shield"));
    EXPECT_EQ(enemyArrow._thisRigi->bodyType(), engine::RigidbodyType2D::Dynamic);
    const float speed = enemyArrow._thisRigi->velocity().magnitude();
    EXPECT_GE(speed, 10.0f);
    EXPECT_LE(speed, 20.0f);
}

TEST_F(ArrowContact, RaisedShieldBubblePushesBackAndPostsAShieldHitOnThePlayer) {
    engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
    Arrow& enemyArrow = *object->GetComponent<Arrow>();
    enemyArrow.Init(*soldier_);
    // The contact is with the zone named "invincible", not with the carried shield, yet the
    // recorder must see a shield hit, credited to the player and not to the arrow's owner.
    enemyArrow.OnTriggerEnter(ZoneOf(*player_, "invincible"));
    ASSERT_EQ(recorder_.hits.size(), 1u);
    EXPECT_EQ(recorder_.hits[0].kind, Kind::shield);
    EXPECT_EQ(recorder_.hits[0].character, player_);
    EXPECT_GE(enemyArrow._thisRigi->velocity().magnitude(), 10.0f);
}

// Replaces the explosion with a counter, so the inherited contact handling runs as usual while its
// outcome can be counted without any effects.
class Exploding : public Fireball {
  public:
    int explosions = 0;
    void Explosion() override { ++explosions; }
};

TEST_F(ArrowContact, FireballStruckByAPlayerThrowScoresRemovesTheThrowAndExplodes) {
    engine::GameObject& object = engine::GameObject::Create("fireball");
    object.AddComponent<engine::BoxCollider2D>().isTrigger(true);
    object.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_weapon);
    auto& fireball = object.AddComponent<Exploding>();
    // The owner is assigned directly because this fireball is put together by hand instead of
    // being launched by the soldier.
    fireball._CharacterOwner = soldier_;
    Arrow& spear = Flying();
    // Here the fireball handles the contact, not the arrow as in the other tests. It has to award
    // the 50 points and remove the throw itself.
    fireball.OnTriggerEnter(*spear._thisCollider2D);
    EXPECT_EQ(fireball.explosions, 1);
    EXPECT_EQ(level_->iPlayerScore, 50);
    EXPECT_FALSE(spear.gameObject().activeSelf());

    engine::GameObject& other = engine::GameObject::Create("other fireball");
    other.AddComponent<engine::BoxCollider2D>().isTrigger(true);
    other.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_weapon);
    other.AddComponent<Exploding>();
    // The other object has the weapon role too but is a fireball without an owner, not a player's
    // throw, so the count has to stay at 1.
    fireball.OnTriggerEnter(*other.GetComponent<engine::Collider2D>());
    EXPECT_EQ(fireball.explosions, 1);
}

}  // namespace
}  // namespace game::testing
