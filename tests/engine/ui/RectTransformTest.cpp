/*
 * Checks how anchors, pivot, position and size delta combine into a rectangle, and how that
 * rectangle maps to the canvas and the screen. The tests build elements with MakeElement, change
 * an input on the RectTransform or the object's transform, and read corners, size or position
 * straight back without stepping a frame, so a change has to show at once. Canvas space runs from
 * (-960, -540) to (960, 540) with y up. Corner 0 is the bottom-left, 1 the top-left and 2 the
 * top-right.
 */
#include <gtest/gtest.h>

#include "UiTestKit.hpp"
#include "engine/system/Input.hpp"

namespace {

using engine::Vector2;
using uitest::MakeElement;

// Compares each axis on its own. A failure is reported at the lines in here, so table tests need
// their SCOPED_TRACE to tell which row it came from.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class RectTransformTest : public uitest::UiFixture {};

// The single anchor is used as both minimum and maximum, so nothing stretches and size is the
// rectangle's real size.
struct AnchorCase {
    const char* name;
    Vector2 anchor;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 size;
    Vector2 expectedMin;  // bottom-left corner in canvas space (canvas centred, 1920 x 1080)
};

// The anchor picks a point of the parent, anchoredPosition leads from there to the pivot, and the
// pivot fixes where the rectangle lies around it. For the top-right row: (960, 540) + (-20, -10) =
// (940, 530), and a pivot of (1, 1) puts the bottom-left corner a full size lower, at (840, 480).
TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangleInTheParent) {
    const AnchorCase cases[] = {
        {"bottom-left", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-950, -520}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25}},
        {"top-right", {1, 1}, {1, 1}, {-20, -10}, {100, 50}, {840, 480}},
        {"bottom edge", {1, 0}, {0.5f, 0}, {-100, 0}, {200, 80}, {760, -540}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = MakeElement(*canvasObject, c.name, {}, c.size);
        auto& rect = *object.GetComponent<engine::RectTransform>();
        rect.SetAnchors(c.anchor, c.anchor);
        rect.pivot(c.pivot);
        rect.anchoredPosition(c.anchoredPosition);
        ExpectNear(rect.GetCanvasCorners()[0], c.expectedMin);
        ExpectNear(rect.GetCanvasCorners()[2], c.expectedMin + c.size);
        ExpectNear(rect.anchoredPosition(), c.anchoredPosition);
    }
}

// Size is the parent's size times the anchor span plus sizeDelta: 1920 - 40 = 1880 and 1080 - 40 =
// 1040.
TEST_F(RectTransformTest, StretchedAnchorsTakeTheParentsSizePlusSizeDelta) {
    auto& rect = *MakeElement(*canvasObject, "panel", {}, {-40, -40}).GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.anchoredPosition({});
    ExpectNear(rect.size(), {1880, 1040});
    ExpectNear(rect.GetCanvasCorners()[0], {-940, -520});
    // Setting size solves the same sum for sizeDelta and leaves the anchors stretched, so the
    // delta turns negative: 500 - 1920 = -1420.
    rect.size({500, 300});
    ExpectNear(rect.size(), {500, 300});
    ExpectNear(rect.sizeDelta(), {500 - 1920, 300 - 1080});
}

// The parent is centred at (100, 0). One child hangs on its top-left corner and keeps its offset,
// the other is stretched and keeps its margins.
TEST_F(RectTransformTest, ResizingAParentKeepsChildrenOnTheirAnchors) {
    engine::GameObject& parent = MakeElement(*canvasObject, "parent", {100, 0}, {400, 200});
    auto& parentRect = *parent.GetComponent<engine::RectTransform>();
    engine::GameObject& corner = MakeElement(parent, "corner", {}, {50, 50});
    auto& cornerRect = *corner.GetComponent<engine::RectTransform>();
    cornerRect.SetAnchors({0, 1}, {0, 1});
    cornerRect.pivot({0, 1});
    cornerRect.anchoredPosition({10, -10});
    engine::GameObject& fill = MakeElement(parent, "fill", {}, {-20, -20});
    auto& fillRect = *fill.GetComponent<engine::RectTransform>();
    fillRect.SetAnchors({0, 0}, {1, 1});
    fillRect.anchoredPosition({});

    ExpectNear(cornerRect.GetCanvasCorners()[1], {100 - 200 + 10, 100 - 10});  // top-left corner
    // The parent now reaches from -200 to 400 in x and from -150 to 150 in y. The corner child
    // moves with the top-left point (-200, 150), and the filling child becomes 600 - 20 by 300 -
    // 20.
    parentRect.size({600, 300});
    ExpectNear(cornerRect.GetCanvasCorners()[1], {100 - 300 + 10, 150 - 10});
    ExpectNear(cornerRect.anchoredPosition(), {10, -10});
    ExpectNear(fillRect.size(), {580, 280});
    ExpectNear(fillRect.GetCanvasCorners()[0], {100 - 290, -140});
}

TEST_F(RectTransformTest, TheTransformIsTheTruthForPositionRotationAndScale) {
    engine::GameObject& object = MakeElement(*canvasObject, "box", {0, 0}, {100, 40});
    auto& rect = *object.GetComponent<engine::RectTransform>();
    object.transform().localPosition({300, 200, 0});
    ExpectNear(rect.anchoredPosition(), {300, 200});
    object.transform().localScale({2, 2, 1});
    // Scaling works about the pivot, here the centre: 300 - 2 * 50 = 200 and 200 - 2 * 20 = 160.
    ExpectNear(rect.GetCanvasCorners()[0], {200, 160});
    // Back to scale 1, so the rotation below is checked alone. A positive z angle turns
    // counter-clockwise and takes the corner offset (-50, -20) to (20, -50).
    object.transform().localScale({1, 1, 1});
    object.transform().localEulerAngles({0, 0, 90});
    // Turned a quarter about the pivot: the bottom-left corner goes to the bottom-right.
    ExpectNear(rect.GetCanvasCorners()[0], {320, 150});
}

// The pivot point stays at (50, 50) and the rectangle moves instead: it covered 0 to 100 on both
// axes and now covers 50 to 150.
TEST_F(RectTransformTest, ChangingThePivotKeepsTheAnchoredPosition) {
    auto& rect = *MakeElement(*canvasObject, "box", {50, 50}, {100, 100}).GetComponent<engine::RectTransform>();
    rect.pivot({0, 0});
    ExpectNear(rect.anchoredPosition(), {50, 50});
    ExpectNear(rect.GetCanvasCorners()[0], {50, 50});
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheElementThroughTheLetterbox) {
    // The canvas is scaled by 1024 / 1920 = 0.533 to 576 pixels of height, which leaves a bar of
    // 96 above and below. Its centre is at (512, 384) on the screen.
    engine::Screen::SetSize(1024, 768);  // 4:3: bars above and below
    auto& rect = *MakeElement(*canvasObject, "box", {-400, 200}, {100, 100}).GetComponent<engine::RectTransform>();
    const engine::Affine2D toScreen = rect.localToScreen();
    for (const Vector2 local : {Vector2{0, 0}, Vector2{-50, 50}, Vector2{20, -35}}) {
        Vector2 back;
        ASSERT_TRUE(rect.ScreenPointToLocal(toScreen.Apply(local), back));
        ExpectNear(back, local, 1e-2f);
    }
    // The box reaches 50 units from its pivot, so 45 is just inside and 55 just outside.
    EXPECT_TRUE(rect.ContainsScreenPoint(toScreen.Apply({45, 45})));
    EXPECT_FALSE(rect.ContainsScreenPoint(toScreen.Apply({55, 0})));
    const engine::RectPixels pixels = rect.screenRect();
    const float scale = 1024.0f / 1920.0f;
    EXPECT_NEAR(pixels.width, 100 * scale, 1e-3f);
    // The left edge is at canvas x -400 - 50 = -450, or 272 pixels. The y below is the bottom
    // edge, 200 - 50 = 150 above the centre, or 464 pixels, since screen y also points up here.
    EXPECT_NEAR(pixels.x, 512 + (-450) * scale, 1e-3f);
    EXPECT_NEAR(pixels.y, 384 + 150 * scale, 1e-3f);
}

}  // namespace

namespace {

// A stretched child's size has to follow its current parent through three changes: the parent is
// resized, the child is moved to another parent, and the parent gains a rectangle afterwards. The
// child's delta of -20 stays the same throughout.
TEST_F(RectTransformTest, AStretchedChildFollowsANewParentAndAParentThatGainsARectangleLater) {
    engine::GameObject& wide = MakeElement(*canvasObject, "wide", {}, {800, 200});
    engine::GameObject& narrow = MakeElement(*canvasObject, "narrow", {}, {300, 100});
    engine::GameObject& child = MakeElement(wide, "child", {}, {0, 0});
    auto& rect = *child.GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta({-20, -20});
    ExpectNear(rect.size(), {780, 180});

    wide.GetComponent<engine::RectTransform>()->sizeDelta({600, 400});
    ExpectNear(rect.size(), {580, 380});  // the parent's new size, read through the same parent

    child.transform().SetParent(&narrow.transform(), false);
    ExpectNear(rect.size(), {280, 80});

    // A plain object in between has no rectangle: the child is sized by its anchors over nothing, until the
    // object gets one.
    engine::GameObject& plain = engine::GameObject::Create("plain");
    plain.transform().SetParent(&narrow.transform(), false);
    child.transform().SetParent(&plain.transform(), false);
    // With no parent size to span, only sizeDelta is left, and the negative result is not raised
    // to zero.
    ExpectNear(rect.size(), {-20, -20});
    // The child itself is not touched here; it must pick up the parent's new rectangle on the next
    // read: 500 - 20 and 50 - 20.
    engine::EnsureRectTransform(plain).sizeDelta({500, 50});
    ExpectNear(rect.size(), {480, 30});
}

}  // namespace
