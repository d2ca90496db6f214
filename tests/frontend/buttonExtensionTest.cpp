/*
 * Drives one button through the real event system and checks which events it raises, in which
 * frame, and how its target looks meanwhile. A release raises onClickOut at once, but a click
 * waits half a second in case a second one turns it into a double click, and a hold of more than a
 * second raises onPress and uses the click up. Tests call Attach once, then Down, Up and Step, and
 * read the frame numbers the listeners stored. Time is counted in frames of 1/60 s, so the waits
 * are chosen to fall just before or just after a limit.
 */
#include "frontend/buttonExtension.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using ClickEffect = buttonExtension::ClickEffect;
using DisableEffect = buttonExtension::DisableEffect;

// Sprites are compared by pointer, so two dots of the same shape still count as different looks.
std::shared_ptr<const engine::Sprite> Dot(const char* name) {
    engine::SpriteShape shape;
    shape.type = engine::SpriteShapeType::Circle;
    shape.radius = 1.0f;
    return std::make_shared<const engine::Sprite>(name, Vector2{}, std::vector<engine::SpriteShape>{shape});
}

// One button in the middle of a 1920 x 1080 canvas, its events counted by frame, the pointer driven frame by
// frame through the real event system.
class ButtonEffects : public ::testing::Test {
  protected:
    // The runtime and the sprites are member initialisers, so they exist before this body creates
    // its first object.
    ButtonEffects() {
        engine::Screen::SetSize(1920, 1080);
        canvas = &engine::GameObject::Create("Canvas");
        engine::AddCanvas(*canvas);
        target = &engine::GameObject::Create("shieldAll");
        target->transform().SetParent(&canvas->transform(), false);
        auto& rect = engine::EnsureRectTransform(*target);
        rect.sizeDelta({200.0f, 200.0f});
        rect.anchoredPosition({});
        image = &target->AddComponent<engine::Image>();
        image->sprite(normalSprite);
        // A colour that is neither white nor one of the effect colours, so restoring a wrong
        // default would be noticed.
        image->color(kImageColor);
    }

    buttonExtension& Attach(const std::function<void(buttonExtension&)>& setUp = nullptr) {
        engine::Runtime::BuildScope scope(rt);  // the fields are set before it wakes, as a scene does
        effect = &target->AddComponent<buttonExtension>();
        effect->targetButton = target;
        // Runs after targetButton is set, so a test can override that too, even with null. The
        // scope closes on return, so the caller gets a component that has already woken.
        if (setUp) setUp(*effect);
        effect->onClick.AddListener([this] { clicks.push_back(Frame()); });
        effect->onDoubleClick.AddListener([this] { doubleClicks.push_back(Frame()); });
        effect->onPress.AddListener([this] { presses.push_back(Frame()); });
        effect->onClickOut.AddListener([this] { ++clickOuts; });
        return *effect;
    }

    std::uint64_t Frame() const { return engine::Time::frameCount(); }
    void Step(int frames = 1) { rt.StepFrames(frames); }
    // Input is only queued by the injection; the step lets the event system deliver it. Down and
    // Up thus take one frame each, and Click takes two.
    void Down() {
        engine::Input::InjectDown(kCentre);
        Step();
    }
    // The release point can differ from the press point, which lets a test let go off the button.
    void Up(Vector2 at = kCentre) {
        engine::Input::InjectUp(at);
        Step();
    }
    void Click() {
        Down();
        Up();
    }
    bool NoEvents() const { return clicks.empty() && doubleClicks.empty() && presses.empty() && clickOuts == 0; }

    static constexpr Vector2 kCentre{960.0f, 540.0f};
    static constexpr Vector2 kOutside{100.0f, 100.0f};
    static constexpr Color kImageColor{0.9f, 0.8f, 0.7f, 1.0f};
    engine::Runtime rt;
    std::shared_ptr<const engine::Sprite> normalSprite = Dot("normal");
    std::shared_ptr<const engine::Sprite> otherSprite = Dot("other");
    engine::GameObject* canvas = nullptr;
    // The pointers below are borrowed from the runtime's objects and are valid only while rt
    // lives; effect stays null until Attach.
    engine::GameObject* target = nullptr;
    engine::Image* image = nullptr;
    buttonExtension* effect = nullptr;
    std::vector<std::uint64_t> clicks, doubleClicks, presses;
    int clickOuts = 0;
};

TEST_F(ButtonEffects, ASingleClickIsReportedHalfASecondLaterNeverAtOnce) {
    Attach();
    Click();
    const std::uint64_t releasedAt = Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(clickOuts, 1) << "the release is reported at once";
    Step(27);
    EXPECT_TRUE(clicks.empty()) << "0.45 s after the click";
    Step(4);
    ASSERT_EQ(clicks.size(), 1u);
    // Counted from the frame of the release, whose frame time already counts: 30 frames of 1/60 s.
    EXPECT_NEAR(static_cast<double>(clicks[0] - releasedAt), 29.0, 1.0);
    EXPECT_TRUE(doubleClicks.empty());
    // One more second shows that the click is not reported again.
    Step(60);
    EXPECT_EQ(clicks.size(), 1u);
}

class ButtonMultiClick : public ButtonEffects, public ::testing::WithParamInterface<int> {};

TEST_P(ButtonMultiClick, ClicksWithinTheDoubleClickTimeMakeOneDoubleClickAndNoClick) {
    Attach();
    // A round takes four frames, two for the click and two of waiting, so even four clicks end
    // within 16 frames or 0.27 s, inside the half second. The third and fourth click must neither
    // raise a second double click nor leave a single click over.
    for (int i = 0; i < GetParam(); ++i) {
        Click();
        Step(2);
    }
    Step(60);
    EXPECT_EQ(doubleClicks.size(), 1u);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(effect->clickNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, ButtonMultiClick, ::testing::Values(2, 3, 4));

TEST_F(ButtonEffects, ClicksFurtherApartThanTheDoubleClickTimeAreTwoClicks) {
    Attach();
    Click();
    // 40 frames are 0.67 s, past the half second, so the first click has been reported before the
    // second begins.
    Step(40);
    Click();
    Step(40);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(doubleClicks.empty());
}

TEST_F(ButtonEffects, HoldingRaisesThePressEveryFrameAfterTheFirstSecondAndSwallowsTheClick) {
    Attach();
    Down();
    // Down has already used one frame, so the hold lasts 72 frames; presses in frames 61 to 72
    // make the 12 expected below.
    Step(71);  // 1.2 s held in all
    ASSERT_FALSE(presses.empty());
    // pressTime passes 1.0 s in the 61st frame of the hold; from then on every frame.
    EXPECT_NEAR(static_cast<double>(presses.size()), 12.0, 1.0);
    for (std::size_t i = 1; i < presses.size(); ++i) EXPECT_EQ(presses[i], presses[i - 1] + 1);
    EXPECT_TRUE(effect->isPress());
    Up();
    // Longer than the wait for a double click, so a click still pending would have shown up by
    // now.
    Step(60);
    EXPECT_EQ(clickOuts, 1);
    EXPECT_TRUE(clicks.empty()) << "the long press took the click";
    EXPECT_TRUE(doubleClicks.empty());
    EXPECT_FALSE(effect->isPress());
}

TEST_F(ButtonEffects, WithResponseOnceTheHoldRaisesOnePress) {
    Attach([](buttonExtension& b) { b.responseOnceByPress = true; });
    Down();
    // The hold lasts about two seconds in all; without the flag the second half of it would raise
    // a press in each frame.
    Step(120);
    EXPECT_EQ(presses.size(), 1u);
    Up();
    Step(60);
    EXPECT_EQ(clickOuts, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonEffects, LeavingTheButtonCancelsTheHoldButRestoresTheLookOnlyAtTheRelease) {
    Attach([](buttonExtension& b) { b.clickEffect = ClickEffect::scale; });
    Down();
    EXPECT_EQ(target->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f));
    engine::Input::InjectMove(kOutside);
    // 1.5 s, past the one second a long press needs, so a hold that survived the exit would have
    // raised presses.
    Step(90);
    EXPECT_TRUE(presses.empty()) << "the hold was cancelled";
    EXPECT_FALSE(effect->isClick());
    EXPECT_EQ(target->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f)) << "exit restores nothing";
    // The release reaches the button that was pressed, although the pointer is elsewhere by then;
    // the look depends on this to return to normal.
    Up(kOutside);
    EXPECT_EQ(target->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(clickOuts, 1);
    Step(60);
    EXPECT_TRUE(clicks.empty()) << "released off the button";
}

// Pairs a click effect with a disable effect, so that one table serves both tests of ButtonLooks.
struct LookCase {
    const char* name;
    ClickEffect click;
    DisableEffect disable;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class ButtonLooks : public ButtonEffects, public ::testing::WithParamInterface<LookCase> {
  protected:
    // Fills in the sprites and colours for all effects whatever the case, so only the two effect
    // fields decide what changes. In the case "none" a colour or sprite applied by mistake would
    // show. The scales keep their defaults, which the tests expect to be 0.9.
    void Configure(buttonExtension& b) {
        b.clickEffect = GetParam().click;
        b.disableEffect = GetParam().disable;
        b.clickSprite = otherSprite;
        b.disableSprite = otherSprite;
        b.clickColor = kPressed;
        b.disableColor = kDisabled;
    }
    // True when the target shows its initial look.
    bool Initial() const {
        // Compares scale, colour and sprite together, so a look that is only partly restored
        // fails.
        return target->transform().localScale() == Vector3(1.0f, 1.0f, 1.0f) && image->color() == kImageColor &&
               image->sprite() == normalSprite;
    }
    static constexpr Color kPressed{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color kDisabled{0.3f, 0.3f, 0.3f, 0.8f};
};

TEST_P(ButtonLooks, ThePressedLookLastsFromDownToUp) {
    Attach([this](buttonExtension& b) { Configure(b); });
    // Without a click effect there is no pressed look to check, and the early return counts as a
    // pass.
    if (GetParam().click == ClickEffect::none) return;
    Down();
    EXPECT_FALSE(Initial());
    switch (GetParam().click) {
        case ClickEffect::scale:
            EXPECT_EQ(target->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f));
            break;
        case ClickEffect::color:
            EXPECT_EQ(image->color(), kPressed);
            break;
        case ClickEffect::sprite:
            EXPECT_EQ(image->sprite(), otherSprite);
            break;
        case ClickEffect::none:
            break;
    }
    Up();
    EXPECT_TRUE(Initial());
}

TEST_P(ButtonLooks, TheDisabledLookComesAndGoesWithTheSwitch) {
    Attach([this](buttonExtension& b) { Configure(b); });
    // No frame is stepped after the switch, so the look has to change within the call itself.
    effect->updateDisableState(true);
    switch (GetParam().disable) {
        case DisableEffect::scale:
            EXPECT_EQ(target->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f));
            break;
        case DisableEffect::color:
            EXPECT_EQ(image->color(), kDisabled);
            break;
        case DisableEffect::sprite:
            EXPECT_EQ(image->sprite(), otherSprite);
            break;
        case DisableEffect::none:
            EXPECT_TRUE(Initial());
            break;
    }
    effect->updateDisableState(false);
    EXPECT_TRUE(Initial());
}

const LookCase kLooks[] = {
    {"none", ClickEffect::none, DisableEffect::none},
    {"scale", ClickEffect::scale, DisableEffect::scale},
    {"color", ClickEffect::color, DisableEffect::color},
    {"sprite", ClickEffect::sprite, DisableEffect::sprite},
};
INSTANTIATE_TEST_SUITE_P(Effects, ButtonLooks, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonEffects, ADisabledButtonIgnoresEveryPointerNotification) {
    Attach([](buttonExtension& b) {
        b.clickEffect = ClickEffect::scale;
        b.isDisable = true;
    });
    // A click, then a hold of 1.5 s that leaves the button and ends outside, so enter, exit, press
    // and release are all tried while disabled.
    Click();
    Down();
    Step(90);
    engine::Input::InjectMove(kOutside);
    Step();
    Up(kOutside);
    Step(60);
    EXPECT_TRUE(NoEvents());
    EXPECT_EQ(target->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(effect->clickNumber(), 0);
}

TEST_F(ButtonEffects, StartingDisabledShowsTheDisabledLookAndEnablingRestoresIt) {
    Attach([](buttonExtension& b) {
        b.disableEffect = DisableEffect::scale;
        b.disableScale = 0.9f;
        b.isDisable = true;
    });
    EXPECT_EQ(target->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f));
    effect->updateDisableState(false);
    EXPECT_EQ(target->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(ButtonEffects, APendingClickWaitsWhileDisabledAndIsReportedOnceEnabled) {
    Attach();
    Click();
    Step(10);
    effect->updateDisableState(true);
    // Disabling stops the wait without dropping the click. The release frame and 10 more have
    // counted 11 of the 30 frames; these 120 add nothing, 16 more make 27, and 5 more make 32,
    // past the limit.
    Step(120);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(effect->clickNumber(), 1);
    effect->updateDisableState(false);
    Step(16);
    EXPECT_TRUE(clicks.empty()) << "the 0.2 s it still had to wait";
    Step(5);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonEffects, NothingIsReportedWhileGameTimeStands) {
    Attach();
    Click();
    // Frames go on but game time does not, so the first click's wait stands still. The second
    // click, made two seconds of frames later, still joins it, and once time runs again the pair
    // comes out as one double click.
    engine::Time::timeScale(0.0f);
    Step(120);
    Down();
    Step(120);
    Up();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(presses.empty()) << "holding in stopped time is no long press";
    engine::Time::timeScale(1.0f);
    Step(31);
    EXPECT_EQ(doubleClicks.size(), 1u) << "both clicks were still waiting together";
}

TEST_F(ButtonEffects, ASpriteRendererOnTheTargetTakesTheLookBeforeItsImage) {
    // Added before Attach, so both the renderer and the image are present when the component wakes
    // and it has to choose between them.
    auto& renderer = target->AddComponent<engine::SpriteRenderer>(normalSprite);
    renderer.color({1.0f, 1.0f, 0.0f, 1.0f});
    Attach([](buttonExtension& b) {
        b.clickEffect = ClickEffect::color;
        b.disableEffect = DisableEffect::sprite;
    });
    Down();
    // No clickColor is set in this test, so this is the component's default.
    EXPECT_EQ(renderer.color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(image->color(), kImageColor) << "the image is left alone";
    Up();
    EXPECT_EQ(renderer.color(), Color(1.0f, 1.0f, 0.0f, 1.0f));
    // Set after the component has woken, so the sprite must be read at the moment of the switch
    // and not stored earlier.
    effect->disableSprite = otherSprite;
    effect->updateDisableState(true);
    EXPECT_EQ(renderer.sprite(), otherSprite);
    EXPECT_EQ(image->sprite(), normalSprite);
}

TEST_F(ButtonEffects, WithoutATargetOnlyTheEventsRemain) {
    Attach([](buttonExtension& b) {
        // The component still sits on the object that receives the pointer, so clicks arrive as
        // before; only the looks have nothing to act on and must be skipped without touching null.
        b.targetButton = nullptr;
        b.clickEffect = ClickEffect::scale;
        b.disableEffect = DisableEffect::scale;
    });
    effect->updateDisableState(true);
    effect->updateDisableState(false);
    Click();
    Step(31);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(target->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace game
