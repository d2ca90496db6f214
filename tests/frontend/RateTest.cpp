/*
 * Walks the rating popup through its two questions and checks the text, sounds, links and
 * visibility at each step. The fixture builds the managers, fills in the two addresses the flow
 * can end at and opens the window, so a test starts on the first question. A tap then moves eTyle
 * to one of two second questions; there yes opens a link and closes the window, while no just
 * closes it.
 */
#include "frontend/Rate.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;
using TYLE = Rate::TYLE;

class RatingWindow : public frontendtest::FrontendFixture {
  protected:
    RatingWindow() {
        BuildManagers();
        TheDataManager::Instance->GAME_INFO.strLinkLike = "https://store.example.org/spearstand";
        TheDataManager::Instance->GAME_INFO.strEmailReport = "bugs@example.org";
        Open(POP_UP::rate);
        rate = Panel(POP_UP::rate).GetComponent<Rate>();
        // Empties the sound record, so the exact lists compared later hold what the test's own
        // taps played.
        TakeSounds();
    }
    std::string Label(engine::Button* button) {
        return button->gameObject().GetComponentInChildren<engine::Text>()->text();
    }
    void Expect(const char* content, const char* yes, const char* no) {
        EXPECT_EQ(rate->txtContent->text(), content);
        EXPECT_EQ(Label(rate->buYes), yes);
        EXPECT_EQ(Label(rate->buNot), no);
    }
    Rate* rate = nullptr;
};

TEST_F(RatingWindow, OpensOnTheFirstQuestion) {
    EXPECT_EQ(rate->eTyle, TYLE::EnjoyingThisGame);
    Expect("Enjoying this game?", "YES", "NO REALLY");
}

TEST_F(RatingWindow, NoReallyThenOkSureSendsTheBugReport) {
    Tap(rate->buNot);
    EXPECT_EQ(rate->eTyle, TYLE::WouldYouMindGivingUsSomeFeedback);
    Expect("Would you mind giving us some feedback?", "OK, SURE", "NO, THANKS");
    Tap(rate->buYes);
    ASSERT_EQ(OpenedUrls().size(), 1u);
    // Searching backwards from position 0 can match at index 0 alone, which makes this a prefix
    // test; the rest of the subject is left open.
    EXPECT_EQ(OpenedUrls()[0].rfind("mailto:bugs@example.org?subject=", 0), 0u);
    EXPECT_FALSE(Ui().isShowing(POP_UP::rate));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ui_click_back", "ui_click_next"}));
}

TEST_F(RatingWindow, YesThenOkSureOpensTheStoreLink) {
    Tap(rate->buYes);
    EXPECT_EQ(rate->eTyle, TYLE::HowAboutARating);
    Expect("How about a rating on store, then?", "OK, SURE", "NO, THANKS");
    Tap(rate->buYes);
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://store.example.org/spearstand"});
    EXPECT_FALSE(Ui().isShowing(POP_UP::rate));
}

TEST_F(RatingWindow, NoThanksClosesFromEitherSecondQuestionWithoutALink) {
    // The same two buttons serve both questions, so the second pass taps buNot twice: first to
    // reach the feedback question, then to leave it.
    for (engine::Button* first : {rate->buYes, rate->buNot}) {
        Open(POP_UP::rate);
        Tap(first);
        Tap(rate->buNot);
        EXPECT_FALSE(Ui().isShowing(POP_UP::rate));
    }
    EXPECT_TRUE(OpenedUrls().empty());
}

TEST_F(RatingWindow, ReopeningStartsOverAtTheFirstQuestion) {
    // Moves off the first question, so that reopening has a state to reset.
    Tap(rate->buNot);
    Ui().HidePopup(POP_UP::rate);
    Open(POP_UP::rate);
    EXPECT_EQ(rate->eTyle, TYLE::EnjoyingThisGame);
    Expect("Enjoying this game?", "YES", "NO REALLY");
}

}  // namespace
}  // namespace game
