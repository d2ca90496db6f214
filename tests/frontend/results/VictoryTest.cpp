/*
 * Opens the real victory window on a fake battle whose score sets the coin gift, and checks what
 * the player then sees and keeps. Showing the window books the win at once, raising the level and
 * adding the coins, while the labels count up over many frames and the buttons stay dead. Most
 * cases therefore set the score and record first, show the window, step frames until
 * bCanClickButton turns true, and only then press something. Results are read back from the
 * labels, the record, the stored preferences, the log and the played sounds. Since a win raises
 * CURRENT_LEVEL, each test sets the level being won, one below the level it leads to.
 */
#include "frontend/results/Victory.hpp"

#include "engine/ui/RectTransform.hpp"
#include "frontend/results/CoinFlight.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using frontendtest::EventCounter;
using frontendtest::FakeBattle;
using POP_UP = TheUiManager::POP_UP;
using GAME_MODE = TheEnumManager::GAME_MODE;

// Below level 10 the gift is a 140th of the score, at least 10 coins.
constexpr int kCoinDivisor = 140;

// Starting state shared by the victory tests: English texts, campaign level 2, 500 coins, and no
// sounds waiting to be read.
class VictoryWindow : public frontendtest::FrontendFixture {
  protected:
    VictoryWindow() {
        BuildManagers();
        engine::Preferences::SetInt(PreferenceKeys::language, 1);
        Record().eGAME_MODE = GAME_MODE::campain;
        Record().CURRENT_LEVEL(2);
        // Far above the scores used here, so no new best is counted up unless a test lowers it.
        // Otherwise the best's own ui_step_coin sounds would mix with those of the gift.
        Record().iCampaint_HighScore = 100000;
        Record().iCoin = 500;
        // Taking the sounds also empties the list, so what building the managers played cannot
        // leak into a test's counts.
        TakeSounds();
    }
    Victory& Window() { return *Panel(POP_UP::victory).GetComponent<Victory>(); }
    std::string Coins() { return Window().txtCoinGift->text(); }
    std::string Best() { return Window().txtBest->text(); }
    // Shows the window and steps one frame at a time until the buttons work, recording every new gift label.
    std::vector<std::string> RunCountUp(int maxFrames = 600) {
        // Shows the window itself, so callers need no Open before it. The loop relies on a new
        // showing clearing bCanClickButton; if the flag stayed true from an earlier run, no frame
        // would be stepped.
        Ui().ShowPopup(POP_UP::victory);
        std::vector<std::string> labels;
        // With 60 frames to the second, 600 frames are ten seconds, while 20 jumps of 80 ms need
        // only 1.6. Running out of frames is not reported here, so a test that depends on the end
        // has to check the flag.
        for (int i = 0; i < maxFrames && !Window().bCanClickButton; ++i) {
            Frames(1);
            const std::string now = Coins();
            // A label stays up for several frames, so repeats are dropped. Fifteen jumps give 15
            // entries rather than one entry per frame.
            if (!now.empty() && (labels.empty() || labels.back() != now)) labels.push_back(now);
        }
        return labels;
    }
    int Count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    FakeBattle battle;
};

// One gift and the way it is counted: jumps times step may fall short of the gift, and the rest
// then comes as one last label.
struct CountUpCase {
    const char* name;
    int gift;
    int jumps;
    int step;
};

class VictoryCountUp : public VictoryWindow, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(VictoryCountUp, StepsTheGiftUpInJumpsAndEndsOnTheWholeGift) {
    const CountUpCase c = GetParam();
    // A multiple of the divisor gives exactly the wanted gift: 47 * 140 = 6580 points for 47
    // coins. This holds because the fixture's level 2 is below 10.
    battle.score = c.gift * kCoinDivisor;
    // The count-up runs on the real clock: the battle is stopped while the window is open.
    engine::Time::timeScale(0.0f);
    const std::vector<std::string> labels = RunCountUp();
    ASSERT_TRUE(Window().bCanClickButton);
    std::vector<std::string> expected;
    for (int i = 1; i <= c.jumps; ++i) expected.push_back("+" + std::to_string(i * c.step));
    // For 47 coins, 20 jumps of 2 end at +40, so +47 follows as a 21st label. For 60, 20 jumps of
    // 3 end on +60 and nothing is added.
    if (c.jumps * c.step != c.gift) expected.push_back("+" + std::to_string(c.gift));
    EXPECT_EQ(labels, expected);
    // The closing label is silent: 47 coins give 21 labels but 20 step sounds.
    EXPECT_EQ(Count(TakeSounds(), "ui_step_coin"), c.jumps);
    EXPECT_EQ(Record().iCoin, 500 + c.gift);
}

// Gifts of 10 and 15 go up one coin at a time. 47 and 60 take 20 jumps of 47 / 20 = 2 and 60 / 20
// = 3 coins, which covers the case with a remainder and the one without.
INSTANTIATE_TEST_SUITE_P(Gifts, VictoryCountUp,
                         ::testing::Values(CountUpCase{"fifteen", 15, 15, 1}, CountUpCase{"fortySeven", 47, 20, 2},
                                           CountUpCase{"ten", 10, 10, 1}, CountUpCase{"sixty", 60, 20, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictoryWindow, CoinStepsAreEightyMillisecondsOfRealTimeApart) {
    battle.score = 15 * kCoinDivisor;
    engine::Time::timeScale(0.0f);
    Ui().ShowPopup(POP_UP::victory);
    std::vector<float> changes;
    std::string last;
    for (int i = 0; i < 600 && !Window().bCanClickButton; ++i) {
        Frames(1);
        // The real clock is read because the scaled one stands still at time scale 0. The empty
        // label before the first jump is not a change to be timed.
        if (Coins() != last && !Coins().empty()) changes.push_back(engine::Time::realtimeSinceStartup());
        last = Coins();
    }
    ASSERT_EQ(changes.size(), 15u);
    // 80 ms is 4.8 frames at 60 frames a second, so a jump lands after four or five of them, at
    // about 67 or 83 ms. The tolerance of 20 ms, a little over one frame, takes in both.
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 0.08f, 0.02f) << i;
}

// Kept apart from VictoryWindow because this test builds the managers itself and sets a record of
// its own.
class VictoryBuild : public frontendtest::FrontendFixture {};

TEST_F(VictoryBuild, ManagersBuiltByEveryScenePlayNoWindow) {
    BuildManagers();
    Record().CURRENT_LEVEL(4);
    Record().iCoin = 300;
    // Drops the sounds of the first build, so the counts at the end cover only the copies that the
    // three scenes bring.
    TakeSounds();
    // Each scene brings its own copy of the managers, whose windows wake before the copy removes itself.
    for (const char* scene : {"Gameplay", "Menu", "Gameplay"}) LoadSceneNow(scene);
    Frames(30);
    // A window that took its waking for a showing would book a win: the level would go to 5 and at
    // least 10 coins would be added.
    EXPECT_EQ(Record().CURRENT_LEVEL(), 4);
    EXPECT_EQ(Record().iCoin, 300);
    const auto sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_gameover"), 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_show_popup"), 0);
}

TEST_F(VictoryWindow, BooksTheWinOncePerShowingAndSavesIt) {
    battle.score = 2000;
    Open(POP_UP::victory);
    // The record already holds the next level while the title still names the level just won, so
    // the title must not be read from the record after booking.
    EXPECT_EQ(Record().CURRENT_LEVEL(), 3);
    EXPECT_EQ(Window().txtLevel->text(), "LEVEL 2");
    EXPECT_EQ(Window().txtScore->text(), "SCORE: 2000");
    // 2000 / 140 is 14.3, cut to 14 coins. They are in the record although the labels are still
    // counting, so leaving early loses nothing.
    EXPECT_EQ(Record().iCoin, 500 + 14);
    // Frames while the window stays open book nothing more.
    Frames(300);
    EXPECT_EQ(Record().CURRENT_LEVEL(), 3);
    EXPECT_EQ(Record().iCoin, 514);
    EXPECT_TRUE(log.Contains("SERIALZER: SAVE DONE!!!!"));

    // Each showing is a win of its own (the battle shows the window once per win).
    Ui().HidePopup(POP_UP::victory);
    Open(POP_UP::victory);
    EXPECT_EQ(Record().CURRENT_LEVEL(), 4);
    EXPECT_EQ(Record().iCoin, 528);
}

TEST_F(VictoryWindow, NewBestShowsTheBadgeAndCountsTheBestUp) {
    Record().iCampaint_HighScore = 1000;
    battle.score = 1500;
    // ShowPopup and one single frame, so that the labels can be read before the best has started
    // to count.
    Ui().ShowPopup(POP_UP::victory);
    Frames(1);
    EXPECT_EQ(Best(), "BEST: 1000");
    EXPECT_FALSE(Window().objHighscoreIcon->activeSelf());
    // The record takes the new best at once, while the label still shows the old 1000 and the
    // badge is hidden.
    EXPECT_EQ(Record().HIGH_SCORE(), 1500);
    std::vector<std::string> bests;
    for (int i = 0; i < 600 && !Window().bCanClickButton; ++i) {
        Frames(1);
        if (bests.empty() || bests.back() != Best()) bests.push_back(Best());
    }
    EXPECT_TRUE(Window().objHighscoreIcon->activeSelf());
    // The old best stays first, then the count restarts at 50 and reaches 500 in ten steps, and
    // the last label jumps to the whole new best.
    const std::vector<std::string> expected{"BEST: 1000", "BEST: 50",  "BEST: 100", "BEST: 150",
                                            "BEST: 200",  "BEST: 250", "BEST: 300", "BEST: 350",
                                            "BEST: 400",  "BEST: 450", "BEST: 500", "BEST: 1500"};
    EXPECT_EQ(bests, expected);
    const auto sounds = TakeSounds();
    EXPECT_EQ(Count(sounds, "ui_highscore"), 1);
    // 1500 points give the smallest gift, 10 coins in 10 jumps.
    EXPECT_EQ(Count(sounds, "ui_step_coin"), 10 + 10);
}

TEST_F(VictoryWindow, NoBadgeBelowTheBest) {
    Record().iCampaint_HighScore = 5000;
    battle.score = 1500;
    // Runs to the end because the badge, when it is earned, appears only in the course of the
    // count-up. Checking right after the opening would prove nothing.
    RunCountUp();
    EXPECT_FALSE(Window().objHighscoreIcon->activeSelf());
    EXPECT_EQ(Best(), "BEST: 5000");
    EXPECT_EQ(Record().HIGH_SCORE(), 5000);
    EXPECT_EQ(Count(TakeSounds(), "ui_highscore"), 0);
}

TEST_F(VictoryWindow, ButtonsGreyDuringTheCountUpAndGetTheirColourBackAfterAHiddenOne) {
    // The true also searches inactive objects, which is needed because the window has not been
    // shown yet.
    engine::Text& label = *Window().buContinue->gameObject().GetComponentInChildren<engine::Text>(true);
    // Read before the first showing, while the label still has its own colour.
    const engine::Color own = label.color();
    Open(POP_UP::victory);
    EXPECT_NE(label.color(), own);
    // Hidden halfway through the count-up, then shown for the next win.
    Ui().HidePopup(POP_UP::victory);
    RunCountUp();
    EXPECT_EQ(label.color(), own);
    EXPECT_EQ(Window().buContinue->gameObject().GetComponent<engine::Image>()->color(), engine::Color::white());
}

TEST_F(VictoryWindow, CoinsFlyFromTheGiftToTheBoardWhenTheCountUpEnds) {
    CoinFlight& flight = *Window().coinFlight;
    // Stops the test here when there are no coins, as front() on an empty list is undefined.
    ASSERT_FALSE(flight.coins.empty());
    RunCountUp();
    // The flight starts when the buttons begin to work; a few frames get it under way before the
    // distance is measured.
    Frames(3);
    ASSERT_TRUE(flight.Flying());
    engine::RectTransform& first = *flight.coins.front();
    EXPECT_TRUE(first.gameObject().activeSelf());
    const float startDistance = (first.anchoredPosition() - flight.to).magnitude();
    Frames(20);
    EXPECT_LT((first.anchoredPosition() - flight.to).magnitude(), startDistance);
    // All of them land and hide within the flight and the stagger.
    const int frames =
        static_cast<int>((CoinFlight::kFlightSeconds + CoinFlight::kStaggerSeconds * flight.coins.size()) * 60.0f);
    // Counts a full stagger for each coin on top of one flight. The fraction lost in the cast is
    // covered by the 23 frames already stepped.
    Frames(frames);
    EXPECT_FALSE(flight.Flying());
    for (const engine::RectTransform* coin : flight.coins) EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST_F(VictoryWindow, ChineseLines) {
    // Overrides the English setting of the fixture, which works only because the window has not
    // been shown before.
    engine::Preferences::SetInt(PreferenceKeys::language, 0);
    // The language is read when the window is first set up; this is its first showing.
    battle.score = 700;
    Record().iCampaint_HighScore = 9000;
    Open(POP_UP::victory);
    EXPECT_EQ(Window().txtLevel->text(), "关卡 2");
    EXPECT_EQ(Window().txtScore->text(), "分数：700");
    EXPECT_EQ(Best(), "最高分：9000");
}

TEST_F(VictoryWindow, ButtonsDoNothingDuringTheCountUp) {
    battle.score = 2000;
    Open(POP_UP::victory);
    // Guards the premise: had the count-up already ended, the taps below would be allowed to work.
    ASSERT_FALSE(Window().bCanClickButton);
    TakeSounds();
    Tap(Window().buMenu);
    Tap(Window().buContinue);
    EXPECT_FALSE(Ui().bLoadingScene);
    // A dead button gives no click sound either, so silence shows that the press was refused
    // before anything was played.
    EXPECT_TRUE(TakeSounds().empty());
}

// wonLevel is the level in the record when the window opens; tutorials is the value expected in
// the preference afterwards.
struct LevelRuleCase {
    const char* name;
    GAME_MODE mode;
    int wonLevel;
    bool continueShown;
    int tutorials;
};

class VictoryLevelSix : public VictoryWindow, public ::testing::WithParamInterface<LevelRuleCase> {};

TEST_P(VictoryLevelSix, HidesTheNextLevelButtonOnlyAfterLevelFiveOfTheCampaign) {
    const LevelRuleCase c = GetParam();
    Record().eGAME_MODE = c.mode;
    Record().CURRENT_LEVEL(c.wonLevel);
    // Starts from 0, so a 1 at the end can only have been written by this showing. The shop reads
    // that 1 as the pending hint for the second weapon.
    engine::Preferences::SetInt(PreferenceKeys::Tutorials, 0);
    Open(POP_UP::victory);
    EXPECT_EQ(Window().buContinue->gameObject().activeSelf(), c.continueShown);
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::Tutorials, 0), c.tutorials);
}

// Only the campaign's level five hides the button and sets the hint. The other rows change the
// mode or move one level away, so each part of the condition is tested alone.
INSTANTIATE_TEST_SUITE_P(Levels, VictoryLevelSix,
                         ::testing::Values(LevelRuleCase{"campaignFive", GAME_MODE::campain, 5, false, 1},
                                           LevelRuleCase{"nightmareFive", GAME_MODE::nightmare, 5, true, 0},
                                           LevelRuleCase{"campaignFour", GAME_MODE::campain, 4, true, 0},
                                           LevelRuleCase{"campaignSix", GAME_MODE::campain, 6, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InterstitialCase {
    int nextLevel;
    bool shown;
};

class VictoryInterstitial : public VictoryWindow, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(VictoryInterstitial, FollowsTheLevelRule) {
    const InterstitialCase c = GetParam();
    // Asks the rule directly first, so a failure tells a wrong rule from a button that does not
    // follow it.
    EXPECT_EQ(Victory::ShowsInterstitial(c.nextLevel), c.shown);
    // Through the real button: the next-level press loads the battle and asks for placement P.
    Record().eGAME_MODE = GAME_MODE::nightmare;
    // The win adds one, so the press goes to nextLevel. Nightmare mode is used because the
    // campaign hides the button after level 5, which would leave nothing to tap for next level 6.
    Record().CURRENT_LEVEL(c.nextLevel - 1);
    RunCountUp();
    Tap(Window().buContinue);
    EXPECT_TRUE(Ui().bLoadingScene);
    EXPECT_EQ(Ui().CURRENT_SCENE, TheUiManager::SCENE::Gameplay);
    EXPECT_EQ(log.Contains("插屏，分组为P"), c.shown);
}

// Next levels 2 and 6 show nothing. The levels on both sides of 6 are listed so that a shifted
// border would be noticed.
INSTANTIATE_TEST_SUITE_P(Levels, VictoryInterstitial,
                         ::testing::Values(InterstitialCase{2, false}, InterstitialCase{3, true},
                                           InterstitialCase{4, true}, InterstitialCase{5, true},
                                           InterstitialCase{6, false}, InterstitialCase{7, true},
                                           InterstitialCase{12, true}),
                         [](const auto& info) { return "next" + std::to_string(info.param.nextLevel); });

TEST_F(VictoryWindow, MenuButtonLoadsTheMenuWithPlacementO) {
    Record().CURRENT_LEVEL(6);
    RunCountUp();
    Tap(Window().buMenu);
    EXPECT_EQ(Ui().CURRENT_SCENE, TheUiManager::SCENE::Menu);
    EXPECT_TRUE(log.Contains("插屏，分组为O"));
    // Level 6 went to 7 when the window was shown, and leaving for the menu neither takes that
    // back nor adds to it.
    EXPECT_EQ(Record().CURRENT_LEVEL(), 7);
}

TEST_F(VictoryWindow, RatingPromptComesOnceAfterTheWinThatLeadsToLevelTen) {
    Record().CURRENT_LEVEL(9);
    RunCountUp();
    EXPECT_TRUE(log.Contains("评价"));
    // The default of 1 stands for a prompt not yet given, so 0 proves that the window stored it.
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::showRateUs, 1), 0);
    log.Clear();
    Ui().HidePopup(POP_UP::victory);
    // Leads to level 20, another ten, so only the stored 0 can hold the prompt back. The log was
    // cleared above, or the first prompt would still be found.
    Record().CURRENT_LEVEL(19);
    RunCountUp();
    EXPECT_FALSE(log.Contains("评价"));
}

TEST_F(VictoryWindow, NoRatingPromptBetweenTheTens) {
    // Winning level 10 leads to 11, so it is the next level that has to be a ten and not the one
    // won.
    Record().CURRENT_LEVEL(10);
    RunCountUp();
    EXPECT_FALSE(log.Contains("评价"));
    EXPECT_EQ(engine::Preferences::GetInt(PreferenceKeys::showRateUs, 1), 1);
}

TEST_F(VictoryWindow, DoubleCoinsAddOneMoreGiftAndShowTwice) {
    battle.score = 47 * kCoinDivisor;
    RunCountUp();
    ASSERT_EQ(Record().iCoin, 547);
    // Created after the count-up, so the posts it counts come from the reward.
    EventCounter updates(TheEventManager::OnUpdateInfo);
    Tap(Window().buWatchAds);
    // The button goes away with the press, before any reward, so the same gift cannot be asked for
    // twice in one showing.
    EXPECT_FALSE(Window().buWatchAds->gameObject().activeSelf());
    // The message box opens half a second later; its confirm button grants the reward.
    Frames(40);
    ASSERT_TRUE(Ui().isShowing(POP_UP::note));
    // The finished video alone grants nothing; the coins wait for the confirm button.
    EXPECT_EQ(Record().iCoin, 547);
    Tap(Find(POP_UP::note, "Board/buDone"));
    EXPECT_EQ(Record().iCoin, 547 + 47);
    // The label shows both gifts together, 47 + 47, while the record gains only the second one:
    // 547 + 47 = 594.
    EXPECT_EQ(Coins(), "+94");
    EXPECT_GE(updates.posts, 1);
    // Hidden, the window no longer answers the reward.
    Ui().HidePopup(POP_UP::victory);
    // Posted directly, without a video. A handler left subscribed after hiding would make it 641.
    TheEventManager::PostGameEvent_OnX2Coin();
    EXPECT_EQ(Record().iCoin, 594);
}

// A key and the scene it should load, once the count-up is over.
struct KeyCase {
    const char* name;
    engine::KeyCode key;
    TheUiManager::SCENE scene;
};

class VictoryKeys : public VictoryWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(VictoryKeys, WaitForTheCountUpThenLeaveForTheMenuOrTheNextBattle) {
    battle.score = 2000;
    Open(POP_UP::victory);
    const KeyCase& c = GetParam();
    // Pressed for one frame and then released, so that the later press is a new one and not a key
    // still held down.
    engine::Input::InjectKey(c.key, true);
    Frames(1);
    engine::Input::InjectKey(c.key, false);
    Frames(1);
    EXPECT_FALSE(Ui().bLoadingScene) << "not during the count-up";
    // Calls ShowPopup on the window that is already open, then steps frames until the buttons
    // work.
    RunCountUp();
    engine::Input::InjectKey(c.key, true);
    Frames(1);
    engine::Input::InjectKey(c.key, false);
    Frames(1);
    EXPECT_EQ(Ui().CURRENT_SCENE, c.scene);
    EXPECT_TRUE(Ui().bLoadingScene);
}

// Escape goes where the menu button goes, and Enter where the next-level button goes.
INSTANTIATE_TEST_SUITE_P(Keys, VictoryKeys,
                         ::testing::Values(KeyCase{"escape", engine::KeyCode::Escape, TheUiManager::SCENE::Menu},
                                           KeyCase{"enter", engine::KeyCode::Return, TheUiManager::SCENE::Gameplay}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
