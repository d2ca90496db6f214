/*
 * Follows injected pointer events through the event system and checks who receives them: a UI
 * element, its nearest handling ancestor, or the world behind the canvas. Probes on the elements
 * write what they receive into one shared log, and the fixture records world presses separately. A
 * test typically sends a pointer action, takes the log and compares the exact sequence, so order
 * and absence are checked as well as delivery. The last tests cover hover state while the pointer
 * stays still, including how many tree walks that costs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestKit.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasRegistry.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace {

using engine::PointerEventData;
using engine::Vector2;
using uitest::MakeElement;

// Writes "<object> <event>" for every pointer event it receives.
class Probe : public engine::Behaviour,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler {
  public:
    // Keeps a reference, so several probes append to the same vector and the order of events
    // across objects is preserved.
    explicit Probe(std::vector<std::string>& log) : log_(log) {}
    using Behaviour::OnPointerDown;
    // Behaviour has its own OnPointerDown without arguments, which WorldTarget overrides for world
    // presses. Declaring this overload would hide it, which the using line above prevents.
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("exit"); }

  private:
    void Write(const char* what) { log_.push_back(gameObject().name() + " " + what); }
    std::vector<std::string>& log_;
};

// Counts world presses on its collider.
class WorldTarget : public engine::Behaviour {
  public:
    void OnPointerDown() override { ++presses; }
    int presses = 0;
};

class EventSystemTest : public uitest::UiFixture {
  protected:
    // The handler takes over presses that the UI leaves alone, so they can be counted and their
    // positions checked. The collider test clears it to get the default route back.
    EventSystemTest() {
        events().worldPressHandler = [this](Vector2 p) { worldPresses.push_back(p); };
    }
    engine::EventSystem& events() { return rt.Module<engine::EventSystem>(); }
    // The Image makes the element hittable and the Probe makes it handle the events; an element
    // needs both to show up in the log.
    engine::GameObject& Target(engine::GameObject& parent, const char* name, Vector2 pos, Vector2 size) {
        engine::GameObject& object = MakeElement(parent, name, pos, size);
        object.AddComponent<engine::Image>();
        object.AddComponent<Probe>(log);
        return object;
    }
    // Hands over the entries and leaves the log empty, so each comparison covers just the events
    // since the previous call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    std::vector<Vector2> worldPresses;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, DownUpAndClickGoToTheElementPressed) {
    Target(*canvasObject, "a", {0, 0}, {100, 100});
    Down({10, 10});
    EXPECT_EQ(TakeLog(), (Log{"a enter", "a down"}));
    Up({10, 10});
    EXPECT_EQ(TakeLog(), (Log{"a up", "a click"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereSendsUpButNoClickAndLeavingSendsExit) {
    Target(*canvasObject, "a", {0, 0}, {100, 100});
    Target(*canvasObject, "b", {300, 0}, {100, 100});
    // "a" covers x from -50 to 50 and "b" from 250 to 350, so the move to 200 below lands in the
    // gap between them.
    Down({0, 0});
    TakeLog();
    Move({200, 0});  // off "a", over nothing, still held
    EXPECT_EQ(TakeLog(), (Log{"a exit"}));
    Move({300, 0});
    EXPECT_EQ(TakeLog(), (Log{"b enter"}));
    Up({300, 0});
    EXPECT_EQ(TakeLog(), (Log{"a up"})) << "the up belongs to the press; b never took it, so nobody clicks";
}

TEST_F(EventSystemTest, ATapWithinOneFrameClicks) {
    Target(*canvasObject, "a", {0, 0}, {100, 100});
    // Both events are queued before the frame runs. Looking just at the pointer's final state
    // would miss the press, so they have to be handled one by one and in order.
    engine::Input::InjectDown(ToScreen({0, 0}));
    engine::Input::InjectUp(ToScreen({0, 0}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a enter", "a down", "a up", "a click"}));
}

TEST_F(EventSystemTest, TheTopmostElementWinsAndSiblingOrderDecides) {
    engine::GameObject& a = Target(*canvasObject, "a", {0, 0}, {100, 100});
    engine::GameObject& b = Target(*canvasObject, "b", {50, 0}, {100, 100});
    // "a" covers x from -50 to 50 and "b" from 0 to 100, so 25 lies on both and the sibling order
    // decides.
    Tap({25, 0});
    EXPECT_EQ(TakeLog(), (Log{"b enter", "b down", "b up", "b click"}));
    a.transform().SetAsLastSibling();
    Tap({25, 0});
    EXPECT_EQ(TakeLog(), (Log{"b exit", "a enter", "a down", "a up", "a click"}));
    // The pointer stays over "a" between the two taps, so no second enter is expected.
    Tap({-40, 0});  // only "a" reaches here
    EXPECT_EQ(TakeLog(), (Log{"a down", "a up", "a click"}));
    (void)b;
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasIsAboveOneMadeLater) {
    engine::GameObject& popups = engine::GameObject::Create("Popups");
    engine::AddCanvas(popups, 10);
    Target(popups, "popup", {0, 0}, {100, 100});
    engine::GameObject& hud = engine::GameObject::Create("Hud");
    engine::AddCanvas(hud, 0);
    Target(hud, "hud", {0, 0}, {100, 100});
    // The popup canvas is the older one but has the higher order. The exact log also shows that
    // the element underneath gets nothing, not even an enter.
    Tap({0, 0});
    EXPECT_EQ(TakeLog(), (Log{"popup enter", "popup down", "popup up", "popup click"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    engine::GameObject& button = Target(*canvasObject, "button", {0, 0}, {300, 100});
    engine::GameObject& label = MakeElement(button, "label", {0, 0}, {100, 50});
    label.AddComponent<engine::Image>();  // hit first, handles nothing itself
    // The label has an Image but no handler, so it is what the raycast finds while its parent gets
    // the events, enter included.
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(TakeLog(), (Log{"button enter", "button down", "button up", "button click"}));
    // Moving from the label onto the button's own area is no exit: the pointer is still over the button.
    Move({120, 0});
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventSystemTest, PressesThatNoRaycastTargetTakesGoToTheWorld) {
    struct Case {
        const char* name;
        void (*setUp)(engine::GameObject& blocker);
        bool reachesWorld;
    };
    // Visibility and blocking are separate: a fully transparent image still takes the press, while
    // a visible one with raycastTarget off lets it through.
    const Case cases[] = {
        {"raycast target", [](engine::GameObject&) {}, false},
        {"transparent but raycast target",
         [](engine::GameObject& o) { o.GetComponent<engine::Image>()->color(engine::Color::clear()); }, false},
        {"not a raycast target", [](engine::GameObject& o) { o.GetComponent<engine::Image>()->raycastTarget(false); },
         true},
        {"image disabled", [](engine::GameObject& o) { o.GetComponent<engine::Image>()->enabled(false); }, true},
        {"object inactive", [](engine::GameObject& o) { o.SetActive(false); }, true},
        {"group does not block",
         [](engine::GameObject& o) { o.AddComponent<engine::CanvasGroup>().blocksRaycasts(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& blocker = MakeElement(*canvasObject, c.name, {0, 0}, {200, 200});
        blocker.AddComponent<engine::Image>();
        c.setUp(blocker);
        worldPresses.clear();
        Down({10, 10});
        EXPECT_EQ(events().IsPointerOverUI(), !c.reachesWorld);
        EXPECT_EQ(events().pressStartedOverUI(), !c.reachesWorld);
        Up({10, 10});
        EXPECT_EQ(events().pressStartedOverUI(), !c.reachesWorld) << "still known on the release frame";
        ASSERT_EQ(worldPresses.size(), c.reachesWorld ? 1u : 0u);
        if (c.reachesWorld) {
            // At 1920 x 1080 the scale is 1, so canvas (10, 10) becomes the screen position (960 +
            // 10, 540 + 10).
            EXPECT_NEAR(worldPresses[0].x, 970, 0.01f);
            EXPECT_NEAR(worldPresses[0].y, 550, 0.01f);
        }
        // A blocker left in place would cover the next case's press. The frame after it moves past
        // the release frame, when the press origin must be forgotten.
        engine::Runtime::Current().Destroy(blocker);
        Frame();
        EXPECT_FALSE(events().pressStartedOverUI());
    }
}

TEST_F(EventSystemTest, WithoutAHandlerAWorldPressReachesTheColliderUnderThePointer) {
    // Without a handler, a world press is looked up among the colliders through the camera created
    // here.
    events().worldPressHandler = nullptr;
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().position({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& thing = engine::GameObject::Create("thing");
    thing.transform().position({3, 2, 0});
    thing.AddComponent<engine::BoxCollider2D>();
    auto& target = thing.AddComponent<WorldTarget>();
    Frame();

    // (3, 2) in world units is 80 pixels per unit from the centre of a 1920 x 1080 screen.
    const Vector2 overThing{960 + 3 * 80, 540 + 2 * 80};
    engine::Input::InjectDown(overThing);
    Frame();
    engine::Input::InjectUp(overThing);
    Frame();
    EXPECT_EQ(target.presses, 1);

    // A button in front of it takes the press.
    MakeElement(*canvasObject, "button", {240, 160}, {100, 100}).AddComponent<engine::Image>();
    // The new element is centred on canvas (240, 160), which is screen (1200, 700), exactly where
    // the target is. The count therefore has to stay at 1.
    engine::Input::InjectDown(overThing);
    Frame();
    engine::Input::InjectUp(overThing);
    Frame();
    EXPECT_EQ(target.presses, 1);
}

TEST_F(EventSystemTest, DestroyingThePressedElementDuringThePressIsSafe) {
    engine::GameObject& a = Target(*canvasObject, "a", {0, 0}, {100, 100});
    Down({0, 0});
    TakeLog();
    // The element goes away while it still holds the press. The release afterwards has no
    // receiver, and the empty log means neither an up nor a click was delivered.
    rt.Destroy(a);
    Frame();
    Up({0, 0});
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace

namespace {

TEST_F(EventSystemTest, AStillPointerCostsOneWalkOfTheTreeAFrameAndMovesStillHover) {
    Target(*canvasObject, "a", {0, 0}, {100, 100});
    // Parks the pointer away from "a" first, so none of the ten counted frames contains a move.
    Move({300, 300});
    const auto& registry = rt.Module<engine::CanvasRegistry>();
    const std::uint64_t before = registry.walkCount();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(registry.walkCount() - before, 10u) << "drawing walks once; hover has nothing new to look up";

    Move({0, 0});
    EXPECT_EQ(TakeLog(), (Log{"a enter"}));
    // Another frame over the same element must not repeat the enter.
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    Move({300, 300});
    EXPECT_EQ(TakeLog(), (Log{"a exit"}));
}

TEST_F(EventSystemTest, AnElementThatVanishesUnderAStillPointerIsLeft) {
    engine::GameObject& a = Target(*canvasObject, "a", {0, 0}, {100, 100});
    Move({0, 0});
    TakeLog();
    // No pointer event follows. The next frame alone has to notice that the hovered element is
    // gone, so hover cannot depend on movement only.
    a.SetActive(false);
    Frame();
    EXPECT_EQ(events().hovered(), nullptr);
    EXPECT_FALSE(events().IsPointerOverUI());
}

}  // namespace
