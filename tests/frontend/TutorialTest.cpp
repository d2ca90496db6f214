#include "frontend/Tutorial.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "frontend/TutorialDemo.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;

class TutorialWindow : public frontendtest::FrontendFixture {
  protected:
    TutorialWindow() {
        BuildManagers();
        demo = Find(POP_UP::tutorial, "Board").GetComponent<TutorialDemo>();
    }
    int VisibleDots() {
        int visible = 0;
        for (auto* dot : demo->dots) visible += dot->gameObject().activeSelf() ? 1 : 0;
        return visible;
    }
    TutorialDemo* demo = nullptr;
};

TEST_F(TutorialWindow, TheOkButtonClicksAndCloses) {
    Open(POP_UP::tutorial);
    TakeSounds();
    Tap(Panel(POP_UP::tutorial).GetComponent<Tutorial>()->buClose);
    EXPECT_FALSE(Ui().isShowing(POP_UP::tutorial));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_next"});
}

TEST_F(TutorialWindow, ThePicturePlaysTheDragAndTheThrowWhileTheBattleClockStands) {
    engine::Time::timeScale(0.0f);  // a battle pauses while the tutorial is open
    Ui().ShowPopup(POP_UP::tutorial);
    Frames(1);
    const engine::Vector2 pressed = demo->touch->anchoredPosition();
    EXPECT_EQ(VisibleDots(), 0) << "no preview before the drag";
    EXPECT_FALSE(demo->spear->gameObject().activeSelf());

    Frames(50);  // 0.85 s: halfway through the drag
    const engine::Vector2 dragging = demo->touch->anchoredPosition();
    EXPECT_LT(dragging.x, pressed.x - 20.0f) << "the finger moves";
    const int halfway = VisibleDots();
    EXPECT_GT(halfway, 0);
    Frames(40);  // 1.52 s: near the end of the drag
    EXPECT_GT(VisibleDots(), halfway) << "the preview grows with the drag";
    // The dots lie on the curve the drag's throw takes.
    const float share = TutorialDemo::DragShare(demo->phaseSeconds());
    EXPECT_LT((demo->dots[0]->anchoredPosition() - demo->PathPoint(share, 0.085f)).magnitude(), 1.0f);

    Frames(30);  // 2.02 s: released, the spear is flying
    EXPECT_EQ(VisibleDots(), 0);
    EXPECT_TRUE(demo->spear->gameObject().activeSelf());
    const float flying = demo->spear->anchoredPosition().x;
    Frames(20);
    EXPECT_GT(demo->spear->anchoredPosition().x, flying);
    Frames(101);  // 4.03 s: a new loop starts over
    EXPECT_LT(demo->phaseSeconds(), 0.1f);
    EXPECT_FALSE(demo->spear->gameObject().activeSelf());
}

TEST_F(TutorialWindow, ThePictureStartsOverEachTimeTheWindowOpens) {
    Open(POP_UP::tutorial);
    Frames(60);
    Ui().HidePopup(POP_UP::tutorial);
    Ui().ShowPopup(POP_UP::tutorial);
    EXPECT_EQ(demo->phaseSeconds(), 0.0f);
}

}  // namespace
}  // namespace game
