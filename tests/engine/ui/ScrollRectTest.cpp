/*
 * Drives a scroll view with injected pointer events, normalised positions and a layout group, and
 * checks where its content ends up. The content is 1000 units wide in a 400-unit viewport, so its
 * anchored x runs from 0 at the start to 400 - 1000 = -600 at the far end. Down, Move and Up each
 * step a frame, after which the tests read the position, the button clicks or the velocity. The
 * fixture switches inertia off to make positions after a release exact; the fling test switches it
 * on again.
 */
#include <gtest/gtest.h>

#include "UiTestKit.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace {

using engine::Vector2;
using uitest::MakeElement;

// A 400-unit viewport at the canvas centre with a 1000-unit content whose left edge starts at the viewport's.
class ScrollRectTest : public uitest::UiFixture {
  protected:
    ScrollRectTest() {
        engine::GameObject& view = MakeElement(*canvasObject, "Panel_weapon", {0, 0}, {400, 200});
        view.AddComponent<engine::Image>();
        view.AddComponent<engine::RectMask>();
        scroll = &view.AddComponent<engine::ScrollRect>();
        scroll->inertia(false);
        engine::GameObject& contentObject = MakeElement(view, "content", {}, {1000, 200});
        content = contentObject.GetComponent<engine::RectTransform>();
        // Anchor and pivot both sit at the middle of the left edge, so anchoredPosition.x is
        // directly the distance between the left edges of content and viewport. The limits the
        // tests expect depend on this.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->pivot({0, 0.5f});
        content->anchoredPosition({0, 0});
        scroll->content(content);
    }
    // Drags from one canvas point to another over several frames and releases.
    void DragFromTo(Vector2 from, Vector2 to, int steps = 4) {
        // The moves split the way evenly and the last one lands on the end point, so the release
        // adds no movement. From (0, 0) to (-150, 30) in 4 steps each move covers (-37.5, 7.5).
        // The cast to float keeps i / steps from being an integer division.
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }
    float contentX() const { return content->anchoredPosition().x; }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongTheEnabledAxisAndClamps) {
    struct Case {
        const char* name;
        bool horizontal;
        float startX;
        Vector2 drag;
        float expectedX;
    };
    const Case cases[] = {
        {"left by 150", true, 0, {-150, 30}, -150},
        {"right from the start stays at the left end", true, 0, {150, 0}, 0},
        {"far left stops at the right end", true, 0, {-1500, 0}, -600},
        {"back right from the middle", true, -300, {100, 0}, -200},
        {"horizontal off: nothing moves", false, -300, {-150, 0}, -300},
    };
    // All rows share one scroll view, so each sets the axis flag and the start position again
    // before it drags. A drag of -1500 ends at the -600 limit, and the 30 units of y in the first
    // row must have no effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->horizontal(c.horizontal);
        content->anchoredPosition({c.startX, 0});
        DragFromTo({0, 0}, c.drag);
        EXPECT_NEAR(contentX(), c.expectedX, 0.01f);
        EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f) << "vertical is off";
    }
}

TEST_F(ScrollRectTest, NormalizedPositionSpansTheScrollableRange) {
    scroll->horizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(contentX(), -600, 0.01f);
    scroll->horizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentX(), -300, 0.01f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ADragOverARowButtonScrollsInsteadOfClicking) {
    // The row is anchored to the content's centre, at content x 500, so the position of -400 given
    // below puts its centre at content x 100, canvas x -100.
    engine::GameObject& row = MakeElement(content->gameObject(), "row", {0, 0}, {150, 150});
    row.AddComponent<engine::Image>();
    int clicks = 0;
    auto& button = row.AddComponent<engine::Button>();
    button.onClick.AddListener([&] { ++clicks; });
    // 100 units into the content, whose left edge starts at the viewport's (canvas x -200).
    row.GetComponent<engine::RectTransform>()->anchoredPosition({-400, 0});
    const Vector2 onRow{-100, 0};
    // Without this check a press that missed the row would also leave clicks at 0 and the test
    // would pass for the wrong reason.
    ASSERT_TRUE(row.GetComponent<engine::RectTransform>()->ContainsScreenPoint(ToScreen(onRow)));
    DragFromTo(onRow, onRow + Vector2{-60, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());
    EXPECT_NEAR(contentX(), -60, 0.01f) << "the content follows the finger from where it pressed";
    // The drag moved the row's centre to canvas x -160 and its right edge to -85, so a tap at -120
    // still hits it.
    Tap({-120, 0});  // a tap without moving still clicks
    EXPECT_EQ(clicks, 1);
}

// The row starts at canvas x 750, which is on the 1920-wide canvas but past the viewport's right
// edge at 200. The tap therefore has to be refused because of the viewport, not because it falls
// off the screen.
TEST_F(ScrollRectTest, ContentOutsideTheViewportCannotBePressed) {
    engine::GameObject& row = MakeElement(content->gameObject(), "far row", {0, 0}, {100, 100});
    row.GetComponent<engine::RectTransform>()->anchoredPosition({450, 0});  // content x 950: beyond the viewport
    row.AddComponent<engine::Image>();
    int clicks = 0;
    row.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    const Vector2 onRowOutside{-200 + 950, 0};
    Tap(onRowOutside);
    EXPECT_EQ(clicks, 0);
    scroll->horizontalNormalizedPosition(1.0f);  // now the row is inside: content x 950 - 600 = 350 of 400
    Tap({-200 + 350, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, AFlungListGlidesAndStopsInsideTheLimits) {
    scroll->inertia(true);
    Down({0, 0});
    // Four moves of 40 units, one per frame of 1/60 second, make a speed of about 2400 units per
    // second at the release.
    for (int i = 1; i <= 4; ++i) Move({-40.0f * i, 0});
    Up({-160, 0});
    const float atRelease = contentX();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LT(contentX(), atRelease - 20) << "keeps moving after the release";
    // Ten seconds of frames give the glide time to end. The velocity must then be exactly 0, not
    // merely a small remainder.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_GE(contentX(), -600.0f - 0.01f);
    EXPECT_EQ(scroll->velocity().x, 0.0f);
}

TEST_F(ScrollRectTest, ALayoutGroupLinesUpRowsAndSizesTheContent) {
    auto& layout = content->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing(10);
    layout.padding({20, 20, 0, 0});
    layout.fitWidthToChildren(true);
    std::vector<engine::RectTransform*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(MakeElement(content->gameObject(), "row", {}, {100, 150}).GetComponent<engine::RectTransform>());
    }
    // Has to come before ApplyLayout, which is called directly here instead of waiting for a
    // frame. Four rows then count, with three gaps between them: 20 + 400 + 30 + 20 = 470.
    rows[2]->gameObject().SetActive(false);  // hidden rows take no room
    layout.ApplyLayout();
    EXPECT_NEAR(content->size().x, 20 + 4 * 100 + 3 * 10 + 20, 0.01f);
    EXPECT_NEAR(rows[0]->GetCanvasCorners()[0].x, -200 + 20, 0.01f);
    // With rows[2] hidden, rows[3] takes the third place, two steps of 100 + 10 after the first.
    EXPECT_NEAR(rows[3]->GetCanvasCorners()[0].x, -200 + 20 + 2 * 110, 0.01f);
    EXPECT_NEAR(rows[4]->GetCanvasCorners()[0].y, -75, 0.01f);
    // 470 units of content in 400 of viewport: the far end is 70 away.
    scroll->horizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(contentX(), -70, 0.01f);
}

}  // namespace
