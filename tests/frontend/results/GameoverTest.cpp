/*
 * Drives the window shown after a lost battle: what happens when it opens, the revive by video,
 * and the ways out to a replay or the menu. The base fixture gives each test the same start, and
 * the parameterised suites derive from it. A test opens the window, taps a button and then reads
 * the UI manager, the sounds, the log or the fake battle. A revive takes several steps: the video
 * is asked for, frames pass until the message box is up, and only its confirm button continues the
 * battle.
 */
#include "frontend/results/Gameover.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio/MusicManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "frontend/Note.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using frontendtest::EventCounter;
using frontendtest::FakeBattle;
using POP_UP = TheUiManager::POP_UP;
using SCENE = TheUiManager::SCENE;

class GameoverWindow : public frontendtest::FrontendFixture {
  protected:
    // The managers come first because the record and the sounds depend on them. TakeSounds comes
    // last, to throw away whatever the setup played.
    GameoverWindow() {
        BuildManagers();
        Record().CURRENT_LEVEL(4);
        TakeSounds();
    }
    Gameover& Window() { return *Panel(POP_UP::gameover).GetComponent<Gameover>(); }
    // A missing manager or audio source counts as silence, so a test that expects music fails
    // cleanly and does not crash.
    bool MusicPlaying() {
        const MusicManager* music = MusicManager::Instance;
        return music && music->m_audioSource && music->m_audioSource->isPlaying();
    }
    // As a member it is constructed before the constructor body runs, so the battle already exists
    // when the managers are built.
    FakeBattle battle;
};

TEST_F(GameoverWindow, ShowingItSoundsTheLossStopsTheMusicAndOffersTheRevive) {
    // The music is started and the revive hidden beforehand, so both checks below need a real
    // change made by opening the window.
    if (MusicManager::Instance) MusicManager::Instance->Play();
    Window().objRevive->SetActive(false);
    Open(POP_UP::gameover);
    const auto sounds = TakeSounds();
    // Searches the list and does not compare it whole, as opening the window may add other sounds.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ui_gameover"), sounds.end());
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(Window().objRevive->activeSelf());
}

TEST_F(GameoverWindow, ReviveVideoOpensTheMessageWhoseConfirmRevives) {
    Open(POP_UP::gameover);
    Tap(Window().buWatched);
    EXPECT_TRUE(log.Contains("视频，分组为E"));
    // Asking for the video must not revive yet; the count goes up only when the message is
    // confirmed.
    EXPECT_EQ(battle.continued, 0);
    Frames(40);
    ASSERT_TRUE(Ui().isShowing(POP_UP::note));
    Tap(Find(POP_UP::note, "Board/buDone"));
    EXPECT_EQ(battle.continued, 1);
    // There is no limit on revives: the next loss offers it again.
    Ui().HidePopup(POP_UP::gameover);
    Open(POP_UP::gameover);
    Tap(Window().buWatched);
    Frames(40);
    Tap(Find(POP_UP::note, "Board/buDone"));
    EXPECT_EQ(battle.continued, 2);
}

struct ReviveWinCase {
    const char* name;
    // The share of the wave that has come out: 1.0 means no more enemies will follow, 0.6 that
    // some are still due.
    float enemyBar;
    bool enemyInScene;
    bool win;
};

class GameoverReviveWin : public GameoverWindow, public ::testing::WithParamInterface<ReviveWinCase> {};

TEST_P(GameoverReviveWin, PostsTheWinOnlyWhenEveryEnemyCameOutAndNoneIsLeft) {
    const ReviveWinCase c = GetParam();
    battle.enemyBar = c.enemyBar;
    battle.enemyInScene = c.enemyInScene;
    Open(POP_UP::gameover);
    // Counting starts after the window is open, so a post can only come from the tap. A win needs
    // both a full bar and an empty scene; with 0.6 the scene is empty too, yet more enemies are
    // coming.
    EventCounter wins(TheEventManager::OnGameWin);
    Tap(Window().buWatched);
    EXPECT_EQ(wins.posts, c.win ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameoverReviveWin,
                         ::testing::Values(ReviveWinCase{"lastEnemyGone", 1.0f, false, true},
                                           ReviveWinCase{"enemyLeft", 1.0f, true, false},
                                           ReviveWinCase{"moreToCome", 0.6f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    const char* button;
    SCENE scene;
    int level;
    const char* interstitial;  // nullptr: none
};

class GameoverLeave : public GameoverWindow, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GameoverLeave, LoadsTheSceneRestartsTheMusicAndFollowsTheInterstitialRule) {
    const LeaveCase c = GetParam();
    Record().CURRENT_LEVEL(c.level);
    Open(POP_UP::gameover);
    // Removes the sounds of the opening, so the count of two clicks belongs to leaving alone.
    TakeSounds();
    Tap(Find(POP_UP::gameover, std::string("Board/") + c.button));
    EXPECT_TRUE(Ui().bLoadingScene);
    EXPECT_EQ(Ui().CURRENT_SCENE, c.scene);
    EXPECT_TRUE(MusicPlaying());
    const auto sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_click_next"), 2);
    // Both placements are checked in each case, so the wrong one showing up fails as well. Replay
    // uses M, at level 3 but not at 2 or 6; the menu uses N, at 5 and 9 but not at 1.
    for (const char* placement : {"M", "N"}) {
        const bool expected = c.interstitial && std::string(c.interstitial) == placement;
        EXPECT_EQ(log.Contains(std::string("插屏，分组为") + placement), expected) << placement;
    }
    // The loss changes no level.
    EXPECT_EQ(Record().CURRENT_LEVEL(), c.level);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameoverLeave,
                         ::testing::Values(LeaveCase{"replayTwo", "buReplay", SCENE::Gameplay, 2, nullptr},
                                           LeaveCase{"replayThree", "buReplay", SCENE::Gameplay, 3, "M"},
                                           LeaveCase{"replaySix", "buReplay", SCENE::Gameplay, 6, nullptr},
                                           LeaveCase{"menuFive", "buMenu", SCENE::Menu, 5, "N"},
                                           LeaveCase{"menuOne", "buMenu", SCENE::Menu, 1, nullptr},
                                           LeaveCase{"menuNine", "buMenu", SCENE::Menu, 9, "N"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameoverWindow, ContinueGameOpensTheReviveMessage) {
    // Called without opening the window: the method must set the content key and show the message
    // by itself.
    Window().ContinueGame();
    EXPECT_TRUE(Ui().isShowing(POP_UP::note));
    EXPECT_EQ(Note::NOTE_CONTENT, "continue_game");
}

// Escape has to act like the menu button and start loading the menu scene, not just hide the
// window.
TEST_F(GameoverWindow, EscapeLeavesForTheMenu) {
    Open(POP_UP::gameover);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(Ui().CURRENT_SCENE, SCENE::Menu);
    EXPECT_TRUE(Ui().bLoadingScene);
}

}  // namespace
}  // namespace game
