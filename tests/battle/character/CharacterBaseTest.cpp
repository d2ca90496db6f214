// Hit resolution: what body, shield, hat and head hits do to a character.

#include <gtest/gtest.h>

#include "battle/scene/TextScore.hpp"
#include "engine/render/TextMesh.hpp"
#include "tests/battle/character/CharacterFixture.hpp"

namespace game::testing {
namespace {

// One row: a soldier with `hitPoints` is struck once for `damage`. `left` stops at zero, and
// `points` is 200 for a hit he survives and 300 for one that kills.
struct BodyHit {
    int hitPoints;
    int damage;
    int left;
    int points;
    bool dies;
};

// Each row runs on a newly built fixture, so score, deaths and hit points never carry over from
// one row to the next.
class BodyHitTable : public CharacterFixture, public ::testing::WithParamInterface<BodyHit> {};

TEST_P(BodyHitTable, PlayerThrowDamagesAndScores) {
    const BodyHit hit = GetParam();
    // Has to set the current hit points as well as the full ones: the row with 30 against 45
    // expects a death, which a soldier still at 100 would survive with 55.
    soldier_->ORIGINAL_HP(hit.hitPoints);
    player_->DAMAGE = hit.damage;
    // The event is posted by hand, so no flight or collision is needed. It is resolved before the
    // call returns, since the checks follow without a frame in between.
    TheEventManager::PostEnemy_OnWeaponHitBody(*soldier_, WeaponOf(*player_));
    EXPECT_EQ(soldier_->iCurrent_Hp, hit.left);
    EXPECT_EQ(level_->iPlayerScore, hit.points);
    EXPECT_EQ(soldier_->isDie(), hit.dies);
    EXPECT_EQ(recorder_.deaths.size(), hit.dies ? 1u : 0u);
    // Health bar: its fill's x scale is what is left.
    EXPECT_FLOAT_EQ(soldier_->m_TranHP->localScale().x, static_cast<float>(hit.left) / hit.hitPoints);
}

// The rows sit around the edge of death: 99 of 100 leaves 1 and scores as a plain hit, exactly 100
// kills, and 45 against 30 ends at 0 rather than -15.
INSTANTIATE_TEST_SUITE_P(Damage, BodyHitTable,
                         ::testing::Values(BodyHit{100, 60, 40, 200, false}, BodyHit{100, 100, 0, 300, true},
                                           BodyHit{30, 45, 0, 300, true}, BodyHit{100, 99, 1, 200, false}));

TEST_F(CharacterFixture, BodyHitShowsTheDamageNumber) {
    player_->DAMAGE = 35;
    TheEventManager::PostEnemy_OnWeaponHitBody(*soldier_, WeaponOf(*player_));
    ASSERT_EQ(InUse(TheEnumManager::POOL::effect_text_score), 1);
    for (const auto& object : pools_->GetObjectPooling(TheEnumManager::POOL::effect_text_score)->LIST_POOL) {
        // The pool also holds idle objects, whose text and place mean nothing here.
        if (!object->activeInHierarchy()) continue;
        EXPECT_EQ(object->GetComponent<TextScore>()->m_textmesh->text(), "-35");
        const engine::Vector3 at = object->transform().position();
        // Measured in the plane, without z; the number may appear up to one unit away from the
        // character.
        EXPECT_LE(engine::Vector2::Distance({at.x, at.y}, soldier_->CURRENT_POS()), 1.0f);
    }
}

TEST_F(CharacterFixture, EnemyStruckByAnotherEnemyBleedsAndScoresNothing) {
    // This soldier keeps the damage he was made with, unlike soldier_, whom the fixture sets to
    // 12, so the expected loss is read from him.
    CharacterBase& other = Soldier({6.0f, -3.66f});
    TheEventManager::PostEnemy_OnWeaponHitBody(*soldier_, WeaponOf(other));
    EXPECT_EQ(soldier_->iCurrent_Hp, 100 - other.DAMAGE);
    EXPECT_EQ(level_->iPlayerScore, 0);
    EXPECT_EQ(InUse(TheEnumManager::POOL::effect_blood), 1);
}

TEST_F(CharacterFixture, PlayerStruckLosesHitPointsBleedsAndUpdatesTheDisplay) {
    int updates = 0;
    // The event takes an object and a member function, so the count goes through a pointer to the
    // local variable.
    struct Counter {
        int* count;
        void On() { ++*count; }
    } counter{&updates};
    TheEventManager::OnUpdatePlayerHealth.Subscribe({&counter, &Counter::On});
    TheEventManager::PostEnemy_OnWeaponHitBody(*player_, WeaponOf(*soldier_));
    // 12 is the damage the fixture gives soldier_.
    EXPECT_EQ(player_->iCurrent_Hp, 100 - 12);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(InUse(TheEnumManager::POOL::effect_blood), 1);
    EXPECT_EQ(level_->iPlayerScore, 0);
    // The event outlives this test while `counter` lives on its stack. Left subscribed, it would
    // be called through a dangling pointer by the next health update.
    TheEventManager::OnUpdatePlayerHealth.Unsubscribe({&counter, &Counter::On});
}

TEST_F(CharacterFixture, HitsNamingAnotherCharacterOrADeadOneChangeNothing) {
    CharacterBase& other = Soldier({6.0f, -3.66f});
    // Resolved for `other` alone, who survives it. Its 200 points are the whole score expected at
    // the end, so the three hits on the dead soldier must add nothing.
    TheEventManager::PostEnemy_OnWeaponHitBody(other, WeaponOf(*player_));
    EXPECT_EQ(soldier_->iCurrent_Hp, 100);
    // Sets the count to zero without a death being posted, as the empty recorder at the end
    // confirms.
    soldier_->CURRENT_HP(0);
    soldier_->SHIELD = ShieldWith(3);
    soldier_->DEFENSE_SHIELD = 3;
    TheEventManager::PostEnemy_OnWeaponHitBody(*soldier_, WeaponOf(*player_));
    TheEventManager::PostEnemy_OnWeaponHitShield(*soldier_, WeaponOf(*player_));
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(*soldier_, WeaponOf(*player_));
    EXPECT_EQ(soldier_->DEFENSE_SHIELD, 3);
    EXPECT_EQ(level_->iPlayerScore, 200);
    EXPECT_TRUE(recorder_.deaths.empty());
}

TEST_F(CharacterFixture, LastShieldPointDropsTheShieldStillScoresAndTheNextStrikeDamages) {
    soldier_->SHIELD = ShieldWith(2);
    // A shield made for two points and worn down to its last one, so the next strike breaks it.
    soldier_->DEFENSE_SHIELD = 1;
    TheEventManager::PostEnemy_OnWeaponHitShield(*soldier_, WeaponOf(*player_));
    EXPECT_EQ(soldier_->SHIELD, nullptr);
    EXPECT_EQ(soldier_->DEFENSE_SHIELD, 0);
    EXPECT_EQ(soldier_->iCurrent_Hp, 100);
    // A strike on the shield scores 50 even when it is the one that breaks it, and the body behind
    // it loses nothing.
    EXPECT_EQ(level_->iPlayerScore, 50);
    EXPECT_TRUE(soldier_->m_CharacterOutfit->bDropShield);
    EXPECT_EQ(InUse(TheEnumManager::POOL::drop_item), 1);
    TheEventManager::PostEnemy_OnWeaponHitBody(*soldier_, WeaponOf(*player_));
    // With the shield gone the player's 30 damage counts in full: 100 - 30 = 70.
    EXPECT_EQ(soldier_->iCurrent_Hp, 70);
}

// How many strikes a hat or shield of the given durability lasts. On a boss it wears as if by two
// points a strike, so 3 goes to 1 and breaks on the second; on others it loses one.
struct Wear {
    bool boss;
    int durability;
    int hitsToBreak;
};

class WearTable : public CharacterFixture, public ::testing::WithParamInterface<Wear> {};

TEST_P(WearTable, HatAndShieldBreakAfterTheirDurability) {
    const Wear wear = GetParam();
    soldier_->IsBoss = wear.boss;
    soldier_->HAT = HatWith(wear.durability);
    soldier_->DEFENSE_HAT = wear.durability;
    soldier_->SHIELD = ShieldWith(wear.durability);
    soldier_->DEFENSE_SHIELD = wear.durability;
    // HatWith and ShieldWith return null when the weapon data has no piece of that durability. The
    // test stops here then, instead of failing later for the wrong reason.
    ASSERT_NE(soldier_->HAT, nullptr);
    ASSERT_NE(soldier_->SHIELD, nullptr);
    for (int hit = 1; hit <= wear.hitsToBreak; ++hit) {
        // Checked before each strike, so a piece that breaks too early is reported with the number
        // of the strike.
        ASSERT_NE(soldier_->HAT, nullptr) << "hat gone before hit " << hit;
        ASSERT_NE(soldier_->SHIELD, nullptr) << "shield gone before hit " << hit;
        TheEventManager::PostEnemy_OnWeaponHitHat(*soldier_, WeaponOf(*player_));
        TheEventManager::PostEnemy_OnWeaponHitShield(*soldier_, WeaponOf(*player_));
    }
    EXPECT_EQ(soldier_->HAT, nullptr);
    EXPECT_EQ(soldier_->SHIELD, nullptr);
    EXPECT_EQ(soldier_->iCurrent_Hp, 100);
    // Each round strikes the hat and the shield once, at 50 points each: three rounds give 300,
    // two give 200.
    EXPECT_EQ(level_->iPlayerScore, 2 * 50 * wear.hitsToBreak);
    // One dropped object for the hat and one for the shield.
    EXPECT_EQ(InUse(TheEnumManager::POOL::drop_item), 2);
}

// A boss's odd durability rounds up: 3 and 4 both take two strikes. The rows with 2 show the same
// kit lasting two strikes on a soldier and one on a boss.
INSTANTIATE_TEST_SUITE_P(Durability, WearTable,
                         ::testing::Values(Wear{false, 3, 3}, Wear{true, 3, 2}, Wear{true, 4, 2}, Wear{false, 2, 2},
                                           Wear{true, 2, 1}));

TEST_F(CharacterFixture, ShieldHitShowsWhatIsLeftOnTheLabel) {
    soldier_->SHIELD = ShieldWith(3);
    soldier_->DEFENSE_SHIELD = 3;
    TheEventManager::PostEnemy_OnWeaponHitShield(*soldier_, WeaponOf(*player_));
    ASSERT_NE(soldier_->_thisItemText, nullptr);
    // Points left over the shield's full defense, after one strike on a shield of three.
    EXPECT_EQ(soldier_->_thisItemText->strContent, "2/3");
    EXPECT_TRUE(soldier_->_thisItemText->gameObject().activeSelf());
}

TEST_F(CharacterFixture, HeadshotKillsAtFullHealthAndScoresAThousand) {
    // Far more than the player's 30 damage could take away, so the death can come only from the
    // headshot rule.
    soldier_->ORIGINAL_HP(5000);
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(*soldier_, WeaponOf(*player_));
    EXPECT_EQ(soldier_->iCurrent_Hp, 0);
    EXPECT_EQ(level_->iPlayerScore, 1000);
    ASSERT_EQ(recorder_.deaths.size(), 1u);
    // The recorder keeps the character itself, so this also proves who died.
    EXPECT_EQ(recorder_.deaths[0], soldier_);
}

TEST_F(CharacterFixture, DeathReleasesTheRagdollDropsTheKitAndRemovesTheEnemyTwoSecondsLater) {
    soldier_->HAT = HatWith(1);
    soldier_->SHIELD = ShieldWith(2);
    // The reference tests false once the object is destroyed, so it can still be asked after the
    // removal, when soldier_ must no longer be used.
    engine::Ref<engine::GameObject> root = &soldier_->gameObject();
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(*soldier_, WeaponOf(*player_));
    for (engine::Rigidbody2D* body : soldier_->LIST_RIGI_BODY)
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    for (const auto& zone : soldier_->Rig()->zones()) {
        // Zones that are not body parts are left out, as the test makes no claim about them.
        if (zone.isPart) {
            EXPECT_FALSE(zone.collider->isTrigger());
        }
    }
    EXPECT_EQ(InUse(TheEnumManager::POOL::drop_item), 3);
    // The fill's parent is what gets hidden, so the whole bar disappears with it.
    EXPECT_FALSE(soldier_->m_TranHP->parent()->gameObject().activeSelf());
    // An enemy's head flies away from the battle line, to the right.
    runtime_.Step(kFrame);
    auto* head = soldier_->Rig()->Node("head")->GetComponent<engine::Rigidbody2D>();
    EXPECT_GT(head->velocity().x, 5.0f);
    EXPECT_GT(head->velocity().y, 0.0f);
    // With the single step above this makes 111 frames, 1.85 s. The next 15 bring it to 126
    // frames, 2.1 s, so the two checks enclose the two seconds.
    runtime_.StepFrames(110);
    EXPECT_TRUE(root);
    runtime_.StepFrames(15);
    EXPECT_FALSE(root);
}

}  // namespace
}  // namespace game::testing
