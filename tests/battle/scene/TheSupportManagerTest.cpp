// The support buttons of a headless battle, pressed through the display: the cooldown at the start and after a
// use, the unit spent and saved, the refused heal, the free volley of level 6 and the presses after the end.

#include <gtest/gtest.h>

#include <string>

#include "battle/scene/TheSupportManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "tests/battle/scene/SceneFixture.hpp"

namespace game::testing {
namespace {

using SUPPORT = TheEnumManager::SUPPORT;
using STATUS = GameManager::GAME_STATUS;

// Runs a whole battle level headless and presses its support buttons by tapping the screen point
// where the display placed them. A test fills the player record through prepare_, enters a level,
// lets the cooldown run and taps. It then compares the button's own state with the live player
// record, the deserialised save and the log. The record has to be prepared before the level is
// entered, and a press counts as a use only after the start delay has passed. Parameterised cases
// repeat the flow after the battle has ended and for visits with different starting stocks.
class Supports : public SceneFixture {
  protected:
    // Every support starts with `count` units.
    void EnterWith(int level, int count) {
        // Captured by value because the callback is stored in a fixture member and so outlives
        // this function's parameter.
        prepare_ = [count](ThePlayerData& record) {
            for (SUPPORT s : {SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield})
                record.SetSupport(s, count);
        };
        Enter(level);
        ASSERT_NE(TheSupportManager::Instance, nullptr);
    }
    static TheSupportManager::UnitSupport& Unit(SUPPORT s) { return *TheSupportManager::Instance->GetSupport(s); }
    // The button's centre on the screen, from where the display put it.
    static engine::Vector2 ButtonOf(SUPPORT s) {
        // Corners 0 and 2 are diagonal opposites, so their average is the middle of the button:
        // (10, 20) and (30, 60) would give (20, 40).
        const auto corners = engine::EnsureRectTransform(Unit(s).buActive->gameObject()).GetCanvasCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    void Press(SUPPORT s) { Tap(CanvasPoint(ButtonOf(s))); }
    static int Owned(SUPPORT s) { return TheDataManager::Instance->THE_DATA_PLAYER.GetSupport(s)->iValue; }
    // Reads the record back from storage instead of the live one, which shows that a use was
    // written out. A missing record or entry gives -1, so it can't be mistaken for a saved count
    // of 0.
    static int Saved(SUPPORT s) {
        const std::optional<ThePlayerData> saved = TheDataManager::Instance->DeserialzerPlayerData();
        if (!saved || !saved->GetSupport(s)) return -1;
        return saved->GetSupport(s)->iValue;
    }
    static float Seconds(SUPPORT s) { return TheWeaponManager::Instance->GetSupport(s)->_supportData->fProccessTime; }
    static engine::GameObject& Hint() {
        return engine::GameObject::Find("Button")->transform().GetChild(TheSupportManager::kHintChild)->gameObject();
    }
    // Converts seconds to frames at 60 per second and drops the fraction: 0.5 s steps 30 frames,
    // and 0.51 s also steps 30.
    void Wait(float seconds) { runtime_->StepFrames(static_cast<int>(seconds * 60.0f)); }
};

TEST_F(Supports, EveryButtonStartsDarkAndBecomesUsableAfterTheStartDelay) {
    EnterWith(13, 2);
    for (SUPPORT s : {SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield}) {
        EXPECT_GT(Unit(s).imaBlack->fillAmount(), 0.9f) << static_cast<int>(s);
        EXPECT_FALSE(Unit(s).IsReady());
        EXPECT_EQ(Unit(s).txtValue->text(), "2");
    }
    // Emptied before the press so that the messages checked below can only come from that press.
    log_.Clear();
    Press(SUPPORT::freeze);
    EXPECT_TRUE(log_.Contains("Ohh.."));
    EXPECT_FALSE(log_.Contains("POST SUPPORT: freeze"));
    EXPECT_EQ(Owned(SUPPORT::freeze), 2);
    // Stops half a second short of the delay to see the button still dark; the next wait of 0.6 s
    // ends 0.1 s past it. The pair brackets the moment the button becomes usable.
    Wait(TheSupportManager::kStartDelay - 0.5f);
    EXPECT_GT(Unit(SUPPORT::shield).imaBlack->fillAmount(), 0.0f);
    EXPECT_FALSE(Unit(SUPPORT::shield).IsReady());
    Wait(0.6f);
    EXPECT_FLOAT_EQ(Unit(SUPPORT::shield).imaBlack->fillAmount(), 0.0f);
    EXPECT_TRUE(Unit(SUPPORT::shield).IsReady());
}

TEST_F(Supports, AFreezePressSpendsAUnitSavesItAndCoolsDownForTheFreeze) {
    EnterWith(13, 2);
    Wait(TheSupportManager::kStartDelay + 0.1f);
    log_.Clear();
    Press(SUPPORT::freeze);
    EXPECT_TRUE(log_.Contains("POST SUPPORT: freeze"));
    EXPECT_EQ(Unit(SUPPORT::freeze).txtValue->text(), "1");
    EXPECT_EQ(Owned(SUPPORT::freeze), 1);
    EXPECT_EQ(Saved(SUPPORT::freeze), 1);
    // After a use the button waits for the freeze's own duration from the support data, not for
    // the start delay again.
    EXPECT_FLOAT_EQ(Unit(SUPPORT::freeze).fTimeDelay, Seconds(SUPPORT::freeze));
    int frozen = 0;
    for (const auto& enemy : TheLevel::Instance->LIST_ENEMY) {
        // The level's list may hold empty references, inactive figures and dead enemies, none of
        // which are expected to freeze. The counter makes the test fail if the filter skips them
        // all, since the loop would then have checked nothing.
        if (!enemy.get() || !enemy->gameObject().activeInHierarchy() || enemy->isDie()) continue;
        EXPECT_TRUE(enemy->IsFreezeActived);
        ++frozen;
    }
    EXPECT_GE(frozen, 1);
    Wait(Seconds(SUPPORT::freeze) - 0.5f);
    EXPECT_GT(Unit(SUPPORT::freeze).imaBlack->fillAmount(), 0.0f);
    EXPECT_FALSE(Unit(SUPPORT::freeze).IsReady());
    Wait(0.6f);
    EXPECT_TRUE(Unit(SUPPORT::freeze).IsReady());
}

TEST_F(Supports, TheLastUnitLeavesTheButtonDark) {
    EnterWith(13, 1);
    Wait(TheSupportManager::kStartDelay + 0.1f);
    Press(SUPPORT::shield);
    EXPECT_EQ(Unit(SUPPORT::shield).txtValue->text(), "0");
    // Waits a full second beyond the shield's duration, long enough for a button with units left
    // to light up again. With a stock of 0 the black image stays at a fill of 1.
    Wait(Seconds(SUPPORT::shield) + 1.0f);
    EXPECT_FLOAT_EQ(Unit(SUPPORT::shield).imaBlack->fillAmount(), 1.0f);
    EXPECT_FALSE(Unit(SUPPORT::shield).IsReady());
    EXPECT_EQ(Saved(SUPPORT::shield), 0);
}

TEST_F(Supports, AHealIsRefusedAtFullHealthAndRestoresAHurtPlayer) {
    EnterWith(13, 2);
    Wait(TheSupportManager::kStartDelay + 0.1f);
    Character& player = *Character::Instance;
    ASSERT_EQ(player.FACTOR_HP(), 1.0f);
    log_.Clear();
    Press(SUPPORT::more_hp);
    EXPECT_TRUE(log_.Contains("Ohh.."));
    EXPECT_EQ(Owned(SUPPORT::more_hp), 2);
    // Integer division leaves the player hurt but alive, for example 33 of 100. The refused press
    // above started no cooldown, so the next one works without another wait.
    player.iCurrent_Hp = player.iOriginal_hp / 3;
    Press(SUPPORT::more_hp);
    EXPECT_TRUE(log_.Contains("POST SUPPORT: more_hp"));
    EXPECT_EQ(player.iCurrent_Hp, player.iOriginal_hp);
    EXPECT_EQ(Owned(SUPPORT::more_hp), 1);
}

TEST_F(Supports, AVolleyPressArmsTheVolleyAndHidesTheHint) {
    EnterWith(13, 2);
    Wait(TheSupportManager::kStartDelay + 0.1f);
    // Switched on by hand, so that finding it off afterwards is the work of the press and not of
    // the level's starting state.
    Hint().SetActive(true);
    Press(SUPPORT::supper_arrow);
    EXPECT_EQ(Character::Instance->eStatusSpecical, Character::STATUS_SPECICAL::_5arrows);
    EXPECT_FALSE(Hint().activeSelf());
    EXPECT_EQ(Owned(SUPPORT::supper_arrow), 1);
}

struct EndCase {
    STATUS status;
};

class PressAfterTheEnd : public Supports, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PressAfterTheEnd, SpendsNothingAndWritesNothing) {
    EnterWith(13, 2);
    Wait(TheSupportManager::kStartDelay + 0.1f);
    // The status changes after the start delay has run out, so the cooldown can't be the reason
    // the presses have no effect.
    controller_->GAME_MANAGER.SetStatus(GetParam().status);
    log_.Clear();
    for (SUPPORT s : {SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::shield}) {
        Press(s);
        EXPECT_EQ(Owned(s), 2);
    }
    // A press after the end is dropped silently. It differs from one during the cooldown, which
    // logs this refusal message.
    EXPECT_FALSE(log_.Contains("Ohh.."));
    EXPECT_FALSE(log_.Contains("POST SUPPORT: freeze"));
}

INSTANTIATE_TEST_SUITE_P(Ended, PressAfterTheEnd,
                         ::testing::Values(EndCase{STATUS::gameover}, EndCase{STATUS::victory}));

struct VolleyGrantCase {
    int level;
    // Value stored under Tutorials2 before entering: 0 lets level 6 treat the visit as the first,
    // 1 marks it as already made.
    int tutorialsBefore;
    int volleysBefore;
    int volleysAfter;
    bool hintShown;
};

class FirstVolley : public Supports, public ::testing::WithParamInterface<VolleyGrantCase> {};

TEST_P(FirstVolley, GrantedOnceOnTheFirstVisitToLevelSix) {
    const VolleyGrantCase& c = GetParam();
    // Has to be stored before Enter, because the grant and the hint are decided by the time the
    // level has been entered.
    engine::Preferences::SetInt(PreferenceKeys::Tutorials2, c.tutorialsBefore);
    prepare_ = [&c](ThePlayerData& record) { record.SetSupport(SUPPORT::supper_arrow, c.volleysBefore); };
    Enter(c.level);
    EXPECT_EQ(Owned(SUPPORT::supper_arrow), c.volleysAfter);
    EXPECT_EQ(Unit(SUPPORT::supper_arrow).iValue, c.volleysAfter);
    EXPECT_EQ(Hint().activeSelf(), c.hintShown);
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::Tutorials2), c.level == 6 ? 1 : c.tutorialsBefore);
    // The save is compared only where the grant changed the stock; the other cases don't require
    // anything to have been written.
    if (c.volleysAfter != c.volleysBefore) EXPECT_EQ(Saved(SUPPORT::supper_arrow), c.volleysAfter);
}

// On a first visit to level 6 a stock of 0 becomes 1, while a stock of 3 stays 3 and still gets
// the hint. With the preference already at 1, or on level 7, neither the stock nor the hint
// changes.
INSTANTIATE_TEST_SUITE_P(Visits, FirstVolley,
                         ::testing::Values(VolleyGrantCase{6, 0, 0, 1, true}, VolleyGrantCase{6, 0, 3, 3, true},
                                           VolleyGrantCase{6, 1, 0, 0, false}, VolleyGrantCase{7, 0, 0, 0, false}));

TEST_F(Supports, ASecondVisitToLevelSixGrantsNothing) {
    prepare_ = [](ThePlayerData& record) { record.SetSupport(SUPPORT::supper_arrow, 0); };
    Enter(6);
    EXPECT_EQ(Owned(SUPPORT::supper_arrow), 1);
    // The stock is put back to 0, so only the preference left by the first visit can hold back a
    // second grant.
    prepare_ = [](ThePlayerData& record) { record.SetSupport(SUPPORT::supper_arrow, 0); };
    Enter(6);
    EXPECT_EQ(Owned(SUPPORT::supper_arrow), 0);
    EXPECT_FALSE(Hint().activeSelf());
}

}  // namespace
}  // namespace game::testing
