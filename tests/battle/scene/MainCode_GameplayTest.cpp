// The battle controller's end of battle, popups and score display.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Text.hpp"
#include "tests/battle/character/PlayerFixture.hpp"

namespace game::testing {
namespace {

// Checks the battle controller by posting the game's events straight at it and reading its status,
// the log, the time scale and the score label. The constructor steps one frame, because the status
// has to be playing before a win can be posted. A win sets the status at once but finishes over
// later frames, which is why the tests step on before looking for "GAME WIN".
class Controller : public PlayerFixture {
  protected:
    Controller() { runtime_.Step(kFrame); }  // the level starts: the battle is playing
    GameManager::GAME_STATUS Status() const { return controller_->GAME_MANAGER.CURRENT_GAME_STATUS; }
};

TEST_F(Controller, WinWaitsForTheWeaponsInFlight) {
    Character& player = Player();
    Arrow& spear = Throw(player, {-2.0f, 4.0f}, {0.0f, 0.0f});
    // Without gravity or speed the spear hangs in the air, so it is certain to be in flight while
    // the win waits.
    spear._thisRigi->gravityScale(0.0f);
    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(Status(), GameManager::GAME_STATUS::victory);
    EXPECT_TRUE(log_.Contains("Set win"));
    runtime_.StepFrames(30);
    EXPECT_TRUE(log_.Contains("Arrow alive"));
    EXPECT_FALSE(log_.Contains("GAME WIN"));
    spear.Destroy();
    // Once the spear is gone the win completes within these 20 frames.
    runtime_.StepFrames(20);
    EXPECT_TRUE(log_.Contains("GAME WIN"));
    EXPECT_EQ(log_.Count("Set win"), 1);
    // A second win during or after the routine changes nothing.
    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(log_.Count("Set win"), 1);
}

TEST_F(Controller, WinFindingThePlayerDeadTurnsIntoALoss) {
    Character& player = Player();
    // Struck down just as the last enemy fell.
    player.CURRENT_HP(0);
    TheEventManager::PostGameEvent_OnGameWin();
    // The win routine looks at the player again as it runs, and hit points of 0 turn the result
    // into gameover.
    runtime_.StepFrames(10);
    EXPECT_EQ(Status(), GameManager::GAME_STATUS::gameover);
    EXPECT_FALSE(log_.Contains("GAME WIN"));
}

TEST_F(Controller, PopupsStopGameTimeUntilTheLastCloses) {
    TheEventManager::PostGameEvent_OnShowPopup();
    EXPECT_EQ(runtime_.timeScale(), 0.0f);
    // Without a popup manager no popup can still be open.
    TheEventManager::PostGameEvent_OnHidePopup();
    EXPECT_EQ(runtime_.timeScale(), 1.0f);
}

TEST_F(Controller, ScoreLabelShowsTheLevelsScore) {
    engine::GameObject& label = engine::GameObject::Create("txtScore");
    controller_->txtScore = &label.AddComponent<engine::Text>();
    controller_->SetScore(TheEnumManager::SCORE::headshot);
    controller_->SetScore(TheEnumManager::SCORE::hit_body);
    // Scores add up: 1000 for the headshot and 200 for the body hit.
    EXPECT_EQ(level_->iPlayerScore, 1200);
    EXPECT_EQ(controller_->txtScore->text(), "SCORE: 1200");
}

// The index is the tens digit alone, so 57 gives 5, 123 gives 2 and 109 gives 0. Level 10 is the
// exception: its tens digit is 1, but it still has background 0.
TEST(MainCode_Gameplay, BackgroundFollowsTheTensDigitOfTheLevelFromLevelEleven) {
    struct Case {
        int level;
        int background;
    };
    for (const Case c : {Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{19, 1}, Case{20, 2}, Case{57, 5}, Case{99, 9},
                         Case{100, 0}, Case{109, 0}, Case{123, 2}}) {
        EXPECT_EQ(MainCode_Gameplay::BackgroundIndexFor(c.level), c.background) << c.level;
    }
}

}  // namespace
}  // namespace game::testing
