// The archer against the player's warrior: where each move style starts and how it walks its waypoints, its
// curved arrows and what they do to the player.

#include <gtest/gtest.h>

#include <vector>

#include "battle/enemy/ArcherTemplateLoader.hpp"
#include "battle/weapon/Arrow.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/WeaponData.hpp"
#include "tests/battle/enemy/EnemyFixture.hpp"

namespace game::testing {
namespace {

using STYLE = ARCHER_MOVE_STYLE;

// Checks where an archer starts, how it walks, how it shoots, freezes and dies, and what its arrow
// does to the player. The tests share one order: the player is cloned first, then the archer,
// whose style, path or boss flag is set before Init draws its place and builds its path. After
// that, time moves only when a test steps the runtime, so delays are checked by counting frames,
// sixty to the second. The arrow tests at the end build the arrow by hand instead of calling
// Attack, so that its aim and weapon are fixed.
struct StartArea {
    const char* name;
    STYLE style;
    const char* archer;
    float xMin, xMax, yMin, yMax;
};

// The parameter comes through WithParamInterface because the fixture is a test class already;
// TestWithParam would bring in that base a second time.
class ArcherStyle : public EnemyFixture, public ::testing::WithParamInterface<StartArea> {};

TEST_P(ArcherStyle, StartsInItsAreaAndWalksItsTemplatesWaypointsInOrder) {
    const StartArea& area = GetParam();
    Player();
    EnemyArcher& archer = Archer(area.style, area.archer);
    const ArcherTemplate* record = ArcherTemplateLoader::Find(area.archer);
    ASSERT_NE(record, nullptr);
    // Several entries: each draws its own place inside the area.
    for (int entry = 0; entry < 8; ++entry) {
        // Init can be called again on the same archer: it draws a new place and rebuilds the path,
        // which the size check below would show if points piled up.
        archer.Init();
        const engine::Vector2 at = archer.CURRENT_POS();
        // Where a row gives the same minimum and maximum, as x = 1.0 for horizontal, these pairs
        // of checks demand that exact value.
        EXPECT_GE(at.x, area.xMin);
        EXPECT_LE(at.x, area.xMax);
        EXPECT_GE(at.y, area.yMin);
        EXPECT_LE(at.y, area.yMax);
    }
    const engine::Vector2 start = archer.CURRENT_POS();
    const std::vector<engine::Vector2>& offsets = record->PathOf(area.style);
    // The template holds offsets and LIST_PATH holds places on the field, counted from the last
    // start drawn. From a start at (1, 0.5) an offset of (2, 0) becomes (3, 0.5).
    ASSERT_EQ(archer.LIST_PATH.size(), offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_NEAR(archer.LIST_PATH[i].x, start.x + offsets[i].x, 1e-4f) << i;
        EXPECT_NEAR(archer.LIST_PATH[i].y, start.y + offsets[i].y, 1e-4f) << i;
    }
    // The no_move row ends here after five seconds without a step. The code below needs at least
    // one waypoint, since it takes a remainder by their number.
    if (offsets.empty()) {
        runtime_.StepFrames(300);
        EXPECT_EQ(archer.CURRENT_POS(), start);
        return;
    }
    // Walk a lap and a half, noting each waypoint as it is reached.
    std::vector<int> reached;
    int last = archer.iIndexPos;
    // With four waypoints the loop wants 4 + 2 + 1 = 7 arrivals. The limit of 2400 frames, forty
    // seconds, ends it if the archer gets stuck.
    for (int frame = 0; frame < 60 * 40 && reached.size() < offsets.size() + offsets.size() / 2 + 1; ++frame) {
        runtime_.Step(kFrame);
        // The archer faces a living player during the walk, so a death stops the test at once and
        // tells the frame.
        ASSERT_TRUE(recorder_.deaths.empty()) << "frame " << frame;
        if (archer.iIndexPos == last) continue;
        // iIndexPos is the waypoint being walked to. When it changes, the one before has just been
        // reached, and the archer must still stand on it in that same frame.
        const engine::Vector2 point = archer.LIST_PATH[static_cast<std::size_t>(last)];
        EXPECT_NEAR(archer.CURRENT_POS().x, point.x, 1e-3f);
        EXPECT_NEAR(archer.CURRENT_POS().y, point.y, 1e-3f);
        reached.push_back(last);
        last = archer.iIndexPos;
    }
    // More than one full lap is needed to prove that the walk starts over. Four waypoints then
    // give 0, 1, 2, 3, 0, 1, 2.
    ASSERT_GT(reached.size(), offsets.size());
    for (std::size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], static_cast<int>(i % offsets.size())) << i;
}

// The rows alternate between the two archer templates, so both have their paths walked without
// doubling the number of runs.
INSTANTIATE_TEST_SUITE_P(
    Styles, ArcherStyle,
    ::testing::Values(StartArea{"no_move", STYLE::no_move, "enemy_archer_1", -2.0f, 8.0f, -1.79f, 3.0f},
                      StartArea{"horizontal", STYLE::horizontal, "enemy_archer_2", 1.0f, 1.0f, -2.0f, 2.0f},
                      StartArea{"horizontal_ziczac", STYLE::horizontal_ziczac, "enemy_archer_1", 1.0f, 1.0f, -2.0f,
                                2.0f},
                      StartArea{"square", STYLE::square, "enemy_archer_2", -1.3f, 5.3f, -1.0f, 1.3f},
                      StartArea{"triangle", STYLE::triangle, "enemy_archer_1", -1.3f, 5.3f, -1.0f, 1.3f},
                      StartArea{"vertical", STYLE::vertical, "enemy_archer_2", -1.5f, 7.0f, 0.5f, 0.5f},
                      StartArea{"vertical_ziczac", STYLE::vertical_ziczac, "enemy_archer_1", -1.5f, 7.0f, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

class ArcherTest : public EnemyFixture {};

TEST_F(ArcherTest, AStandingArcherNeverWalksEvenWithWaypoints) {
    Player();
    EnemyArcher& archer = Archer(STYLE::no_move);
    archer.SetMovePath({{0.0f, 0.0f}, {3.0f, 0.0f}});
    archer.Init();
    // The path was taken in, so it is the style alone that keeps the archer in place below.
    ASSERT_EQ(archer.iTotalPathPoint, 2);
    const engine::Vector2 start = archer.CURRENT_POS();
    runtime_.StepFrames(240);
    EXPECT_EQ(archer.CURRENT_POS(), start);
}

TEST_F(ArcherTest, AWalkingArcherWithoutAPathStaysAtItsStart) {
    Player();
    EnemyArcher& archer = Archer(STYLE::square);
    // An empty list still replaces the template's path. If the square from the template were used
    // instead, the archer would leave its start.
    archer.SetMovePath({});
    archer.Init();
    const engine::Vector2 start = archer.CURRENT_POS();
    runtime_.StepFrames(240);
    EXPECT_EQ(archer.CURRENT_POS(), start);
}

TEST_F(ArcherTest, ALevelsOwnPathReplacesTheTemplatesAndStandsStillForHalfASecondFirst) {
    Player();
    EnemyArcher& archer = Archer(STYLE::horizontal);
    archer.SetMovePath({{0.0f, 0.0f}, {-2.0f, 0.0f}});
    archer.Init();
    const engine::Vector2 start = archer.CURRENT_POS();
    ASSERT_EQ(archer.LIST_PATH.size(), 2u);
    EXPECT_NEAR(archer.LIST_PATH[1].x, start.x - 2.0f, 1e-4f);
    // 25 frames are about 0.42 seconds, just inside the pause.
    runtime_.StepFrames(25);
    EXPECT_EQ(archer.CURRENT_POS(), start);
    // At 85 frames, about 1.4 seconds, some 0.9 seconds of walking lie behind it. The check asks
    // only for more than 0.3 units to the left, so it does not depend on the exact speed.
    runtime_.StepFrames(60);
    EXPECT_LT(archer.CURRENT_POS().x, start.x - 0.3f);
    EXPECT_NEAR(archer.CURRENT_POS().y, start.y, 1e-4f);
}

TEST_F(ArcherTest, ShootsACurvedArrowOnThePlayersLineFourTenthsOfASecondAfterItsAttack) {
    Character& player = Player();
    EnemyArcher& archer = Archer(STYLE::no_move);
    archer.Init();
    ASSERT_NE(archer.WEAPON, nullptr);
    archer.Attack();
    EXPECT_TRUE(archer.bIsAttacking);
    // The release is due at 0.4 seconds, which is 24 frames. The test looks on both sides of it:
    // nothing after 20, an arrow after 26.
    runtime_.StepFrames(20);
    EXPECT_FALSE(archer._ArrowToShot);
    runtime_.StepFrames(6);
    Arrow* arrow = archer._ArrowToShot.get();
    ASSERT_NE(arrow, nullptr);
    // The release also ends the attack; the flag does not wait for the arrow to land.
    EXPECT_FALSE(archer.bIsAttacking);
    EXPECT_EQ(arrow->_CharacterOwner.get(), &archer);
    EXPECT_EQ(arrow->eWeapon, archer.WEAPON->eWeapon);
    // A kinematic body is not moved by gravity or forces, so the arrow can keep to its curve, and
    // as a trigger it reports contacts without being pushed off it.
    EXPECT_EQ(arrow->_thisRigi->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(arrow->_thisCollider2D->isTrigger());
    const engine::Vector3 hand = archer.m_tranAttackPoin->position();
    // The hand has moved on a little with the draw since the release.
    EXPECT_NEAR(arrow->vBeginPos.x, hand.x, 0.05f);
    EXPECT_NEAR(arrow->vBeginPos.y, hand.y, 0.05f);
    // Only x carries the random miss; the height aimed at is exactly the player's.
    EXPECT_FLOAT_EQ(arrow->vTargetPos.y, player.CURRENT_POS().y);
    EXPECT_LE(std::abs(arrow->vTargetPos.x - player.CURRENT_POS().x), EnemyArcher::kMissSpread);
    // The curve grows with the distance: a shot over 6 units gets a height of 6 / 1.5 = 4.
    EXPECT_NEAR(arrow->fBezierHigh, engine::Vector2::Distance(arrow->vBeginPos, arrow->vTargetPos) / 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(arrow->transform().localScale().x, 1.0f);
}

TEST_F(ArcherTest, FrozenBeforeTheReleaseItLetsNoArrowGo) {
    Player();
    EnemyArcher& archer = Archer(STYLE::no_move);
    archer.Init();
    archer.Attack();
    // 12 frames are 0.2 seconds, half the delay, so the attack has begun and the arrow is still
    // held. The 60 frames after the freeze run well past the moment of release.
    runtime_.StepFrames(12);
    archer.HandleActiveSupport(TheEnumManager::SUPPORT::freeze);
    ASSERT_TRUE(archer.IsFreezeActived);
    runtime_.StepFrames(60);
    EXPECT_FALSE(archer._ArrowToShot);
}

TEST_F(ArcherTest, ABossArchersArrowsAreLargerAndHitThreeTimesHarder) {
    Player();
    EnemyArcher& archer = Archer(STYLE::no_move);
    // Must be set before Init, which works out the damage: a weapon worth 10 gives a boss 30.
    archer.IsBoss = true;
    archer.Init();
    ASSERT_NE(archer.WEAPON, nullptr);
    EXPECT_EQ(archer.DAMAGE, 3 * archer.WEAPON->DAMAGE_FOR_ENEMY());
    archer.Attack();
    runtime_.StepFrames(30);
    ASSERT_TRUE(archer._ArrowToShot);
    EXPECT_FLOAT_EQ(archer._ArrowToShot->transform().localScale().x, 1.5f);
}

TEST_F(ArcherTest, DeathDropsTheFigureOnItsGroundAndRemovesBoth) {
    Player();
    EnemyArcher& archer = Archer(STYLE::no_move);
    archer.Init();
    engine::GameObject* ground = archer.objGround.get();
    ASSERT_NE(ground, nullptr);
    // Taken before the death, as the height the limbs are measured against a second and a half
    // later.
    const float top = ground->transform().position().y + 0.15f;
    archer.Die();
    // The ground is cut loose from the figure, so it can stay in place while the body falls onto
    // it.
    EXPECT_EQ(ground->transform().parent(), nullptr);
    runtime_.StepFrames(90);
    // The ragdoll rests on its ledge instead of falling through it.
    for (engine::Rigidbody2D* limb : archer.LIST_RIGI_BODY) EXPECT_GT(limb->position().y, top - 0.5f);
    // A Ref turns false once its object is destroyed, which the plain pointer cannot show. It is
    // made here while the ground still stands; 40 frames later, about 2.2 seconds after the death,
    // it must be gone.
    engine::Ref<engine::GameObject> left = ground;
    runtime_.StepFrames(40);
    EXPECT_FALSE(left);
}

// An arrow on the archer's curve aimed at the player's middle, as a shot that rolled a hit flies.
struct Guard {
    const char* name;
    // When false, the test takes the shield away from the player before the shot.
    bool carryShield;
    // Raises the carried shield through the controller, so it makes sense only together with
    // carryShield.
    bool raiseShield;
    // The expected outcome: true for a body hit, false for an arrow turned away.
    bool loseHitPoints;
};

class ArcherArrowOnThePlayer : public EnemyFixture, public ::testing::WithParamInterface<Guard> {};

TEST_P(ArcherArrowOnThePlayer, StrikesTheBodyUnlessAShieldTurnsItAway) {
    const Guard& guard = GetParam();
    Character& player = Player();
    if (!guard.carryShield) {
        player.SHIELD = nullptr;
        // Both the shield's data and its hit zone have to go, or the zone could still meet the
        // arrow before the body does.
        ZoneOf(player, "shield").enabled(false);
    }
    if (guard.raiseShield) {
        controller_->isWatchAD = true;
        controller_->holdShieldAll();
        ASSERT_TRUE(controller_->isShieldAll);
    }
    EnemyArcher& archer = Archer(STYLE::no_move);
    archer.Init();
    // Placed after Init, which would otherwise draw a random spot, and before the hand is read, so
    // the curve is the same in every run.
    archer.CURRENT_POS({4.0f, 0.5f});
    const int before = player.iCurrent_Hp;
    // One weapon for every run, whatever the level's draw gave.
    archer.WEAPON = TheWeaponManager::Instance->GetWeapon(TheEnumManager::WEAPON::weapon_defaul);
    ASSERT_NE(archer.WEAPON, nullptr);
    const engine::Vector3 hand = archer.m_tranAttackPoin->position();
    engine::GameObject* object =
        engine::Instantiate(AssetLookup::FindPrefab(archer.WEAPON->objPrefab), engine::Vector3{hand.x, hand.y, 0.0f});
    ASSERT_NE(object, nullptr);
    Arrow& arrow = *object->GetComponent<Arrow>();
    // Gives the arrow its owner before the path is set; the curve then starts at the archer's
    // hand.
    arrow.Init(archer);
    // At the hips: the steep end of the curve passes clear of the head, so no headshot takes the place of the
    // body or shield hit under test.
    arrow.SetBezierPath({hand.x, hand.y}, player.CURRENT_POS() + engine::Vector2{0.0f, -0.6f}, EnemyArcher::kArrowHigh);
    // The arrow may be destroyed while the test is still stepping, so the check in the loop asks
    // this Ref first.
    engine::Ref<Arrow> flying = &arrow;
    bool turned = false;
    // Once seen, the turn stays noted, even if the arrow is gone by the next step. Waiting ends at
    // the first turn or recorded hit, or after three seconds.
    const bool reached = StepUntil(
        [&] {
            // A shield turns the arrow into a falling body; a body hit sticks it and sends it away.
            turned = turned || (flying && flying->_thisRigi->bodyType() == engine::RigidbodyType2D::Dynamic);
            return turned || !recorder_.hits.empty();
        },
        3.0f);
    ASSERT_TRUE(reached) << "the arrow never reached the player";
    // Another half second lets a late effect on the hit points show before they are compared.
    runtime_.StepFrames(30);
    if (guard.loseHitPoints) {
        ASSERT_FALSE(recorder_.hits.empty());
        EXPECT_EQ(recorder_.hits.front().kind, HitRecorder::Kind::body);
        EXPECT_EQ(recorder_.hits.front().character, &player);
        // The loss is compared with the archer's own DAMAGE, not with the figure of the weapon put
        // in its hand above. A player at 100 hit by 12 must stand at 88.
        EXPECT_EQ(player.iCurrent_Hp, before - archer.DAMAGE);
    } else {
        EXPECT_TRUE(turned);
        EXPECT_EQ(player.iCurrent_Hp, before);
        // A shield that is merely carried may leave the list empty, and the loop accepts that;
        // only the raised one has to report a hit.
        for (const auto& hit : recorder_.hits) EXPECT_EQ(hit.kind, HitRecorder::Kind::shield);
    }
    if (guard.raiseShield) EXPECT_FALSE(recorder_.hits.empty()) << "the raised shield reports what it stopped";
}

INSTANTIATE_TEST_SUITE_P(Guards, ArcherArrowOnThePlayer,
                         ::testing::Values(Guard{"body", false, false, true},
                                           Guard{"carried_shield", true, false, false},
                                           Guard{"raised_shield", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
