/*
 * Checks the time arithmetic under the animation system, with curves and clips built directly in
 * code. A curve turns a time into a value from its keys; a clip turns total play time into a time
 * within its length, and gathers the events lying in the stretch just played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimationCurve.hpp"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Interpolation;
using engine::Keyframe;

// Each segment is one second long and rises by 10, so a shape's share of the way can be read off
// the value. The shape of the last key has no segment to act on.
TEST(AnimationCurve, InterpolatesEachSegmentByTheShapeOfItsFirstKey) {
    const AnimationCurve curve({{0, 0, Interpolation::Linear},
                                {1, 10, Interpolation::Step},
                                {2, 20, Interpolation::EaseIn},
                                {3, 30, Interpolation::EaseOut},
                                {4, 40, Interpolation::EaseInOut},
                                {5, 50, Interpolation::Linear}});
    struct Case {
        float time;
        float value;
    };
    // Worked example for the last shape: at 4.25 the share is 0.0625 × 2.5 = 0.15625, so the value
    // is 40 + 1.5625 = 41.5625.
    const Case cases[] = {
        {-1.0f, 0.0f},      // before the first key: its value
        {0.0f, 0.0f},       //
        {0.25f, 2.5f},      // linear
        {0.5f, 5.0f},       //
        {1.0f, 10.0f},      // on a key
        {1.5f, 10.0f},      // step holds
        {1.999f, 10.0f},    //
        {2.0f, 20.0f},      //
        {2.5f, 22.5f},      // ease in: 0.5² of the way
        {3.5f, 37.5f},      // ease out: 1 − 0.5² of the way
        {4.25f, 41.5625f},  // ease in-out: 0.25² × (3 − 0.5)
        {4.5f, 45.0f},      //
        {5.0f, 50.0f},      //
        {9.0f, 50.0f},      // after the last key: its value
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-4f) << "t = " << c.time;
    }
}

TEST(AnimationCurve, TwoKeysAtOneTimeMakeAJump) {
    const AnimationCurve curve({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 0.0f);
    // At the shared time itself the later key wins.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, OneKeyIsConstantAndNoKeyIsZero) {
    // The single key lies at 0.5, so one call falls before it and the next after it.
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7}}).Evaluate(0.0f), 7.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7}}).Evaluate(3.0f), 7.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationClip, LocalTimeWrapsWhenLoopingAndHoldsTheEndOtherwise) {
    AnimationClip clip;
    clip.lengthSeconds = 0.5f;
    struct Case {
        double play;
        bool loop;
        float local;
    };
    // Looping takes away whole passes: 1.45 - 2 × 0.5 = 0.45. At exactly 0.5 a loop is back at 0,
    // while a clip played once stays on its end, and negative time is held at 0.
    const Case cases[] = {
        {0.0, true, 0.0f},  {0.2, true, 0.2f},  {0.5, true, 0.0f},  {0.7, true, 0.2f},  {1.45, true, 0.45f},
        {0.0, false, 0.0f}, {0.2, false, 0.2f}, {0.5, false, 0.5f}, {0.7, false, 0.5f}, {-1.0, false, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(clip.LocalTime(c.play, c.loop), c.local, 1e-5f) << c.play << (c.loop ? " loop" : " once");
    }
}

TEST(AnimationClip, EventsFireOncePerPassInsideTheRangeThatWasPlayed) {
    AnimationClip clip;
    clip.lengthSeconds = 0.5f;
    clip.events = {{0.0f, "start"}, {0.1f, "release"}};
    // Joins the names in the order they were gathered, so the checks cover order and repeats as
    // well as presence.
    const auto names = [&](double from, double to, bool loop, bool includeFrom) {
        std::vector<const AnimationClip::Event*> out;
        // The range leaves out `from` and takes in `to`, so consecutive frames neither skip nor
        // repeat an event. includeFrom is for the entry into a clip, where an event at 0 would
        // otherwise be lost.
        clip.CollectEvents(from, to, loop, includeFrom, out);
        std::string joined;
        for (const auto* e : out) joined += e->name + " ";
        return joined;
    };
    EXPECT_EQ(names(0.0, 0.0, false, true), "start ");            // entering the clip
    EXPECT_EQ(names(0.0, 0.05, false, false), "");                // start was at the entry, not again
    EXPECT_EQ(names(0.05, 0.11, false, false), "release ");       // on the frame that passes it
    EXPECT_EQ(names(0.11, 0.2, false, false), "");                // not twice
    EXPECT_EQ(names(0.45, 0.65, true, false), "start release ");  // the next pass of a loop
    EXPECT_EQ(names(0.45, 0.65, false, false), "");               // a clip played once has no next pass
    // More than two passes in one step: release at 0.1, start at 0.5, release at 0.6, start at
    // 1.0, release at 1.1.
    EXPECT_EQ(names(0.05, 1.15, true, false), "release start release start release ");
}

}  // namespace
