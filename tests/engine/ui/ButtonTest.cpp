/*
 * Drives a single button with injected pointer events and checks its click count, its state tint
 * and its listener list. The fixture builds the button once per test with a listener that counts
 * clicks, and the tests then feed it presses, moves and releases in canvas units, a frame at a
 * time. Whether the button responds depends on its own flags and also on a CanvasGroup on the
 * canvas above it, so both are exercised.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestKit.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

namespace {

using engine::Vector2;
using uitest::MakeElement;

class ButtonTest : public uitest::UiFixture {
  protected:
    // The button is 200 by 80 around the canvas centre, so x reaches from -100 to 100: the tests'
    // point at 10 is on it and the one at 400 is off it.
    ButtonTest() {
        engine::GameObject& object = MakeElement(*canvasObject, "button", {0, 0}, {200, 80});
        image = &object.AddComponent<engine::Image>();
        button = &object.AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }

  public:  // table-driven cases reach into the fixture
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

struct ClickCase {
    const char* name;
    // May be empty: a case that needs no preparation passes nullptr, and the loop checks before
    // calling.
    std::function<void(ButtonTest&)> setUp;
    std::vector<std::pair<engine::Input::EventType, Vector2>> frames;  // one pointer event per frame, canvas units
    int expectedClicks;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverItWhileInteractable) {
    using T = engine::Input::EventType;
    const Vector2 on{10, 10};
    const Vector2 off{400, 10};
    const ClickCase cases[] = {
        {"down and up over it", nullptr, {{T::Down, on}, {T::Up, on}}, 1},
        {"down on it, up elsewhere", nullptr, {{T::Down, on}, {T::Up, off}}, 0},
        {"down elsewhere, up on it", nullptr, {{T::Down, off}, {T::Up, on}}, 0},
        {"out and back in before the release", nullptr, {{T::Down, on}, {T::Move, off}, {T::Move, on}, {T::Up, on}}, 1},
        {"not interactable", [](ButtonTest& t) { t.button->interactable(false); }, {{T::Down, on}, {T::Up, on}}, 0},
        {"behind a non-interactable group",
         [](ButtonTest& t) { t.canvasObject->AddComponent<engine::CanvasGroup>().interactable(false); },
         {{T::Down, on}, {T::Up, on}},
         0},
        {"button component disabled", [](ButtonTest& t) { t.button->enabled(false); }, {{T::Down, on}, {T::Up, on}}, 0},
        {"hidden", [](ButtonTest& t) { t.button->gameObject().SetActive(false); }, {{T::Down, on}, {T::Up, on}}, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh state for every case.
        button->interactable(true);
        button->enabled(true);
        button->gameObject().SetActive(true);
        // The group added by an earlier case stays on the canvas. Left non-interactable, it would
        // block the button in the following cases too, and their expected zero clicks would pass
        // for the wrong reason.
        if (auto* group = canvasObject->GetComponent<engine::CanvasGroup>()) group->interactable(true);
        if (c.setUp) c.setUp(*this);
        clicks = 0;
        for (const auto& [type, where] : c.frames) {
            engine::Input::Inject(type, ToScreen(where));
            Frame();
        }
        EXPECT_EQ(clicks, c.expectedClicks);
    }
}

TEST_F(ButtonTest, TheTargetGraphicShowsPressedAndDisabledStates) {
    Frame();
    EXPECT_EQ(image->stateTint(), button->normalColor);
    Down({0, 0});
    EXPECT_EQ(image->stateTint(), button->pressedColor);
    Move({400, 0});  // still held, but no longer over it
    EXPECT_EQ(image->stateTint(), button->normalColor);
    Move({0, 0});
    EXPECT_EQ(image->stateTint(), button->pressedColor);
    Up({0, 0});
    EXPECT_EQ(image->stateTint(), button->normalColor);
    EXPECT_EQ(image->color(), engine::Color::white()) << "the tint never touches the colour game code sets";

    button->interactable(false);
    Frame();
    EXPECT_EQ(image->stateTint(), button->disabledColor);
    button->interactable(true);
    // The button's own flag is on again at this point, so the disabled tint has to come from the
    // parent's group.
    canvasObject->AddComponent<engine::CanvasGroup>().interactable(false);
    Frame();
    EXPECT_EQ(image->stateTint(), button->disabledColor);
}

TEST_F(ButtonTest, ListenersRunInOrderAndMayRebindTheButton) {
    std::vector<std::string> calls;
    // Also drops the fixture's counting listener, so this test relies on the recorded calls and
    // not on the click count.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] {
        calls.push_back("first");
        // Screens rebind on refresh; the click in progress still reaches every listener it started with.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { calls.push_back("rebound"); });
    });
    button->onClick.AddListener([&] { calls.push_back("second"); });
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The first tap removed both original listeners, so this one adds just "rebound" to the
    // record.
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "rebound"}));
}

}  // namespace
