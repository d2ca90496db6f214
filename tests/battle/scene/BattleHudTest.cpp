// The battle's heads-up display in the real scene: bars, labels in both languages, the score's and the headshot
// label's appearance, damage numbers, the pause and raise-shield buttons, and the decorations.

#include <gtest/gtest.h>

#include <string>

#include "battle/scene/BattleHud.hpp"
#include "battle/scene/Cloud.hpp"
#include "battle/scene/PunchIn.hpp"
#include "battle/scene/Roration.hpp"
#include "battle/scene/TextScore.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "tests/battle/scene/SceneFixture.hpp"

namespace game::testing {
namespace {

using HudTest = SceneFixture;

// Checks what the battle's display shows and how it reacts to input, mostly by entering level 13
// through SceneFixture. A test changes the player or the controller, or injects input, and then
// reads texts, fill amounts and flags back through `controller_`. Injected input takes effect only
// when the runtime is stepped, so presses and releases are each followed by a step. The shield
// button's label is reached here as the first child of the object named shieldAll, with null if
// there is no such object. The decoration tests at the end need no scene and run on a bare runtime
// of their own.
engine::Text* PointsOfShieldButton() {
    engine::GameObject* button = engine::GameObject::Find("shieldAll");
    return button ? button->transform().GetChild(0)->gameObject().GetComponent<engine::Text>() : nullptr;
}

// One state of the player's equipment, followed by what the bars must show for it. The expected
// fills are points divided by the full value, and 0 where the full value is 0.
struct HealthCase {
    int hp, hpMax;
    int shieldPoints, shieldFull;  // full 0: no shield
    int hatPoints, hatFull;        // full 0: no hat
    float hpFill, shieldFill, hatFill;
    const char *hpText, *shieldText, *hatText;
};

class HealthDisplay : public SceneFixture, public ::testing::WithParamInterface<HealthCase> {};

// The shield and hat records live on this test's stack, and the player holds only pointers to
// them.
TEST_P(HealthDisplay, BarsShowThePlayersPointsAndDurability) {
    Enter(13);
    const HealthCase& c = GetParam();
    Character& player = *Character::Instance;
    ShieldData shield;
    shield.iConfig_BaseDefense = c.shieldFull;
    HatData hat;
    hat.iConfig_Headshot = c.hatFull;
    // A missing piece of equipment is a null pointer, not a record with a zero value.
    player.SHIELD = c.shieldFull > 0 ? &shield : nullptr;
    player.HAT = c.hatFull > 0 ? &hat : nullptr;
    player.DEFENSE_SHIELD = c.shieldPoints;
    player.DEFENSE_HAT = c.hatPoints;
    player.iOriginal_hp = c.hpMax;
    player.iCurrent_Hp = c.hp;
    // Writing the fields directly does not redraw anything; this event makes the display read them
    // again, so it has to come after all the assignments.
    TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    EXPECT_FLOAT_EQ(controller_->m_HpBar.imaHpBar->fillAmount(), c.hpFill);
    EXPECT_EQ(controller_->m_HpBar.txtValue->text(), c.hpText);
    EXPECT_FLOAT_EQ(controller_->m_ShieldBar.imaHpBar->fillAmount(), c.shieldFill);
    EXPECT_EQ(controller_->m_ShieldBar.txtValue->text(), c.shieldText);
    EXPECT_FLOAT_EQ(controller_->m_HatBar.imaHpBar->fillAmount(), c.hatFill);
    EXPECT_EQ(controller_->m_HatBar.txtValue->text(), c.hatText);
    ASSERT_NE(PointsOfShieldButton(), nullptr);
    // The button shows the bare number of points, without the full value that the bar's text adds.
    EXPECT_EQ(PointsOfShieldButton()->text(), std::to_string(c.shieldPoints));
    // Set back before the scene goes, so nothing points at the records of this test.
    player.SHIELD = nullptr;
    player.HAT = nullptr;
}

// The second case has different fractions: 35/140 and 1/4 give 0.25, and 2/5 gives 0.4. The last
// has no equipment, where the text is a plain "0" and not "0/0".
INSTANTIATE_TEST_SUITE_P(Equipment, HealthDisplay,
                         ::testing::Values(HealthCase{175, 175, 4, 4, 3, 3, 1.0f, 1.0f, 1.0f, "175/175", "4/4", "3/3"},
                                           HealthCase{35, 140, 1, 4, 2, 5, 0.25f, 0.25f, 0.4f, "35/140", "1/4", "2/5"},
                                           HealthCase{0, 100, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, "0/100", "0", "0"}));

// A stored language index, 1 for English and 0 for Chinese, with the exact texts expected for it.
struct LanguageCase {
    int language;
    const char *level, *score, *headshot;
};

class Labels : public SceneFixture, public ::testing::WithParamInterface<LanguageCase> {};

// The language is passed to Enter, so this covers the texts set while the scene starts; changing
// it during a battle is tested separately below.
TEST_P(Labels, LevelScoreAndHeadshotInTheStoredLanguage) {
    const LanguageCase& c = GetParam();
    Enter(13, c.language);
    EXPECT_EQ(controller_->languageIndex, c.language);
    EXPECT_EQ(controller_->txtLevel->text(), c.level);
    EXPECT_EQ(controller_->txtScore->text(), c.score);
    EXPECT_FLOAT_EQ(controller_->m_EnemyBar.getFillAmount(), 0.0f);
    controller_->ShowHeadshotLable();
    EXPECT_EQ(controller_->objHeadshot->GetComponentInChildren<engine::Text>()->text(), c.headshot);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Labels,
                         ::testing::Values(LanguageCase{1, "LEVEL 13", "SCORE: 0", "HEADSHOT!"},
                                           LanguageCase{0, "关卡 13", "分数：0", "爆头！"}));

// The score is raised first to show that a change of language keeps the value and rewrites only
// the words around it. `currentName` must be set before the call. The second change goes through
// BattleLink, which has to reach the same controller.
TEST_F(HudTest, ChangeLanguageRewritesLevelAndScore) {
    Enter(13, 1);
    controller_->SetScore(TheEnumManager::SCORE::headshot);
    EXPECT_EQ(controller_->txtScore->text(), "SCORE: 1000");
    TheDataManager::Instance->currentName = TheDataManager::languageName::cn;
    controller_->changeLanguage();
    EXPECT_EQ(controller_->txtLevel->text(), "关卡 13");
    EXPECT_EQ(controller_->txtScore->text(), "分数：1000");
    TheDataManager::Instance->currentName = TheDataManager::languageName::en;
    BattleLink::Instance->changeLanguage();
    EXPECT_EQ(controller_->txtLevel->text(), "LEVEL 13");
    EXPECT_EQ(controller_->txtScore->text(), "SCORE: 1000");
}

TEST_F(HudTest, ScoreLabelPunchesInOnEveryScore) {
    Enter(13);
    auto* punch = controller_->txtScore->gameObject().GetComponent<PunchIn>();
    ASSERT_NE(punch, nullptr);
    // Lets a punch started by entering the scene run out, so that the scale seen next comes from
    // SetScore alone.
    runtime_->StepFrames(30);
    EXPECT_FLOAT_EQ(controller_->txtScore->transform().localScale().x, 1.0f);
    controller_->SetScore(TheEnumManager::SCORE::hit_body);
    // Checked without a step in between: the label jumps to its starting scale within the call
    // itself.
    EXPECT_FLOAT_EQ(controller_->txtScore->transform().localScale().x, punch->fromScale);
    runtime_->StepFrames(30);
    EXPECT_FLOAT_EQ(controller_->txtScore->transform().localScale().x, 1.0f);
}

// The label's shrinking and hiding run on real time, which goes on while the time scale is 0.
TEST_F(HudTest, HeadshotLabelPunchesInAndHidesItselfInRealTime) {
    Enter(13);
    engine::GameObject& label = *controller_->objHeadshot;
    EXPECT_FALSE(label.activeSelf());
    controller_->ShowHeadshotLable();
    EXPECT_TRUE(label.activeSelf());
    EXPECT_GT(label.transform().localScale().x, 1.5f);
    // A popup stopping the game does not keep it up.
    runtime_->timeScale(0.0f);
    runtime_->StepFrames(30);
    EXPECT_TRUE(label.activeSelf());
    EXPECT_NEAR(label.transform().localScale().x, 1.0f, 0.05f);
    // Together with the 30 frames above, this is half a second more than the label's display time
    // at 60 frames a second, so rounding cannot leave it visible.
    runtime_->StepFrames(static_cast<int>(BattleHud::kHeadshotSeconds * 60.0f));
    EXPECT_FALSE(label.activeSelf());
    // Shown again, it starts over.
    controller_->ShowHeadshotLable();
    EXPECT_TRUE(label.activeSelf());
    EXPECT_GT(label.transform().localScale().x, 1.5f);
}

// Follows one number through its life of under a second: placed, halfway up and faded at 30
// frames, inactive at 60.
TEST_F(HudTest, DamageNumbersRiseFadeAndGoBackToTheirPool) {
    Enter(13);
    controller_->SetTextDamage(35, {2.0f, 0.0f});
    TheObjectPoolingManager::PoolingObject* pool =
        TheObjectPoolingManager::Instance->GetObjectPooling(TheEnumManager::POOL::effect_text_score);
    ASSERT_NE(pool, nullptr);
    engine::GameObject* shown = nullptr;
    // SetTextDamage gives no handle to the number it shows, so the active object is looked for in
    // the pool. Slots may be empty, hence the null check.
    for (const auto& object : pool->LIST_POOL) {
        if (object && object->activeSelf()) shown = object.get();
    }
    ASSERT_NE(shown, nullptr);
    auto* text = shown->GetComponent<engine::TextMesh>();
    EXPECT_EQ(text->text(), "-35");
    EXPECT_GT(text->outlineWidth(), 0.0f);
    const float y0 = shown->transform().position().y;
    runtime_->StepFrames(30);
    EXPECT_GT(shown->transform().position().y, y0 + 0.5f);
    EXPECT_LT(text->color().a, 1.0f);
    runtime_->StepFrames(30);
    EXPECT_FALSE(shown->activeSelf());
    // Reused, it starts opaque again.
    controller_->SetTextDamage(7, {2.0f, 0.0f});
    // Counted over the whole pool, because the second number need not get the same object as the
    // first. This happens before any step, as the fade would lower the alpha; an object reused
    // with its old alpha would make the count 0.
    int opaque = 0;
    for (const auto& object : pool->LIST_POOL) {
        if (object && object->activeSelf() && object->GetComponent<engine::TextMesh>()->color().a == 1.0f) ++opaque;
    }
    EXPECT_EQ(opaque, 1);
}

// Canvas points are measured from the centre, so this one is at the upper right. The last check
// makes sure that a tap on the button is not also taken as the start of a throw.
TEST_F(HudTest, PauseButtonShowsThePausePopupAndStopsTime) {
    Enter(13);
    runtime_->StepFrames(10);
    Tap(CanvasPoint({865.0f, 470.0f}));
    EXPECT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::pause));
    EXPECT_EQ(runtime_->timeScale(), 0.0f);
    EXPECT_FALSE(controller_->IsShotTouching);
}

TEST_F(HudTest, EscapePausesOnlyABattleInProgressWithNoPopupOpen) {
    Enter(13);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    runtime_->Step(kFrame);
    // The key is released and a frame stepped so that the later press counts as a new one. Without
    // that, the last check could pass merely because the key was still held.
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    runtime_->Step(kFrame);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::pause));
    TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::pause);
    TheEventManager::PostGameEvent_OnGameOver();
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    runtime_->Step(kFrame);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::pause));
}

// The window and the battle both listen for the key. The press must be used up by the window, and
// the second frame shows that the pause does not follow late either.
TEST_F(HudTest, EscapeThatClosesAWindowDoesNotAlsoPauseTheBattleUnderIt) {
    Enter(13);
    runtime_->StepFrames(10);
    TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::setting);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    runtime_->Step(kFrame);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    runtime_->Step(kFrame);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::setting));
    EXPECT_FALSE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::pause)) << "one press, one action";
}

TEST_F(HudTest, AWindowThatLosesItsFocusPausesTheBattleOnce) {
    Enter(13);
    runtime_->StepFrames(10);
    engine::Input::InjectFocusLost();
    runtime_->Step(kFrame);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::pause));
    EXPECT_EQ(runtime_->timeScale(), 0.0f);
    // Read in one frame only: once resumed, the battle goes on.
    TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::pause);
    runtime_->StepFrames(3);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::pause));
}

// Texts and bars must not catch presses, or the player could not start a throw there. Three points
// are near the top edge and one is lower down.
TEST_F(HudTest, PressesOnTheDisplaysLabelsAndBarsReachThePlayArea) {
    Enter(13);
    runtime_->StepFrames(10);
    for (const engine::Vector2 at : {engine::Vector2{0.0f, 485.0f}, engine::Vector2{-610.0f, 480.0f},
                                     engine::Vector2{470.0f, 485.0f}, engine::Vector2{0.0f, 200.0f}}) {
        // Cleared each time, so that a flag left by the previous point cannot pass for this one.
        controller_->IsShotTouching = false;
        engine::Input::InjectDown(CanvasPoint(at));
        runtime_->Step(kFrame);
        EXPECT_TRUE(controller_->IsShotTouching) << "canvas point " << at.x << ", " << at.y;
        engine::Input::InjectUp(CanvasPoint(at));
        runtime_->Step(kFrame);
    }
}

// The two assertions at the start are the conditions for raising the shield: the ability is
// available and the shield has points left. `isBombHit` is the reverse of `isShieldAll` in both
// states, and the hold must not start a throw.
TEST_F(HudTest, HoldingTheShieldButtonRaisesTheShieldUntilRelease) {
    Enter(13);
    Character& player = *Character::Instance;
    ASSERT_TRUE(controller_->isWatchAD);
    ASSERT_GT(player.DEFENSE_SHIELD, 0);
    const engine::Vector2 button = CanvasPoint({-810.0f, -410.0f});
    engine::Input::InjectDown(button);
    runtime_->StepFrames(3);
    EXPECT_TRUE(controller_->isShieldAll);
    EXPECT_FALSE(controller_->isBombHit);
    EXPECT_FALSE(controller_->IsShotTouching);
    engine::Input::InjectUp(button);
    runtime_->Step(kFrame);
    EXPECT_FALSE(controller_->isShieldAll);
    EXPECT_TRUE(controller_->isBombHit);
}

// The third argument of Enter is the number of stored charges. The press goes to the same point as
// in the test above, so only the missing charge explains the different result.
TEST_F(HudTest, WithoutChargesTheShieldButtonIsDisabledAndIgnoresPresses) {
    Enter(13, 1, 0);
    // No charge left: the offer of new ones is open; closing it leaves the button disabled.
    ASSERT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::ad));
    TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::ad);
    runtime_->StepFrames(20);
    EXPECT_FALSE(controller_->isWatchAD);
    const engine::Vector2 button = CanvasPoint({-810.0f, -410.0f});
    engine::Input::InjectDown(button);
    runtime_->StepFrames(3);
    EXPECT_FALSE(controller_->isShieldAll);
    engine::Input::InjectUp(button);
    runtime_->Step(kFrame);
}

// Speed and size differ from cloud to cloud, so they are checked against their ranges and the
// distance is compared with the cloud's own speed.
TEST(Decoration, CloudsDriftLeftAtTheirOwnPaceAndWrap) {
    testsupport::CleanProcess clean;
    engine::Runtime runtime;
    engine::GameObject& object = engine::GameObject::Create("Cloud");
    object.transform().position({11.99f, 5.0f, 0.0f});
    auto& cloud = object.AddComponent<Cloud>();
    EXPECT_GE(cloud.speed(), 0.1f);
    EXPECT_LE(cloud.speed(), 0.5f);
    const float size = object.transform().localScale().x;
    EXPECT_GE(size, 0.5f);
    EXPECT_LE(size, 2.5f);
    // With a step of one second, the distance moved equals the speed.
    runtime.Step(1.0f);
    EXPECT_NEAR(object.transform().position().x, 11.99f - cloud.speed(), 1e-4f);
    EXPECT_FLOAT_EQ(object.transform().position().y, 5.0f);
    // Reaching the left edge exactly, it starts again at the right.
    object.transform().position({-11.999f, 5.0f, 0.0f});
    // Even the slowest cloud, at 0.1 a second, gets from -11.999 to -12.099 in this step. It must
    // then be at exactly 12, without the overshoot carried over.
    engine::GameObject& other = engine::GameObject::Create("Cloud2");
    other.transform().position({-11.999f, 5.0f, 0.0f});
    other.AddComponent<Cloud>();
    runtime.Step(1.0f);
    EXPECT_FLOAT_EQ(other.transform().position().x, 12.0f);
}

// The turn is per frame and does not depend on the frame's length: three steps of very different
// duration at speed 2 give 6 degrees. It goes clockwise, so the angle reads 360 - 6 = 354. The
// turned transform belongs to another object than the component.
TEST(Decoration, RorationTurnsAFixedStepEveryFrame) {
    testsupport::CleanProcess clean;
    engine::Runtime runtime;
    engine::GameObject& target = engine::GameObject::Create("rays");
    auto& turn = engine::GameObject::Create("turner").AddComponent<Roration>();
    EXPECT_FLOAT_EQ(turn.fSpeed, 0.1f);
    turn.m_tran = &target.transform();
    turn.fSpeed = 2.0f;
    runtime.Step(1.0f / 60.0f);
    runtime.Step(0.5f);
    runtime.Step(1.0f / 60.0f);
    EXPECT_NEAR(target.transform().eulerAngles().z, 360.0f - 6.0f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
