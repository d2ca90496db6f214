/*
 * Checks the tutorial window and the looping picture in it, which shows a finger's drag followed
 * by a spear's throw. Some tests step through the loop in frames of 1/60 s and read which parts
 * are visible and where they stand. Others measure the drawn figures as boxes on the canvas and
 * compare them with the curve given by PathPoint and Velocity. The demo's points are relative to
 * the picture's centre, so that centre is added before they are compared with a canvas box.
 */
#include "frontend/Tutorial.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "frontend/TutorialDemo.hpp"
#include "tests/frontend/FrontendTestKit.hpp"
#include "tests/frontend/LabelLayout.hpp"

namespace game {
namespace {

using POP_UP = TheUiManager::POP_UP;

class TutorialWindow : public frontendtest::FrontendFixture {
  protected:
    TutorialWindow() {
        BuildManagers();
        // The demo sits on the Board child and can be reached while the window is still closed.
        // Opening is left to the tests, because some count frames from that moment.
        demo = Find(POP_UP::tutorial, "Board").GetComponent<TutorialDemo>();
    }
    // Counts the dots switched on at the moment, which serves as the length of the throw's
    // preview.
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
    // The times noted below count from this call: 1 + 50 frames are 0.85 s, 40 more make 91 frames
    // or 1.52 s, and 30 more make 2.02 s. Changing one step shifts all the later ones.
    Ui().ShowPopup(POP_UP::tutorial);
    Frames(1);
    const engine::Vector2 pressed = demo->touch->anchoredPosition();
    EXPECT_EQ(VisibleDots(), 0) << "no preview before the drag";
    EXPECT_FALSE(demo->spear->gameObject().activeSelf());
    EXPECT_TRUE(demo->heldSpear->gameObject().activeSelf()) << "the warrior holds his spear";

    Frames(50);  // 0.85 s: halfway through the drag
    const engine::Vector2 dragging = demo->touch->anchoredPosition();
    // The finger drags to the left, so x falls; the spear then flies the other way, towards higher
    // x.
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
    EXPECT_FALSE(demo->heldSpear->gameObject().activeSelf()) << "the spear left his hand";
    const float flying = demo->spear->anchoredPosition().x;
    Frames(20);
    EXPECT_GT(demo->spear->anchoredPosition().x, flying);
    Frames(101);  // 4.03 s: a new loop starts over
    EXPECT_LT(demo->phaseSeconds(), 0.1f);
    EXPECT_FALSE(demo->spear->gameObject().activeSelf());
    EXPECT_TRUE(demo->heldSpear->gameObject().activeSelf());
}

TEST_F(TutorialWindow, TheFiguresAreDrawnInsideThePicture) {
    Open(POP_UP::tutorial);
    // Measured while the board is still growing, the boxes would not have their final size.
    Frames(60);  // the board has popped open
    engine::GameObject& picture = demo->enemy->gameObject().transform().parent()->gameObject();
    const ::frontendtest::Box frame = ::frontendtest::CanvasBox(*picture.GetComponent<engine::RectTransform>());
    for (const char* name : {"scenery", "warrior", "platform", "enemy"}) {
        SCOPED_TRACE(name);
        engine::Transform* part = picture.transform().Find(name);
        ASSERT_NE(part, nullptr);
        const auto* image = part->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(image->sprite(), nullptr) << "drawn, not a blank box";
        EXPECT_FALSE(image->sprite()->pieces().empty());
        // Comes after the sprite checks, so the scenery must still be drawn even though its edges
        // are not compared.
        if (std::string(name) == "scenery") continue;  // reaches under the frame's edges on purpose
        const ::frontendtest::Box box =
            ::frontendtest::CanvasBox(*part->gameObject().GetComponent<engine::RectTransform>());
        // The size limit is for the two figures; the platform just has to stay inside the frame.
        const bool figure = std::string(name) == "warrior" || std::string(name) == "enemy";
        if (figure) {
            EXPECT_GT(box.max.y - box.min.y, 200.0f) << "big enough to read on a phone";
        }
        EXPECT_GE(box.min.x, frame.min.x);
        EXPECT_LE(box.max.x, frame.max.x);
        EXPECT_GE(box.min.y, frame.min.y);
        EXPECT_LE(box.max.y, frame.max.y);
    }
}

TEST_F(TutorialWindow, TheFullDragsThrowFliesInSightFromTheHandIntoTheEnemy) {
    Open(POP_UP::tutorial);
    Frames(60);
    const engine::RectTransform& picture =
        *demo->enemy->gameObject().transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    // With the origin in the middle, the picture spans -half.x to half.x and its top edge is at
    // half.y.
    const engine::Vector2 half = picture.size() * 0.5f;
    const ::frontendtest::Box enemy =
        ::frontendtest::CanvasBox(*demo->enemy->gameObject().GetComponent<engine::RectTransform>());
    const ::frontendtest::Box frame = ::frontendtest::CanvasBox(picture);
    const engine::Vector2 centre = (frame.min + frame.max) * 0.5f;  // picture space to canvas space
    const ::frontendtest::Box warrior = ::frontendtest::CanvasBox(
        *picture.transform().Find("warrior")->gameObject().GetComponent<engine::RectTransform>());
    const engine::Vector2 hand = centre + demo->hand;
    EXPECT_TRUE(hand.x > warrior.min.x && hand.x < warrior.max.x && hand.y > warrior.min.y && hand.y < warrior.max.y)
        << "the throw starts from the warrior";

    const engine::Vector2 v = demo->Velocity(1.0f);
    ASSERT_GT(v.x, 0.0f);
    // Horizontal distance over horizontal speed, which takes that speed as constant along the
    // curve. The assertion on v.x comes first because it is the divisor here.
    const float flight = (demo->target.x - demo->hand.x) / v.x;
    EXPECT_LT((demo->PathPoint(1.0f, flight) - demo->target).magnitude(), 0.5f) << "the curve ends where it aims";
    const engine::Vector2 strike = centre + demo->target;
    EXPECT_TRUE(strike.x > enemy.min.x && strike.x < enemy.max.x && strike.y > enemy.min.y && strike.y < enemy.max.y)
        << "the spear's middle stops at the enemy, its head in him";
    // Samples the curve in steps of a fortieth of the flight, so the flight must be longer than
    // zero for the loop to advance. Rounding may skip the very last point, but the end of the
    // curve has its own check above.
    for (float t = 0.0f; t <= flight; t += flight / 40.0f) {
        const engine::Vector2 p = demo->PathPoint(1.0f, t);
        EXPECT_LT(std::abs(p.x), half.x) << "at " << t << " s";
        EXPECT_LT(p.y, half.y - 15.0f) << "the top of the arc stays in the picture, at " << t << " s";
    }
    // A shorter drag throws lower and softer.
    EXPECT_LT(demo->Velocity(0.0f).magnitude(), v.magnitude());
    EXPECT_LT(TutorialDemo::AngleDegrees(0.0f), TutorialDemo::AngleDegrees(1.0f));
}

TEST_F(TutorialWindow, ThePictureStartsOverEachTimeTheWindowOpens) {
    Open(POP_UP::tutorial);
    // Runs the loop well past its start, so the zero expected below has to come from reopening.
    Frames(60);
    Ui().HidePopup(POP_UP::tutorial);
    Ui().ShowPopup(POP_UP::tutorial);
    // No frame runs between showing the window and this check, so the reset must happen as the
    // window is shown and not on a later update.
    EXPECT_EQ(demo->phaseSeconds(), 0.0f);
}

}  // namespace
}  // namespace game
