/*
 * Checks how canvas coordinates map to window pixels, in which order canvases and their children
 * are walked and drawn, and what reaches the render backend. The mapping tests share one table of
 * window sizes, used first for the arithmetic alone and then for real presses on a button. The
 * drawing tests build small hierarchies, draw them through the CanvasRegistry into a recording
 * backend, and inspect the triangles, texts and clip rectangles it collected. Walk order matters
 * throughout, because what is walked later is painted on top.
 */
#include <gtest/gtest.h>

#include "UiTestKit.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasRegistry.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"

namespace {

using engine::Vector2;
using uitest::MakeElement;

// Pairs a canvas point with the window pixel it must land on, both with y pointing up. For 1024 x
// 768 the scale is min(1024/1920, 768/1080) = 0.533, so the canvas is 576 pixels high and leaves a
// bar of (768 - 576) / 2 = 96 at the bottom and the top.
struct LetterboxCase {
    const char* name;
    int width, height;
    Vector2 canvasPoint;
    Vector2 screenPoint;
};

// Canvas space is centred: (-960, -540) is the bottom-left corner of the 16:9 area.
const LetterboxCase kLetterbox[] = {
    {"16:9 centre", 1280, 720, {0, 0}, {640, 360}},
    {"16:9 corner", 1280, 720, {960, 540}, {1280, 720}},
    {"4:3 bottom-left sits above the bar", 1024, 768, {-960, -540}, {0, 96}},
    {"4:3 top-right sits below the bar", 1024, 768, {960, 540}, {1024, 672}},
    {"2:1 bottom-left sits right of the bar", 2000, 1000, {-960, -540}, {(2000 - 1000 * 16.0f / 9.0f) / 2, 0}},
    {"2:1 point", 2000, 1000, {480, 270}, {1000 + 480 * 1000 / 1080.0f, 500 + 250}},
};

TEST(CanvasMapping, CanvasPointsLandInTheCentred16x9AreaOfAnyWindow) {
    for (const LetterboxCase& c : kLetterbox) {
        SCOPED_TRACE(c.name);
        const Vector2 screen = engine::Canvas::CanvasToScreen(c.width, c.height).Apply(c.canvasPoint);
        EXPECT_NEAR(screen.x, c.screenPoint.x, 0.01f);
        EXPECT_NEAR(screen.y, c.screenPoint.y, 0.01f);
        // The smaller of the two ratios wins, so the whole canvas fits. At 2000 x 1000 that is the
        // height's 0.926, not the width's 1.042, which leaves bars at the sides.
        EXPECT_NEAR(engine::Canvas::ScaleFactor(c.width, c.height), std::min(c.width / 1920.0f, c.height / 1080.0f),
                    1e-5f);
    }
}

class CanvasTest : public uitest::UiFixture {
  protected:
    // Unlike a bare MakeElement, this adds an Image, so the element has something to draw and to
    // be hit.
    engine::GameObject& Box(engine::GameObject& parent, const char* name, Vector2 pos, Vector2 size,
                            engine::Color color) {
        engine::GameObject& object = MakeElement(parent, name, pos, size);
        object.AddComponent<engine::Image>().color(color);
        return object;
    }
    // Lists objects in the order the registry visits them, parents before their children. Inactive
    // objects are absent.
    std::vector<std::string> WalkNames() {
        std::vector<std::string> names;
        for (const auto& node : rt.Module<engine::CanvasRegistry>().Walk()) names.push_back(node.object->name());
        return names;
    }
};

TEST_F(CanvasTest, PointerPositionsAreMappedThroughTheLetterboxAtEveryAspect) {
    // A button in the top-left corner of the canvas and a press in the bar above it.
    engine::GameObject& corner = MakeElement(*canvasObject, "corner", {}, {200, 100});
    auto& rect = *corner.GetComponent<engine::RectTransform>();
    // Anchors and pivot both sit at the top left, so the button covers 200 units right of and 100
    // units below the canvas corner at (-960, 540). The inside point is 10 units in from both
    // edges.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.pivot({0, 1});
    rect.anchoredPosition({});
    corner.AddComponent<engine::Image>();
    int clicks = 0;
    corner.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    auto& events = rt.Module<engine::EventSystem>();

    for (const LetterboxCase& c : kLetterbox) {
        SCOPED_TRACE(c.name);
        // The window size has to change before the press is injected, since the injected position
        // is in pixels of that window. The table's canvas and screen points are not used here.
        engine::Screen::SetSize(c.width, c.height);
        const engine::Affine2D toScreen = engine::Canvas::CanvasToScreen(c.width, c.height);
        const Vector2 inside = toScreen.Apply({-960 + 10, 540 - 10});
        clicks = 0;
        engine::Input::InjectDown(inside);
        Frame();
        EXPECT_TRUE(events.IsPointerOverUI());
        engine::Input::InjectUp(inside);
        Frame();
        EXPECT_EQ(clicks, 1);
        // Just outside the canvas (in the bar, or past the window's corner at 16:9) nothing is hit.
        const Vector2 outside = toScreen.Apply({-960 - 4, 540 + 4});
        // At 1280 x 720 the scale is 2/3, so (-964, 544) lands at about (-2.7, 722.7), beyond the
        // window itself. In the letterboxed sizes the point can still be inside the window but in
        // a bar.
        engine::Input::InjectDown(outside);
        Frame();
        EXPECT_FALSE(events.IsPointerOverUI());
        engine::Input::InjectUp(outside);
        Frame();
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(CanvasTest, DrawOrderFollowsHierarchyAndSiblingIndex) {
    engine::GameObject& a = Box(*canvasObject, "a", {}, {10, 10}, engine::Color::white());
    Box(a, "a1", {}, {10, 10}, engine::Color::white());
    engine::GameObject& b = Box(*canvasObject, "b", {}, {10, 10}, engine::Color::white());
    engine::GameObject& hidden = Box(*canvasObject, "hidden", {}, {10, 10}, engine::Color::white());
    hidden.SetActive(false);
    EXPECT_EQ(WalkNames(), (std::vector<std::string>{"Canvas", "a", "a1", "b"}));
    a.transform().SetAsLastSibling();
    EXPECT_EQ(WalkNames(), (std::vector<std::string>{"Canvas", "b", "a", "a1"}));
    // The inactive child counts as a sibling. The order before this call is b, hidden, a, so index
    // 2 puts b behind a; index 1 would leave it in front.
    b.transform().SetSiblingIndex(2);
    EXPECT_EQ(WalkNames(), (std::vector<std::string>{"Canvas", "a", "a1", "b"}));
}

TEST_F(CanvasTest, CanvasesDrawBySortingOrderThenByAge) {
    engine::GameObject& popupObject = engine::GameObject::Create("Popups");
    engine::AddCanvas(popupObject, 5);
    engine::GameObject& hudObject = engine::GameObject::Create("Hud");
    engine::AddCanvas(hudObject, 0);
    engine::GameObject& nested = engine::GameObject::Create("Nested");
    nested.transform().SetParent(&hudObject.transform(), false);
    engine::AddCanvas(nested, 100);  // inside another canvas: drawn with it, its order does not count
    // Popups was created before Hud but comes after it, because 5 sorts above 0. Nested asks for
    // 100 and still stays directly behind its parent Hud.
    EXPECT_EQ(WalkNames(), (std::vector<std::string>{"Canvas", "Hud", "Nested", "Popups"}));
    canvas->sortingOrder(10);
    EXPECT_EQ(WalkNames(), (std::vector<std::string>{"Hud", "Nested", "Popups", "Canvas"}));
    popupObject.SetActive(false);
    EXPECT_EQ(WalkNames(), (std::vector<std::string>{"Hud", "Nested", "Canvas"}));
}

TEST_F(CanvasTest, LaterSiblingsPaintOverEarlierOnesAndGroupsFade) {
    const engine::Color red{1, 0, 0, 1};
    const engine::Color blue{0, 0, 1, 1};
    engine::GameObject& under = Box(*canvasObject, "red", {}, {200, 200}, red);
    engine::GameObject& over = Box(*canvasObject, "blue", {}, {200, 200}, blue);
    const auto lastColor = [&] {
        // A fresh backend per call keeps triangles from earlier draws out of the result.
        uitest::RecordingBackend backend(1920, 1080);
        rt.Module<engine::CanvasRegistry>().Draw(backend);
        // The last interior triangle (feathered fringes fade their alpha across the triangle).
        engine::Color32 last{0, 0, 0, 0};
        for (const auto& t : backend.triangles) {
            // Equal, non-zero alpha at all three corners picks out the solid inside of a shape.
            // Later shapes overwrite the result, so what remains is the colour of the topmost one.
            if (t.a.color.a > 0 && t.a.color.a == t.b.color.a && t.b.color.a == t.c.color.a) last = t.a.color;
        }
        return last;
    };
    EXPECT_EQ(lastColor().b, 255);
    under.transform().SetAsLastSibling();
    EXPECT_EQ(lastColor().r, 255);
    auto& group = canvasObject->AddComponent<engine::CanvasGroup>();
    group.alpha(0.5f);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way. The red box was
    // moved to the top above, so the later checks read its colour.
    EXPECT_NEAR(lastColor().a, 128, 1);
    auto& own = under.AddComponent<engine::CanvasGroup>();
    own.alpha(0.5f);
    EXPECT_NEAR(lastColor().a, 64, 1) << "nested groups multiply";
    // With both groups the alpha is 0.5 x 0.5 x 255 = 63.75. Ignoring the parent leaves its own
    // 0.5, hence about 128 again.
    own.ignoreParentGroups(true);
    EXPECT_NEAR(lastColor().a, 128, 1);
    (void)over;
}

TEST_F(CanvasTest, ABackendThatDrawsNoPixelsIsHandedNoShapesYetTheCanvasIsStillWalked) {
    engine::GameObject& viewport = Box(*canvasObject, "viewport", {}, {600, 300}, engine::Color::white());
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& label = MakeElement(viewport, "label", {}, {400, 100});
    label.AddComponent<engine::Text>().text("label");
    auto& registry = rt.Module<engine::CanvasRegistry>();
    for (const bool pixels : {true, false}) {
        SCOPED_TRACE(pixels ? "draws pixels" : "headless");
        uitest::RecordingBackend backend(1920, 1080);
        backend.pixels = pixels;
        // The count is read before the draw, so the difference below belongs to this single draw.
        const std::uint64_t walksBefore = registry.walkCount();
        registry.Draw(backend);
        EXPECT_EQ(backend.triangles.empty(), !pixels);
        EXPECT_EQ(backend.texts.empty(), !pixels);
        EXPECT_EQ(backend.clipRects.empty(), !pixels);
        // The walk behind the draw still lays the canvas out and leaves what pointer raycasts read.
        EXPECT_EQ(registry.walkCount(), walksBefore + 1);
        // The screen centre lies within both the viewport and its label, and the expected hit is
        // the viewport. The lookup has to work after the headless draw as well, although no shapes
        // were handed over.
        EXPECT_EQ(registry.RaycastLastWalk({960, 540}), &viewport);
    }
}

TEST_F(CanvasTest, ARectMaskClipsItsChildrenToItsPixelRectangle) {
    engine::Screen::SetSize(1280, 720);
    engine::GameObject& viewport = Box(*canvasObject, "viewport", {0, 0}, {600, 300}, engine::Color::white());
    viewport.AddComponent<engine::RectMask>();
    Box(viewport, "row", {500, 0}, {400, 200}, engine::Color::white());
    uitest::RecordingBackend backend(1280, 720);
    rt.Module<engine::CanvasRegistry>().Draw(backend);
    // Calling front() on an empty vector is undefined, so the test has to stop here if no clip was
    // recorded.
    ASSERT_FALSE(backend.clipRects.empty());
    const engine::RectPixels& clip = backend.clipRects.front();
    // At 1280 x 720 the scale is 2/3, so the 600 x 300 viewport becomes 400 x 200 pixels around
    // the window centre (640, 360). The clip therefore starts at (440, 260). The row's size has no
    // part in it.
    EXPECT_NEAR(clip.x, 640 - 200, 0.01f);
    EXPECT_NEAR(clip.width, 400, 0.01f);
    EXPECT_NEAR(clip.y, 360 - 100, 0.01f);
    EXPECT_NEAR(clip.height, 200, 0.01f);
}

}  // namespace
