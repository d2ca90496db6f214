/*
 * Runs the Animator state machine on JSON controllers and checks its states, its timing and the
 * pose it writes to a small rig. A test sets parameters or calls Play, steps the Runtime at 60
 * frames per second, then reads the state name, the normalised time or a joint angle. A transition
 * is taken during a step, and the new state stands at time 0 at the end of that step, so N further
 * steps put it N frames in. Play and activation act at once, without a step. In each test the
 * Runtime is constructed before the Rig, and rest values are set before the Animator is added,
 * because it binds to them then.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace {

using animtest::ArmClip;
using animtest::Clip;
using animtest::ClipMap;
using animtest::Controller;
using animtest::kFrame;
using animtest::Rig;
using engine::Animator;

// idle holds the arm at 0; throw turns it 0 → 90 over 0.3 s and goes back to idle at its end; walk loops the
// arm 0 → 100 over 0.5 s while "walking" is true or "speed" is above 0.1.
const char* kBasicController = R"({
  "parameters": [{"name": "throw", "type": "trigger"}, {"name": "walking", "type": "bool"},
                 {"name": "speed", "type": "float", "default": 0}, {"name": "mode", "type": "int", "default": 0}],
  "defaultState": "idle",
  "states": [{"name": "idle", "clip": "idle"}, {"name": "throw", "clip": "throw"}, {"name": "walk", "clip": "walk"},
             {"name": "special", "clip": "throw"}],
  "transitions": [
    {"from": "*", "to": "throw", "conditions": [{"parameter": "throw", "op": "trigger"}], "canTransitionToSelf": true},
    {"from": "throw", "to": "idle", "exitTime": 1},
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "walking", "op": "true"}]},
    {"from": "walk", "to": "idle", "conditions": [{"parameter": "walking", "op": "false"},
                                                  {"parameter": "speed", "op": "less", "value": 0.1}]},
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "speed", "op": "greater", "value": 0.1}]},
    {"from": "idle", "to": "special", "conditions": [{"parameter": "mode", "op": "equals", "value": 3}]}
  ]})";

// The arguments after the name are the length in seconds, whether the clip loops, and the arm's
// first and last angle. Idle still drives the arm, with a constant 0, so returning to it visibly
// resets the angle.
ClipMap BasicClips() {
    return {{"idle", ArmClip("idle", 1.0f, true, 0, 0)},
            {"throw", ArmClip("throw", 0.3f, false, 0, 90)},
            {"walk", ArmClip("walk", 0.5f, true, 0, 100)}};
}

class AnimatorTest : public testing::Test {
  protected:
    // The controller and its clips are handed over at construction, and the default state is
    // current from then on, with no step needed.
    void SetUp() override { animator = &rig.root->AddComponent<Animator>(Controller(kBasicController, BasicClips())); }

    // Steps frames until the animator leaves `state`; returns how many it took (capped).
    int FramesUntilLeaving(const char* state, int cap = 600) {
        // The state is checked before each step, so the count includes the frame in which it is
        // left. The result is 0 if the animator is not in that state at all, and equals the cap if
        // it never leaves, which keeps a stuck state from hanging the test.
        int frames = 0;
        while (animator->IsInState(state) && frames < cap) {
            rt.Step(kFrame);
            ++frames;
        }
        return frames;
    }

    // Members are built in order of declaration and destroyed in reverse, so the runtime exists
    // before the rig's objects and outlives them.
    engine::Runtime rt;
    Rig rig;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAtTimeZero) {
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    rt.StepFrames(30);
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerPlaysItsClipOnceThenReturnsToTheDefaultState) {
    rt.StepFrames(5);
    animator->SetTrigger("throw");
    // This step only takes the transition: throw is entered at time 0 and the arm has not moved
    // yet. The frame counts below start after it.
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("throw"));
    EXPECT_FALSE(animator->GetTrigger("throw")) << "the transition that fired consumes its trigger";
    EXPECT_FLOAT_EQ(rig.armAngle(), 0.0f);

    rt.StepFrames(9);  // 0.15 s into 0.3 s
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(rig.armAngle(), 45.0f, 0.1f);

    // 9 frames have already been played, so 9 more must bring the state to its exit time of 1, at
    // 18 frames in all.
    const int more = FramesUntilLeaving("throw");
    EXPECT_EQ(9 + more, 18) << "0.3 s at 60 frames per second";
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_FLOAT_EQ(rig.armAngle(), 0.0f) << "the default state's pose again";

    rt.StepFrames(60);
    EXPECT_TRUE(animator->IsInState("idle")) << "played once: nothing left to fire it again";
}

TEST_F(AnimatorTest, ASecondTriggerRestartsAStateThatMayTransitionToItself) {
    animator->SetTrigger("throw");
    // The first of these frames enters throw and the other nine play half of it. Without a restart
    // only 9 frames would remain below, not 18.
    rt.StepFrames(10);
    ASSERT_TRUE(animator->IsInState("throw"));
    animator->SetTrigger("throw");
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("throw"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_EQ(FramesUntilLeaving("throw"), 18);
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheParameter) {
    animator->SetBool("walking", true);
    EXPECT_TRUE(animator->GetBool("walking"));
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("walk"));
    rt.StepFrames(15);  // 0.25 s into the 0.5 s loop
    EXPECT_NEAR(rig.armAngle(), 50.0f, 0.1f);
    // Leaving walk needs both of its conditions at once: walking false and speed below 0.1. Speed
    // is still at its default of 0, so clearing the bool is enough.
    animator->SetBool("walking", false);
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_FLOAT_EQ(rig.armAngle(), 0.0f);
}

TEST_F(AnimatorTest, FloatAndIntConditionsCompareWithTheirThreshold) {
    animator->SetFloat("speed", 0.1f);  // not greater than 0.1
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("idle"));
    // Walking stays false here, so walk is reached through the second idle-to-walk transition. Two
    // transitions between the same states act as alternatives, while conditions within one
    // transition must all hold.
    animator->SetFloat("speed", 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.0f);
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("walk"));
    animator->SetFloat("speed", 0.0f);
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("idle"));

    // The value 2 is a near miss that must leave idle alone; only equality with 3 leads to
    // special, which plays the same clip as throw under another state name.
    animator->SetInteger("mode", 2);
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("idle"));
    animator->SetInteger("mode", 3);
    EXPECT_EQ(animator->GetInteger("mode"), 3);
    rt.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("special"));
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroHoldsThePose) {
    animator->speed(2.0f);
    animator->SetTrigger("throw");
    rt.Step(kFrame);
    EXPECT_EQ(FramesUntilLeaving("throw"), 9) << "speed 2 halves the 18 frames";

    animator->speed(1.0f);
    animator->SetTrigger("throw");
    // One frame enters throw and six play it, which is 0.1 s and an angle of 30. That leaves 18 -
    // 6 = 12 frames for the last check of this test.
    rt.StepFrames(7);
    const float angle = rig.armAngle();
    const float time = animator->normalizedTime();
    animator->speed(0.0f);
    rt.StepFrames(120);
    EXPECT_TRUE(animator->IsInState("throw"));
    EXPECT_FLOAT_EQ(rig.armAngle(), angle);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), time);
    // A negative speed is clamped to 0 rather than playing backwards.
    animator->speed(-3.0f);
    EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
    animator->speed(1.0f);
    EXPECT_EQ(FramesUntilLeaving("throw"), 12) << "picks up where it stood";
}

TEST(AnimatorStateSpeed, MultipliesTheAnimatorSpeed) {
    engine::Runtime rt;
    Rig rig;
    auto& animator = rig.root->AddComponent<Animator>(Controller(R"({
    "parameters": [], "defaultState": "fast",
    "states": [{"name": "fast", "clip": "throw", "speed": 3}, {"name": "idle", "clip": "idle"}],
    "transitions": [{"from": "fast", "to": "idle", "exitTime": 1}]})",
                                                                 BasicClips()));
    // Both speeds multiply, so each frame advances the clip by six. The state is the default one,
    // so no frame is spent on entering it and the count starts at the first step.
    animator.speed(2.0f);
    int frames = 0;
    while (animator.IsInState("fast") && frames < 100) {
        rt.Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "18 frames / (2 × 3)";
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseAsItIs) {
    animator->SetTrigger("throw");
    rt.StepFrames(7);
    const float angle = rig.armAngle();
    // Guards the checks below: if the arm were still near 0, an unchanged angle would prove
    // little. The expected value is 30, after six played frames.
    ASSERT_GT(angle, 10.0f);
    animator->enabled(false);
    rt.StepFrames(60);
    EXPECT_FLOAT_EQ(rig.armAngle(), angle);
    EXPECT_TRUE(animator->IsInState("throw"));

    // While disabled nothing writes, not even the rest pose: a ragdoll can take over.
    rig.arm->transform().localEulerAngles({0, 0, -33});
    // On an enabled animator Play writes its pose immediately, which would be 50 here. The arm has
    // to keep the -33 set from outside, both after this call and through the following frames.
    animator->Play("walk", 0.5f);
    rt.StepFrames(10);
    EXPECT_FLOAT_EQ(rig.armAngle(), -33.0f);
}

TEST_F(AnimatorTest, EveryActivationStartsOverFromTheDefaultState) {
    animator->SetBool("walking", true);
    rt.StepFrames(10);
    ASSERT_TRUE(animator->IsInState("walk"));
    rig.root->SetActive(false);
    rt.StepFrames(5);
    // Activation resets the state, the parameters and the pose before any step. Had walking stayed
    // true, the next step would have led straight back to walk. Disabling only the component, by
    // contrast, leaves the current state in place.
    rig.root->SetActive(true);
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_FALSE(animator->GetBool("walking")) << "parameters back to their defaults";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(rig.armAngle(), 0.0f) << "the default pose is written at once";
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    animator->SetFloat("speed", 1.0f);  // keeps walk from going back to idle
    animator->Play("walk", 0.5f);
    EXPECT_TRUE(animator->IsInState("walk"));
    EXPECT_NEAR(rig.armAngle(), 50.0f, 0.01f) << "written at once, before the next Update";
    rt.Step(kFrame);
    // Play set the time outside a step, so the first step already advances it by a whole frame:
    // 0.5 + (1/60) / 0.5 is about 0.533. A state entered by a transition would still be at its
    // start after that step.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f + kFrame / 0.5f, 1e-4f);

    engine::LogCapture log;
    // An unknown state name leaves the current state alone and logs one line.
    animator->Play("fly");
    EXPECT_TRUE(animator->IsInState("walk"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedOnceAndIgnored) {
    engine::LogCapture log;
    animator->SetBool("running", true);
    animator->SetBool("running", true);
    EXPECT_FALSE(animator->GetBool("running"));
    animator->SetFloat("throw", 2.0f);  // exists, but is a trigger
    EXPECT_FALSE(animator->GetTrigger("throw"));
    // One line for the unknown name, although it was set twice and read once, and one for the
    // parameter of the wrong type. The second line shows that logging once applies to each
    // problem, not to the animator as a whole.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(animator->HasParameter("throw"));
    EXPECT_FALSE(animator->HasParameter("running"));
}

TEST_F(AnimatorTest, UnscaledModeKeepsAnimatingWhileGameTimeIsStopped) {
    rt.timeScale(0.0f);
    animator->SetTrigger("throw");
    rt.StepFrames(10);
    EXPECT_TRUE(animator->IsInState("throw")) << "the transition fires, time does not run";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);

    animator->updateMode(engine::AnimationUpdateMode::UnscaledTime);
    // The full 18 frames remain because the ten stopped frames added nothing to the state's time.
    EXPECT_EQ(FramesUntilLeaving("throw"), 18);
}

// ---- exit time, loops and cross-fades

TEST(AnimatorExitTime, WaitsForTheFractionOfTheClip) {
    struct Case {
        const char* exitTime;
        bool loop;
        int frames;
    };
    // A 0.3 s clip (18 frames): half of it, all of it, and two passes of a looping state.
    const Case cases[] = {{"0.5", false, 9}, {"1", false, 18}, {"2", true, 36}, {"0", false, 1}};
    for (const Case& c : cases) {
        engine::Runtime rt;
        Rig rig;
        // The state's own loop flag is spliced in because it takes precedence over the clip's: the
        // throw clip by itself does not loop.
        const std::string json = std::string(R"({"parameters": [], "defaultState": "a",
      "states": [{"name": "a", "clip": "throw", "loop": )") +
                                 (c.loop ? "true" : "false") + R"(}, {"name": "b", "clip": "idle"}],
      "transitions": [{"from": "a", "to": "b", "exitTime": )" +
                                 c.exitTime + "}]}";
        auto& animator = rig.root->AddComponent<Animator>(Controller(json, BasicClips()));
        int frames = 0;
        while (animator.IsInState("a") && frames < 100) {
            rt.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "exitTime " << c.exitTime;
    }
}

TEST(AnimatorLoop, LoopingStatesWrapAndOthersHoldTheirLastPose) {
    struct Case {
        bool loop;
        float angleAfter45Frames;  // 0.75 s of a 0.5 s clip going 0 → 100
    };
    // 0.75 s is 1.5 passes. A looping state shows the half pass, 50, and the other is held at the
    // end value, 100. The walk clip itself loops, so the second case also shows the state's flag
    // overriding it.
    for (const Case c : {Case{true, 50.0f}, Case{false, 100.0f}}) {
        engine::Runtime rt;
        Rig rig;
        const std::string json = std::string(R"({"parameters": [], "defaultState": "walk",
      "states": [{"name": "walk", "clip": "walk", "loop": )") +
                                 (c.loop ? "true" : "false") + "}]}";
        auto& animator = rig.root->AddComponent<Animator>(Controller(json, BasicClips()));
        rt.StepFrames(45);
        EXPECT_NEAR(rig.armAngle(), c.angleAfter45Frames, 0.1f) << (c.loop ? "loop" : "once");
        EXPECT_NEAR(animator.normalizedTime(), 1.5f, 1e-3f) << "normalised time keeps counting either way";
    }
}

TEST(AnimatorCrossFade, BlendsFromThePoseItLeavesOverTheDuration) {
    engine::Runtime rt;
    Rig rig;
    auto& animator = rig.root->AddComponent<Animator>(
        Controller(R"({
    "parameters": [{"name": "go", "type": "bool"}], "defaultState": "idle",
    "states": [{"name": "idle", "clip": "idle"}, {"name": "up", "clip": "up"}],
    "transitions": [{"from": "idle", "to": "up", "duration": 0.1, "conditions": [{"parameter": "go", "op": "true"}]}]})",
                   {{"idle", ArmClip("idle", 1.0f, true, 0, 0)}, {"up", ArmClip("up", 1.0f, true, 100, 100)}}));
    // The up clip is a constant 100 and idle a constant 0, so during the fade the arm's angle is
    // the blend weight in percent.
    rt.Step(kFrame);
    animator.SetBool("go", true);
    rt.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("up"));
    EXPECT_TRUE(animator.IsInTransition());
    // The target is already the current state, yet its weight is still 0 in the frame that enters
    // it. The fade lasts 0.1 s, or 6 frames: three give 50 and six give 100.
    EXPECT_NEAR(rig.armAngle(), 0.0f, 0.01f);
    rt.StepFrames(3);  // 0.05 of 0.1 s
    EXPECT_NEAR(rig.armAngle(), 50.0f, 0.5f);
    rt.StepFrames(3);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(rig.armAngle(), 100.0f, 0.01f);
}

TEST(AnimatorAnyState, ABoolTransitionDoesNotRestartTheStateEveryFrame) {
    engine::Runtime rt;
    Rig rig;
    auto& animator = rig.root->AddComponent<Animator>(Controller(R"({
    "parameters": [{"name": "dead", "type": "bool"}], "defaultState": "idle",
    "states": [{"name": "idle", "clip": "idle"}, {"name": "dead", "clip": "walk"}],
    "transitions": [{"from": "*", "to": "dead", "conditions": [{"parameter": "dead", "op": "true"}]}]})",
                                                                 BasicClips()));
    animator.SetBool("dead", true);
    // One frame enters the state and 30 play its 0.5 s clip exactly once. The transition does not
    // allow a move to itself, so a condition that stays true does not fire it again; otherwise the
    // time would remain at 0.
    rt.StepFrames(31);
    EXPECT_TRUE(animator.IsInState("dead"));
    EXPECT_NEAR(animator.normalizedTime(), 1.0f, 1e-3f) << "entered once, then played on";
}

// ---- layers and pose ownership

TEST(AnimatorLayers, ALaterLayerOverridesOnlyWhatItsClipDrives) {
    engine::Runtime rt;
    Rig rig;
    ClipMap clips{{"walk", ArmClip("walk", 0.5f, true, 0, 100)},
                  {"wave", Clip(R"({"length": 1, "loop": true, "tracks": [
                   {"path": "leg", "property": "rotation", "keys": [{"t": 0, "v": -40}]}]})",
                                "wave")},
                  {"legs", Clip(R"({"length": 0.5, "loop": true, "tracks": [
                   {"path": "leg", "property": "rotation", "keys": [{"t": 0, "v": 10}]}]})",
                                "legs")}};
    // The off state has no clip, so while it is current the top layer writes nothing and the base
    // layer shows through. A track with a single key, as in wave and legs, holds that value
    // throughout.
    auto& animator = rig.root->AddComponent<Animator>(Controller(R"({
    "parameters": [{"name": "wave", "type": "bool"}],
    "layers": [
      {"name": "base", "defaultState": "walk", "states": [{"name": "walk", "clip": "walk"}, {"name": "legs", "clip": "legs"}]},
      {"name": "top", "defaultState": "off", "states": [{"name": "off"}, {"name": "wave", "clip": "wave"}],
       "transitions": [{"from": "off", "to": "wave", "conditions": [{"parameter": "wave", "op": "true"}]},
                       {"from": "wave", "to": "off", "conditions": [{"parameter": "wave", "op": "false"}]}]}]})",
                                                                 clips));
    EXPECT_EQ(animator.layerCount(), 2);
    rt.StepFrames(15);
    EXPECT_NEAR(rig.armAngle(), 50.0f, 0.1f);
    EXPECT_FLOAT_EQ(rig.legAngle(), 0.0f) << "the base layer puts back the rest value of what walk leaves out";

    animator.SetBool("wave", true);
    rt.Step(kFrame);
    // Called without a layer, the check also finds a state of the top layer, while layer 0 is
    // still in walk.
    EXPECT_TRUE(animator.IsInState("wave"));
    EXPECT_EQ(animator.currentStateName(0), "walk");
    EXPECT_FLOAT_EQ(rig.legAngle(), -40.0f);
    // 15 + 1 = 16 frames of the 30-frame walk loop have passed, giving an angle of about 53.3.
    EXPECT_NEAR(rig.armAngle(), 100.0f * 16 / 30, 0.1f) << "the base layer keeps walking underneath";

    // No layer is given, and the call reaches the base layer, which owns this state. Its angle of
    // 10 stays covered until the top layer goes back to off.
    animator.Play("legs");
    EXPECT_FLOAT_EQ(rig.legAngle(), -40.0f) << "the top layer still wins";
    animator.SetBool("wave", false);
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(rig.legAngle(), 10.0f);
}

TEST(AnimatorPose, ReachesChildrenByPathAndSkipsMissingOnesSilently) {
    engine::Runtime rt;
    Rig rig;
    auto& tint = rig.body->AddComponent<animtest::TestColor>();
    // Half alpha and an arm at 30 are rest values that differ from the neutral 1 and 0, so
    // relative tracks give other results than absolute ones would.
    tint.value = {1, 1, 1, 0.5f};
    rig.arm->transform().localEulerAngles({0, 0, 30});
    ClipMap clips{{"pose", Clip(R"({"length": 1, "loop": false, "tracks": [
      {"path": "body/arm", "property": "rotation", "relative": true, "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 10}]},
      {"path": "ghost", "property": "rotation", "keys": [{"t": 0, "v": 5}]},
      {"path": "body/ghost/arm", "property": "position", "keys": [{"t": 0, "v": [1, 1]}]},
      {"path": "leg", "property": "alpha", "keys": [{"t": 0, "v": 0}]},
      {"path": "body", "property": "alpha", "relative": true, "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0.5}]},
      {"path": "body", "property": "color.r", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]}
    ]})",
                                "pose")}};
    // Capturing starts before the component is added, so lines logged while it binds its paths
    // would be counted too.
    engine::LogCapture log;
    rig.root->AddComponent<Animator>(Controller(R"({"parameters": [], "defaultState": "pose",
                                                 "states": [{"name": "pose", "clip": "pose"}]})",
                                                clips));
    rt.StepFrames(30);
    // Halfway through the clip, relative rotation is added to the rest value while relative alpha
    // multiplies it. The red track is absolute and ignores its rest value.
    EXPECT_NEAR(rig.armAngle(), 35.0f, 0.1f) << "relative: rest 30 plus half of 10";
    EXPECT_NEAR(tint.value.a, 0.375f, 1e-3f) << "relative alpha: rest 0.5 times 0.75";
    EXPECT_NEAR(tint.value.r, 0.5f, 1e-3f);
    EXPECT_TRUE(log.lines().empty()) << "a missing child (or colour target) is not worth a line";

    engine::Destroy(rig.arm);
    rt.StepFrames(5);  // the arm's slot now points at nothing
    // 35 frames in, the alpha key value is 1 - 0.5 × 35/60, about 0.708, and half of that is
    // 0.354. The remaining tracks keep playing after one target is gone.
    EXPECT_NEAR(tint.value.a, 0.5f * (1.0f - 0.5f * 35.0f / 60.0f), 1e-3f);
}

TEST(AnimatorPose, AStatePutsBackTheRestValueOfWhatItsClipLeavesOut) {
    engine::Runtime rt;
    Rig rig;
    rig.leg->transform().localEulerAngles({0, 0, 7});
    ClipMap clips{{"kick", Clip(R"({"length": 1, "loop": true, "tracks": [
                   {"path": "leg", "property": "rotation", "keys": [{"t": 0, "v": 40}]}]})",
                                "kick")},
                  {"wave", ArmClip("wave", 1.0f, true, 20, 20)}};
    auto& animator = rig.root->AddComponent<Animator>(Controller(R"({"parameters": [], "defaultState": "kick",
      "states": [{"name": "kick", "clip": "kick"}, {"name": "wave", "clip": "wave"}]})",
                                                                 clips));
    // The track is absolute, so the leg reads 40 and not 7 + 40. The clip has no track for the
    // arm, which stays at its rest angle of 0.
    EXPECT_FLOAT_EQ(rig.legAngle(), 40.0f);
    EXPECT_FLOAT_EQ(rig.armAngle(), 0.0f);
    animator.Play("wave");
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(rig.legAngle(), 7.0f) << "the leg's value when the animator was bound";
    EXPECT_FLOAT_EQ(rig.armAngle(), 20.0f);
    animator.Play("kick");
    // Read without a step: Play writes the rest value of the undriven arm as promptly as it writes
    // the clip's own tracks.
    EXPECT_FLOAT_EQ(rig.armAngle(), 0.0f);
}

TEST(AnimatorEvents, CallTheNamedHandlerWhenTheClipPassesTheEvent) {
    engine::Runtime rt;
    Rig rig;
    ClipMap clips{{"idle", ArmClip("idle", 1.0f, true, 0, 0)},
                  {"throw", Clip(R"({"length": 0.3, "loop": false, "tracks": [],
                                   "events": [{"t": 0, "name": "begin"}, {"t": 0.1, "name": "release"}]})",
                                 "throw")}};
    auto& animator = rig.root->AddComponent<Animator>(Controller(R"({
    "parameters": [{"name": "throw", "type": "trigger"}], "defaultState": "idle",
    "states": [{"name": "idle", "clip": "idle"}, {"name": "throw", "clip": "throw"}],
    "transitions": [{"from": "*", "to": "throw", "conditions": [{"parameter": "throw", "op": "trigger"}]},
                    {"from": "throw", "to": "idle", "exitTime": 1}]})",
                                                                 clips));
    int begins = 0;
    std::vector<std::uint64_t> releaseFrames;
    // The handlers are registered before the trigger is set because an event at time 0 fires in
    // the very frame that enters the state.
    animator.OnEvent("begin", [&] { ++begins; });
    animator.OnEvent("release", [&] { releaseFrames.push_back(rt.frameCount()); });
    animator.SetTrigger("throw");
    rt.Step(kFrame);
    // Taken right after the entering step, this is the state's frame 0; 0.1 s at 60 frames per
    // second then puts the release event at frame 6.
    const std::uint64_t start = rt.frameCount();
    EXPECT_EQ(begins, 1);
    // 60 frames run well past the 18-frame clip and into idle, so an event that fired again would
    // show up in the counts.
    rt.StepFrames(60);
    EXPECT_EQ(begins, 1);
    ASSERT_EQ(releaseFrames.size(), 1u);
    EXPECT_EQ(releaseFrames[0] - start, 6u) << "0.1 s after the state began";
}

}  // namespace
