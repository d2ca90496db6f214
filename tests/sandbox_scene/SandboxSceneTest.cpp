// The sandbox played headless through engine::Input, as a player plays it: drags throw spears that fly the path
// the aiming dots show, clicks knock the figure over, the button cools down.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/sandbox/CooldownButton.hpp"
#include "tests/sandbox/SandboxDemo.hpp"
#include "tests/sandbox/SandboxFigure.hpp"
#include "tests/sandbox/SandboxLayers.hpp"
#include "tests/sandbox/SandboxProjectile.hpp"
#include "tests/sandbox/SandboxScene.hpp"
#include "tests/sandbox/SandboxThrower.hpp"
#include "tests/sandbox/SoundBoard.hpp"

namespace {

using engine::Vector2;
using spearstand::sandbox::CooldownButton;
using spearstand::sandbox::SandboxDemo;
using spearstand::sandbox::SandboxFigure;
using spearstand::sandbox::SandboxProjectile;
using spearstand::sandbox::SandboxThrower;

// One frame at 60 per second, used to turn frame counts into seconds: 18 frames are 0.3 s. The
// waits written as bare frame counts assume the same rate.
constexpr float kFrame = 1.0f / 60.0f;

// Every test gets a new fixture and so its own runtime and scene. Input is injected in screen
// pixels and takes a stepped frame to reach the scene, so the helpers below pair each injection
// with a frame.
class SandboxSceneTest : public ::testing::Test {
  protected:
    // The scene has to be registered before it can be loaded by name. The load is checked with
    // EXPECT because the ASSERT macros return from the function, which a constructor doesn't
    // allow.
    SandboxSceneTest() {
        engine::Screen::SetSize(1280, 720);
        spearstand::RegisterSandboxScene();
        EXPECT_TRUE(rt.LoadSceneImmediately("sandbox"));
        rt.StepFrames(120);  // two seconds in, as a player would find it
    }

    void Frames(int n) { rt.StepFrames(n); }
    // Uses the camera as it is at the time of the call, so take the point just before pressing
    // when the target moves.
    static Vector2 ToScreen(Vector2 world) {
        return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
    }
    // Press and release go into separate frames, so the scene sees the button held before it comes
    // up. A tap therefore costs two frames, which matters wherever a test counts time.
    void Tap(Vector2 screen) {
        engine::Input::InjectDown(screen);
        Frames(1);
        engine::Input::InjectUp(screen);
        Frames(1);
    }
    // Presses at `from`, moves to `to` over a few frames and releases there (screen pixels).
    void DragScreen(Vector2 from, Vector2 to) {
        // The whole drag takes eight frames: one for the press, six for the moves and one for the
        // release.
        engine::Input::InjectDown(from);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            // At i = 6 the fraction is 1, so the last move already lands on `to` and the release
            // adds no jump of its own.
            engine::Input::InjectMove(Vector2::Lerp(from, to, static_cast<float>(i) / 6.0f));
            Frames(1);
        }
        engine::Input::InjectUp(to);
        Frames(1);
    }
    // Throws with `velocity` by pulling back from an empty spot of sky.
    void Throw(Vector2 velocity) {
        // The pull runs against the throw: a velocity of (10, 7.5) drags left and down from the
        // press. Dividing by the speed per drag unit gives the pull in world units, and both ends
        // are then converted to pixels.
        const Vector2 press{-6.0f, 0.5f};
        DragScreen(ToScreen(press), ToScreen(press - velocity / SandboxThrower::kSpeedPerDragUnit));
    }

    static std::vector<SandboxProjectile*> Projectiles() {
        std::vector<SandboxProjectile*> out;
        // Objects waiting to be destroyed are still in the runtime's list, so they are skipped
        // here. The pointers are plain ones and hold only as long as the objects live.
        for (engine::GameObject* object : engine::Runtime::Current().Objects()) {
            if (auto* p = object->GetComponent<SandboxProjectile>(); p && !object->destroyPending()) out.push_back(p);
        }
        return out;
    }
    // Looked up afresh on each call because the reset button replaces the figure; a reference kept
    // across a reset would point at the old one. The figure must exist, since the result of Find
    // is dereferenced directly.
    static SandboxFigure& Figure() { return *engine::GameObject::Find("Figure")->GetComponent<SandboxFigure>(); }
    static engine::Transform& Head() { return *engine::GameObject::Find("Figure")->transform().Find("body/head"); }
    // A point 0.3 up in the head's own space, so it turns with the head and stays a valid click
    // target once the figure has moved.
    static Vector2 HeadPoint() { return Head().TransformPoint({0.0f, 0.3f, 0.0f}).xy(); }
    static engine::RectTransform& ResetButton() {
        return *engine::GameObject::Find("Reset Button")->GetComponent<engine::RectTransform>();
    }
    // Adds one for each exact name match. Unlike Projectiles, it doesn't leave out objects whose
    // destruction is pending.
    static int Count(const char* name) {
        int n = 0;
        for (engine::GameObject* object : engine::Runtime::Current().Objects()) n += object->name() == name;
        return n;
    }

    // Built before the constructor's body runs, so the scene has a runtime to load into.
    engine::Runtime rt;
};

TEST_F(SandboxSceneTest, ADragThrowsASpearThatFliesThePathTheDotsShow) {
    const Vector2 velocity{10.0f, 7.5f};
    Throw(velocity);
    const std::vector<SandboxProjectile*> thrown = Projectiles();
    // Must stop the test on failure, because the lines below index the first element.
    ASSERT_EQ(thrown.size(), 1u);
    auto* body = thrown[0]->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale(), 3.0f);
    // The spear left this frame: no physics step has acted on it yet.
    EXPECT_NEAR(body->velocity().x, velocity.x, 0.02f);
    // A single sixtieth of a second at 29.4 would already take 0.49 off the upward speed, so the
    // 0.02 tolerance does detect a physics step that came too early.
    EXPECT_NEAR(body->velocity().y, velocity.y, 0.02f);

    const int steps = 18;
    Frames(steps);
    const float t = steps * kFrame;
    // The expected point comes from PathOffset, the thrower's own path function, so the flight is
    // held to that formula and not to a copy of it in the test.
    const Vector2 expected = spearstand::sandbox::kLaunchPoint + SandboxThrower::PathOffset(velocity, t);
    const Vector2 at = thrown[0]->transform().position().xy();
    EXPECT_NEAR(at.x, expected.x, 0.02f);
    EXPECT_NEAR(at.y, expected.y, 0.02f);
    // After 0.3 s the vertical speed is 7.5 - 29.4 * 0.3 = -1.32: the spear is past its highest
    // point, so the check covers rise and fall.
    EXPECT_NEAR(body->velocity().y, velocity.y - 29.4f * t, 0.05f);
    // The art turns with the flight.
    const float heading = std::atan2(body->velocity().y, body->velocity().x) * engine::kRad2Deg;
    const float artAngle = thrown[0]->transform().Find("Art")->eulerAngles().z;
    // DeltaAngle compares around the circle. With a velocity of (10, -1.32) the heading is about
    // -7.5 degrees, and an art angle reported as 352.5 still counts as equal.
    EXPECT_NEAR(engine::DeltaAngle(artAngle, heading), 0.0f, 2.0f);
    EXPECT_FALSE(thrown[0]->stuck());
}

TEST_F(SandboxSceneTest, PressesMeantForSomethingElseGoThereAndThrowNothing) {
    struct Case {
        const char* what;
        // A function and not a stored point, so the position is worked out when the case runs; the
        // figure moves with its idle clip in the meantime.
        std::function<Vector2()> pressAt;
        Vector2 pull;                          // screen pixels from the press to the release
        std::function<bool()> wentWhereMeant;  // what the press did instead
    };
    engine::ScrollRect* list = engine::GameObject::Find("Viewport")->GetComponent<engine::ScrollRect>();
    // The cases share one scene and run in this order, so each starts from what the earlier ones
    // left. The figure is knocked over only in the third, and the sky tap comes after that.
    const Case cases[] = {
        {"a drag on the item list",
         [list] { return list->viewport()->screenRect().center(); },
         {-150.0f, -80.0f},
         [list] { return list->horizontalNormalizedPosition() > 0.05f; }},
        {"a drag off the reset button",
         [] { return ResetButton().screenRect().center(); },
         {-250.0f, 80.0f},
         [] { return !ResetButton().GetComponent<CooldownButton>()->coolingDown(); }},
        {"a drag from the figure",
         [] { return ToScreen(HeadPoint()); },
         {-150.0f, -80.0f},
         [] { return Figure().fallen(); }},
        {"a tap on the sky",
         [] {
             // The same spot Throw presses on. With no pull the release falls on the press point,
             // so what this case really checks is that no spear appears; its own condition is
             // always true.
             return ToScreen({-6.0f, 0.5f});
         },
         {0.0f, 0.0f},
         [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 from = c.pressAt();
        DragScreen(from, from + c.pull);
        // Checked after each case, so a stray spear is reported under the name of the press that
        // threw it.
        EXPECT_TRUE(Projectiles().empty());
        EXPECT_TRUE(c.wentWhereMeant());
    }
}

TEST_F(SandboxSceneTest, ClickingTheFigureTurnsItIntoARagdollThatFalls) {
    SandboxFigure& figure = Figure();
    // Ten bodies joined without loops need nine joints, which is the hinge count checked after the
    // fall.
    ASSERT_EQ(figure.parts().size(), 10u);
    for (const auto& part : figure.parts()) EXPECT_EQ(part->bodyType(), engine::RigidbodyType2D::Kinematic);
    const float standingHeadY = HeadPoint().y;
    // Standing, the idle clip breathes through the kinematic parts and gravity does nothing to them.
    engine::Transform& torso = *figure.transform().Find("body");
    // Starting values beyond any real height, so the first sample replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 96; ++i) {  // one pass of the clip
        Frames(1);
        lowest = std::min(lowest, torso.position().y);
        highest = std::max(highest, torso.position().y);
        // Read together with the spread below: the torso must move by more than 0.015 over the
        // clip while the head stays within 0.1 of where it began, so the pose is alive but the
        // figure doesn't sink.
        EXPECT_NEAR(HeadPoint().y, standingHeadY, 0.1f);
    }
    EXPECT_GT(highest - lowest, 0.015f);

    Tap(ToScreen(HeadPoint()));
    EXPECT_TRUE(figure.fallen());
    // With the clip off, it no longer drives the parts, which are handed to physics by becoming
    // dynamic.
    EXPECT_FALSE(figure.GetComponent<engine::Animation>()->enabled());
    for (const auto& part : figure.parts()) EXPECT_EQ(part->bodyType(), engine::RigidbodyType2D::Dynamic);
    // Three seconds for the body to come down before its position is judged.
    Frames(180);
    const std::vector<engine::HingeJoint2D*> hinges =
        figure.gameObject().GetComponentsInChildren<engine::HingeJoint2D>();
    EXPECT_EQ(hinges.size(), 9u);
    for (const engine::HingeJoint2D* hinge : hinges) EXPECT_TRUE(hinge->connected()) << hinge->gameObject().name();
    const float lyingHeadY = HeadPoint().y;
    EXPECT_LT(lyingHeadY, standingHeadY - 1.0f);
    EXPECT_GT(lyingHeadY, spearstand::sandbox::kGroundTop - 0.2f);  // on the ground, not through it
}

TEST_F(SandboxSceneTest, ASpearSticksInTheFigureAndRidesAlongWhenItFalls) {
    Throw(SandboxDemo::VelocityToHit({spearstand::sandbox::kFigureFeet.x, spearstand::sandbox::kGroundTop + 2.2f},
                                     30.0f));
    ASSERT_EQ(Projectiles().size(), 1u);
    // The vector is a temporary, but the reference is to the component itself, which the scene
    // keeps alive.
    SandboxProjectile& spear = *Projectiles()[0];
    // Waits up to 1.5 s and stops on the frame the spear sticks; the assertion after the loop
    // tells sticking from running out of time.
    for (int i = 0; i < 90 && !spear.stuck(); ++i) Frames(1);
    ASSERT_TRUE(spear.stuck());
    ASSERT_NE(spear.stuckIn(), nullptr);
    EXPECT_EQ(spear.stuckIn()->layer(), spearstand::sandbox::kFigureLayer);
    EXPECT_TRUE(spear.transform().IsChildOf(Figure().transform()));
    EXPECT_EQ(spear.GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(Count("Blood"), 1);

    engine::Transform& part = spear.stuckIn()->transform();
    // The spear's position in the space of the part it hit. If it rides rigidly, this stays the
    // same within 0.01 however far the part falls, while the world position must change by more
    // than 0.3.
    const Vector2 inPart = part.InverseTransformPoint(spear.transform().position()).xy();
    const Vector2 before = spear.transform().position().xy();
    Tap(ToScreen(HeadPoint()));
    Frames(60);
    const Vector2 inPartAfter = part.InverseTransformPoint(spear.transform().position()).xy();
    EXPECT_GT(Vector2::Distance(spear.transform().position().xy(), before), 0.3f);
    EXPECT_NEAR(inPartAfter.x, inPart.x, 0.01f);
    EXPECT_NEAR(inPartAfter.y, inPart.y, 0.01f);
}

TEST_F(SandboxSceneTest, ASpearSticksInTheGroundWithDustAndVanishesAfterThreeSeconds) {
    Throw(SandboxDemo::VelocityToHit({-2.0f, spearstand::sandbox::kGroundTop}, 25.0f));
    ASSERT_EQ(Projectiles().size(), 1u);
    // A Ref and not a plain pointer, because the spear is destroyed during the test and the Ref
    // then tests false.
    engine::Ref<SandboxProjectile> spear = Projectiles()[0];
    for (int i = 0; i < 90 && !spear->stuck(); ++i) Frames(1);
    ASSERT_TRUE(spear->stuck());
    EXPECT_EQ(spear->stuckIn()->name(), "Ground");
    EXPECT_NEAR(spear->transform().position().y, spearstand::sandbox::kGroundTop, 0.35f);
    EXPECT_EQ(Count("Dust"), 1);
    // The wait begins only after the spear has stuck, so a full lifetime has passed whether it is
    // counted from the throw or from the hit.
    Frames(static_cast<int>(SandboxProjectile::kLifetimeSeconds * 60.0f));
    EXPECT_FALSE(spear);
    EXPECT_EQ(Count("Dust"), 0);  // the effect clears itself too
}

TEST_F(SandboxSceneTest, ASpearThatLeavesTheViewIsRemovedAtOnce) {
    Throw({-24.0f, 3.0f});  // backwards, off the left edge within a few frames
    ASSERT_EQ(Projectiles().size(), 1u);
    engine::Ref<SandboxProjectile> spear = Projectiles()[0];
    // A third of a second: at 24 units a second the spear covers about 8 units, and far less than
    // its three-second lifetime has gone by.
    Frames(20);
    EXPECT_FALSE(spear);
}

TEST_F(SandboxSceneTest, TheButtonResetsTheFigureThenCoolsDownForThreeSeconds) {
    Tap(ToScreen(HeadPoint()));
    ASSERT_TRUE(Figure().fallen());
    // Compared by id, since a new figure could be given the memory address of the old one.
    const std::uint64_t firstFigure = Figure().gameObject().id();
    auto* silent = engine::AudioSystem::Of(rt).silent();
    ASSERT_NE(silent, nullptr);
    // Drops the sounds made so far, so the count below covers the button alone.
    silent->ClearRecords();

    Tap(ResetButton().screenRect().center());
    EXPECT_NE(Figure().gameObject().id(), firstFigure);
    EXPECT_FALSE(Figure().fallen());
    EXPECT_EQ(Count("Figure"), 1);
    ASSERT_EQ(silent->played().size(), 1u);
    EXPECT_EQ(silent->played()[0].clipName, "ui_click_next");
    EXPECT_TRUE(engine::GameObject::Find("Toast") != nullptr);

    auto& button = *ResetButton().GetComponent<engine::Button>();
    auto& cooldown = *ResetButton().GetComponent<CooldownButton>();
    auto* overlay = ResetButton().transform().Find("Cooldown")->gameObject().GetComponent<engine::Image>();
    EXPECT_FALSE(button.interactable());
    Frames(88);  // 1.5 s after the click
    // Halfway through three seconds the overlay is half filled. The 0.02 tolerance equals 0.06 s,
    // less than four frames.
    EXPECT_NEAR(overlay->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(overlay->gameObject().activeInHierarchy());

    // A click while cooling down does nothing: same figure, no sound.
    const std::uint64_t secondFigure = Figure().gameObject().id();
    Tap(ResetButton().screenRect().center());
    EXPECT_EQ(Figure().gameObject().id(), secondFigure);
    EXPECT_EQ(silent->played().size(), 1u);

    // With the 88 frames above and the two inside the second tap this makes 180, the full three
    // seconds. The checks below would fail if the ignored click had started the cooldown over.
    Frames(90);
    EXPECT_FALSE(cooldown.coolingDown());
    EXPECT_TRUE(button.interactable());
    EXPECT_FALSE(overlay->gameObject().activeInHierarchy());
}

// The sound board: the arrow keys step through every effect by name and play it; a click replays it.
TEST_F(SandboxSceneTest, TheArrowKeysPlayEveryEffectByNameAndAClickReplaysIt) {
    const std::vector<std::string> names = spearstand::sandbox::SoundBoard::EffectNames();
    ASSERT_GE(names.size(), 42u);
    auto* silent = engine::AudioSystem::Of(rt).silent();
    ASSERT_NE(silent, nullptr);
    silent->ClearRecords();
    auto* board = engine::GameObject::Find("Sound Board");
    ASSERT_NE(board, nullptr);
    // Holds the key for one frame and lets it go for another, so that repeated presses of the same
    // key arrive as separate ones.
    auto press = [this](engine::KeyCode key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    };
    // Once round the whole list to the right, then one step back to the left wraps to the last name.
    for (std::size_t i = 1; i <= names.size(); ++i) press(engine::KeyCode::RightArrow);
    press(engine::KeyCode::LeftArrow);
    // One sound per press: the full round plus the step back. It must hold before the loop indexes
    // the records.
    ASSERT_EQ(silent->played().size(), names.size() + 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The board starts on the first name, so press one plays names[1], and the last press of
        // the round wraps to names[0]. From there the left arrow lands on the final name.
        EXPECT_EQ(silent->played()[i].clipName, names[(i + 1) % names.size()]) << "step " << i + 1;
    }
    EXPECT_EQ(silent->played().back().clipName, names.back());

    silent->ClearRecords();
    Tap(board->GetComponent<engine::RectTransform>()->screenRect().center());
    ASSERT_EQ(silent->played().size(), 1u);
    EXPECT_EQ(silent->played()[0].clipName, names.back());
}

}  // namespace
