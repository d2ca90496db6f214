/*
 * Drives the Animation component with small JSON clips and checks the pose it writes after a set
 * number of frames. The fixture gives a panel two clips that play once, and its tests read back
 * the panel's x scale; the free-standing tests animate children of a rig, found by path. Time
 * advances through the Runtime's StepFrames at 60 frames per second, so 15 frames make 0.25 s.
 * Play writes the clip's first pose before any step, so some checks follow it directly.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace {

using animtest::Clip;
using animtest::kFrame;
using animtest::Rig;
using engine::Animation;

// Scale of the object itself, as a factor of its rest scale: 0 → 1.05 at 0.15 s → 1 at 0.25 s, all linear.
const char* kShow = R"({"length": 0.25, "loop": false, "tracks": [
  {"path": "", "property": "scale", "relative": true, "keys": [{"t": 0, "v": 0}, {"t": 0.15, "v": 1.05}, {"t": 0.25, "v": 1}]}]})";
const char* kHide = R"({"length": 0.25, "loop": false, "tracks": [
  {"path": "", "property": "scale", "relative": true, "keys": [{"t": 0, "v": 1}, {"t": 0.25, "v": 0}]}]})";

class AnimationTest : public testing::Test {
  protected:
    void SetUp() override {
        panel = &engine::GameObject::Create("panel");
        // The rest scale that relative keys multiply: a key of 1 gives x = 2 and a key of 1.05
        // gives 2.1. It is in place before the component exists or any clip plays.
        panel->transform().localScale({2, 2, 1});
        animation = &panel->AddComponent<Animation>();
        animation->AddClip(Clip(kShow, "show"));
        animation->AddClip(Clip(kHide, "hide"));
    }
    float scaleX() const { return panel->transform().localScale().x; }

    engine::Runtime rt;
    engine::GameObject* panel = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlaysANamedClipOnceAndHoldsItsEnd) {
    EXPECT_FALSE(animation->isPlaying());
    ASSERT_TRUE(animation->Play("show"));
    EXPECT_TRUE(animation->IsPlaying("show"));
    EXPECT_FLOAT_EQ(scaleX(), 0.0f) << "the first pose is written at once";
    rt.StepFrames(9);  // 0.15 s
    EXPECT_NEAR(scaleX(), 2.1f, 1e-3f) << "1.05 times the rest scale";
    // A driven z would read 1.05 at this peak.
    EXPECT_FLOAT_EQ(panel->transform().localScale().z, 1.0f) << "z is not driven";
    // 9 + 6 = 15 frames reach the clip's length of 0.25 s. Playback ends there, and the ten
    // further frames below show that the last pose stays.
    rt.StepFrames(6);
    EXPECT_NEAR(scaleX(), 2.0f, 1e-4f);
    EXPECT_FALSE(animation->isPlaying());
    rt.StepFrames(10);
    EXPECT_NEAR(scaleX(), 2.0f, 1e-4f);

    animation->Play("hide");
    rt.StepFrames(15);
    EXPECT_NEAR(scaleX(), 0.0f, 1e-4f);
    EXPECT_EQ(animation->currentClipName(), "hide");
}

TEST_F(AnimationTest, PlayAutomaticallyRestartsOnEveryActivation) {
    animation->playAutomatically("show");
    // The panel is already active, so it is switched off and on to produce an activation; this
    // test never calls Play.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("show"));
    EXPECT_FLOAT_EQ(scaleX(), 0.0f);
    // 30 frames are twice the clip's length, so the scale has left 0 and a later 0 must come from
    // a restart.
    rt.StepFrames(30);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(scaleX(), 0.0f) << "shown again, popped again";
}

TEST_F(AnimationTest, UnscaledTimeAnimatesWhileTheGameIsPaused) {
    rt.timeScale(0.0f);
    animation->Play("show");
    rt.StepFrames(15);
    EXPECT_FLOAT_EQ(scaleX(), 0.0f) << "game time stands still";
    animation->updateMode(engine::AnimationUpdateMode::UnscaledTime);
    rt.StepFrames(15);
    EXPECT_NEAR(scaleX(), 2.0f, 1e-4f);
}

TEST_F(AnimationTest, StopLeavesThePoseAndUnknownClipsAreRefused) {
    animation->Play("show");
    rt.StepFrames(5);
    // 5 frames are 0.083 s, so x is about 2 × 1.05 × 0.083 / 0.15 = 1.17, clearly neither end of
    // the clip.
    const float held = scaleX();
    animation->Stop();
    rt.StepFrames(10);
    EXPECT_FLOAT_EQ(scaleX(), held);

    engine::LogCapture log;
    EXPECT_FALSE(animation->Play("wobble"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FLOAT_EQ(scaleX(), held);
}

TEST(AnimationActivation, AnActiveTrackSwitchesTheChildAtItsKeys) {
    engine::Runtime rt;
    Rig rig;
    auto& animation = rig.root->AddComponent<Animation>();
    animation.AddClip(Clip(R"({"length": 0.5, "loop": false, "tracks": [
      {"path": "body/arm", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.1, "v": false}, {"t": 0.3, "v": true}]},
      {"path": "body/arm", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 50}]}]})",
                           "flicker"));
    // Starting inactive makes the zero-frame case meaningful: Play itself has to switch the arm
    // on.
    rig.arm->SetActive(false);
    animation.Play("flicker");
    struct Case {
        int frames;  // stepped since the previous case
        bool active;
    };
    // 0 s, 0.05 s, 0.15 s, 0.25 s, 0.35 s, 0.5 s
    const Case cases[] = {{0, true}, {3, true}, {6, false}, {6, false}, {6, true}, {9, true}};
    int total = 0;
    for (const Case& c : cases) {
        rt.StepFrames(c.frames);
        total += c.frames;
        EXPECT_EQ(rig.arm->activeSelf(), c.active) << "after " << total << " frames";
    }
    EXPECT_NEAR(rig.armAngle(), 50.0f, 1e-3f) << "an inactive child's other tracks are still written";
}

TEST(AnimationColour, DrivesTheColourTargetOfTheChild) {
    engine::Runtime rt;
    Rig rig;
    auto& tint = rig.leg->AddComponent<animtest::TestColor>();
    auto& animation = rig.root->AddComponent<Animation>();
    animation.AddClip(Clip(R"({"length": 1, "loop": true, "tracks": [
      {"path": "leg", "property": "color", "keys": [{"t": 0, "v": "#FFFFFF"}, {"t": 0.5, "v": "#FF000000"}, {"t": 1, "v": "#FFFFFF"}]}]})",
                           "flash"));
    animation.Play("flash");
    rt.StepFrames(15);  // 0.25 s
    // Halfway to the second key, red stays at 1 while green and alpha fall to 0.5. The last two
    // digits of the eight-digit colour are alpha, and a six-digit colour counts as opaque.
    EXPECT_NEAR(tint.value.r, 1.0f, 1e-4f);
    EXPECT_NEAR(tint.value.g, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.value.a, 0.5f, 1e-3f);
    rt.StepFrames(60);  // 1.25 s: looped
    EXPECT_NEAR(tint.value.g, 0.5f, 1e-3f);
    EXPECT_TRUE(animation.isPlaying());
}

}  // namespace
