// The battle controller in the real scene: the revive, the raise-shield ability granted by a video, game time
// stopped by every popup, and the save when the battle scene ends.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Text.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/TheEventManager.hpp"
#include "tests/battle/scene/SceneFixture.hpp"

namespace game::testing {
namespace {

using ControllerScene = SceneFixture;
using POP_UP = TheUiManager::POP_UP;

// Drives the controller through the events of a whole battle: death and revive, a granted ability,
// popups and the end of the scene. The tests act through BattleLink, TheUiManager and the
// characters, and check the outcome in the game status, the time scale, stored preferences and the
// save file. Some effects are immediate and others need frames, so the steps between an action and
// its checks matter.
TEST_F(ControllerScene, ReviveReplacesThePlayerAndTheBattleGoesOn) {
    Enter(13);
    TheLevel& level = *TheLevel::Instance;
    controller_->SetScore(TheEnumManager::SCORE::headshot);
    // At least one enemy has to be out, or the later check that the enemies stayed would prove
    // nothing.
    ASSERT_TRUE(StepUntil([&] { return level._countEnemy > 0; }, 5.0f));
    const int out = level._countEnemy;
    Character* fallen = Character::Instance;
    fallen->CURRENT_HP(0);
    fallen->Die();
    ASSERT_EQ(Status(), GameManager::GAME_STATUS::gameover);
    // The status changes at once on death, but the popup follows later, so it is waited for.
    ASSERT_TRUE(StepUntil([] { return TheUiManager::Instance->isShowing(POP_UP::gameover); }, 3.0f));
    EXPECT_EQ(runtime_->timeScale(), 0.0f);
    // Read before the revive, which takes one charge.
    const int charges = engine::Preferences::GetInt("shieldAllNumber");

    BattleLink::Instance->ContinueGame();
    EXPECT_EQ(Status(), GameManager::GAME_STATUS::playing);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::gameover));
    EXPECT_EQ(runtime_->timeScale(), 1.0f);
    runtime_->StepFrames(2);
    Character* revived = Character::Instance;
    ASSERT_NE(revived, nullptr);
    // `fallen` is only compared as an address and not used again, since that character has been
    // replaced.
    EXPECT_NE(revived, fallen);
    EXPECT_FALSE(revived->isDie());
    EXPECT_EQ(revived->iCurrent_Hp, revived->iOriginal_hp);
    // The new warrior walks in again and takes another stored charge; the level keeps its score and enemies.
    EXPECT_LT(revived->CURRENT_POS().x, GameMath::MAIN_CHARACTER_POS.x);
    EXPECT_EQ(engine::Preferences::GetInt("shieldAllNumber"), charges - 1);
    EXPECT_EQ(TheLevel::Instance, &level);
    EXPECT_EQ(level.iPlayerScore, 1000);
    // Not an exact match, because more enemies may have come out since the count was taken.
    EXPECT_GE(level._countEnemy, out);
    EXPECT_EQ(controller_->m_HpBar.txtValue->text(),
              std::to_string(revived->iOriginal_hp) + "/" + std::to_string(revived->iOriginal_hp));
}

TEST_F(ControllerScene, AWatchedShieldVideoMakesTheRaiseShieldAvailable) {
    Enter(13, 1, 0);
    ASSERT_FALSE(controller_->isWatchAD);
    ASSERT_TRUE(TheUiManager::Instance->isShowing(POP_UP::ad));
    BattleLink::Instance->GrantWatchAD();
    EXPECT_TRUE(controller_->isWatchAD);
}

class EveryPopup : public SceneFixture, public ::testing::WithParamInterface<POP_UP> {};

// Time is compared for exact equality: ten frames at scale 0 must add nothing at all. Hiding the
// popup restores the scale within the call.
TEST_P(EveryPopup, StopsGameTimeWhileOpen) {
    Enter(13);
    TheUiManager::Instance->ShowPopup(GetParam());
    EXPECT_EQ(runtime_->timeScale(), 0.0f);
    const double before = runtime_->time();
    runtime_->StepFrames(10);
    EXPECT_EQ(runtime_->time(), before);
    TheUiManager::Instance->HidePopup(GetParam());
    EXPECT_EQ(runtime_->timeScale(), 1.0f);
}

// The list is written by hand, so a new popup is tested only once it is added here.
INSTANTIATE_TEST_SUITE_P(AllButTheLoadingOverlay, EveryPopup,
                         ::testing::Values(POP_UP::setting, POP_UP::pause, POP_UP::note, POP_UP::about_us, POP_UP::shop,
                                           POP_UP::victory, POP_UP::gameover, POP_UP::rate, POP_UP::video_reward,
                                           POP_UP::reward, POP_UP::check_in, POP_UP::tutorial, POP_UP::ad));

TEST_F(ControllerScene, LeavingTheBattleSavesThePlayerRecord) {
    Enter(13);
    const std::filesystem::path save = folder_ / "PlayerData.xml";
    std::error_code ignored;
    // With the old file gone, finding one at the end proves a new write. The error code keeps a
    // file that was never there from throwing.
    std::filesystem::remove(save, ignored);
    const int saves = log_.Count("SERIALZER: SAVE DONE!!!!");
    // The save is tied to the controller's destruction, which the following step carries out. The
    // log must grow by exactly one entry, so a double save fails too.
    engine::Destroy(&controller_->gameObject());
    runtime_->Step(kFrame);
    EXPECT_EQ(log_.Count("SERIALZER: SAVE DONE!!!!"), saves + 1);
    EXPECT_TRUE(std::filesystem::exists(save));
}

}  // namespace
}  // namespace game::testing
