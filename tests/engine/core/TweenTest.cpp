/*
 * Checks easing curves, the tweens that play them over time, and the scalar and vector helpers for
 * interpolation. Easing is tested as a pure function of progress. A tween is never stepped
 * directly: the tests advance a Runtime and read the tween's value, which follows either the game
 * clock or the unscaled one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Easing.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Tween.hpp"

using engine::Ease;
using engine::Runtime;
using engine::Tween;

namespace {

// Filled in by hand, so a curve added to Ease gets the endpoint and clamping checks only once it
// is listed here.
constexpr Ease kAll[] = {Ease::Linear,   Ease::QuadIn,     Ease::QuadOut, Ease::QuadInOut,  Ease::CubicIn,
                         Ease::CubicOut, Ease::CubicInOut, Ease::BackOut, Ease::ElasticOut, Ease::BounceOut};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(engine::Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::Evaluate(e, 1.0f), 1.0f, 1e-6f);
        // Exact equality is intended: progress outside 0 to 1 must give the very value of the
        // nearer end, not an extrapolated one.
        EXPECT_EQ(engine::Evaluate(e, -2.0f), engine::Evaluate(e, 0.0f));
        EXPECT_EQ(engine::Evaluate(e, 3.0f), engine::Evaluate(e, 1.0f));
    }
}

TEST(Easing, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values follow from the powers: QuadOut at 0.5 is 1 - 0.5² = 0.75, and CubicInOut at 0.75 is
    // 1 - 4 · 0.25³ = 0.9375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},          {Ease::QuadInOut, 0.25f, 0.125f},
        {Ease::QuadInOut, 0.5f, 0.5f},         {Ease::CubicIn, 0.5f, 0.125f},
        {Ease::CubicOut, 0.5f, 0.875f},        {Ease::CubicInOut, 0.75f, 0.9375f},
        {Ease::BounceOut, 1.0f / 2.75f, 1.0f},  // the first landing
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    }
    float backPeak = 0.0f, elasticPeak = 0.0f;
    // Peaks are sampled in steps of 0.01 and the true maximum may fall between two samples, so the
    // checks below use a tolerance or a lower bound.
    for (int i = 0; i <= 100; ++i) {
        backPeak = std::max(backPeak, engine::Evaluate(Ease::BackOut, i / 100.0f));
        elasticPeak = std::max(elasticPeak, engine::Evaluate(Ease::ElasticOut, i / 100.0f));
        const float bounce = engine::Evaluate(Ease::BounceOut, i / 100.0f);
        EXPECT_GE(bounce, 0.0f);
        EXPECT_LE(bounce, 1.0f + 1e-6f) << "a bounce never goes through the floor";
    }
    EXPECT_NEAR(backPeak, 1.1f, 0.01f) << "back out overshoots by about a tenth";
    EXPECT_GT(elasticPeak, 1.2f);
}

TEST(Easing, NamesReadFromContent) {
    EXPECT_EQ(engine::EaseFromName("BackOut"), Ease::BackOut);
    EXPECT_EQ(engine::EaseFromName("BounceOut"), Ease::BounceOut);
    // Matching is case-sensitive, and an unknown name gives an empty optional, not a default
    // curve.
    EXPECT_EQ(engine::EaseFromName("backout"), std::nullopt);
}

TEST(TweenTest, FollowsGameTimeOrUnscaledTime) {
    Runtime rt;
    rt.timeScale(0.0f);
    Tween game(10.0f, 20.0f, 0.5f, Ease::Linear, Tween::Clock::Game);
    Tween real(0.0f, 1.0f, 0.5f, Ease::QuadIn, Tween::Clock::Unscaled);
    // Half of the 0.5 s duration passes on the unscaled clock only, so QuadIn yields 0.5² = 0.25
    // while the other tween has not moved.
    rt.StepFrames(15);  // a quarter second
    EXPECT_EQ(game.value(), 10.0f) << "game time stands still";
    EXPECT_NEAR(real.progress(), 0.5f, 1e-4f);
    EXPECT_NEAR(real.value(), 0.25f, 1e-4f);
    rt.timeScale(1.0f);
    // The second quarter second completes the unscaled tween but is the first that the game tween
    // sees, which puts it halfway from 10 to 20.
    rt.StepFrames(15);
    EXPECT_NEAR(game.value(), 15.0f, 1e-3f);
    EXPECT_TRUE(real.done());
    EXPECT_EQ(real.value(), 1.0f);
    rt.StepFrames(60);
    EXPECT_EQ(game.value(), 20.0f) << "holds the end value";
    // Restarting takes effect without a step: the start value is back although the game clock is
    // well past the original end.
    game.Restart();
    EXPECT_EQ(game.value(), 10.0f);
    EXPECT_FALSE(game.done());
}

TEST(TweenTest, BackOutOvershootsTheEndBeforeSettlingAndZeroLengthIsDoneAtOnce) {
    Runtime rt;
    Tween pop(0.0f, 2.0f, 1.0f, Ease::BackOut);
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        rt.Step(1 / 60.f);
        peak = std::max(peak, pop.value());
    }
    // An overshoot of about a tenth on a range of 2 peaks near 2.2, so 2.1 is passed clearly.
    EXPECT_GT(peak, 2.1f);
    EXPECT_EQ(pop.value(), 2.0f);
    // No frame is stepped after construction, so a zero duration must count as finished straight
    // away and give the end value.
    const Tween instant(3.0f, 4.0f, 0.0f);
    EXPECT_TRUE(instant.done());
    EXPECT_EQ(instant.value(), 4.0f);
}

TEST(MathTest, MoveTowardsStepsWithoutPassingTheTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The sign of the step comes from the target, so 5 towards -5 by 4 gives 1. A negative
    // maxDelta moves away from the target: 0 towards 1 by -1 gives -1.
    const Case cases[] = {{0, 10, 3, 3}, {0, 10, 12, 10}, {5, -5, 4, 1}, {2, 2, 1, 2}, {0, 1, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " to " << c.target << " by " << c.maxDelta;
    }
    using engine::Vector2;
    using engine::Vector3;
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), (Vector2{3, 4}));
    // The distance is 5, so a step of 2.5 covers half of it along the straight line, not 2.5 on
    // each axis.
    const Vector2 step = Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f);
    EXPECT_NEAR(step.x, 1.5f, 1e-5f);
    EXPECT_NEAR(step.y, 2.0f, 1e-5f);
    const Vector3 step3 = Vector3::MoveTowards({1, 1, 1}, {1, 1, 5}, 1);
    EXPECT_EQ(step3, (Vector3{1, 1, 2}));
    // With no distance left there is no direction to normalise, and the point must come back
    // unchanged.
    EXPECT_EQ(Vector3::MoveTowards({1, 2, 3}, {1, 2, 3}, 1), (Vector3{1, 2, 3}));
}

TEST(MathTest, LerpInverseLerpAndClamp) {
    EXPECT_EQ(engine::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(engine::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(engine::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(engine::InverseLerp(2, 4, 9), 1.0f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25. An empty range, as in the next
    // check, would divide by zero and gives 0 instead.
    EXPECT_EQ(engine::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(engine::InverseLerp(1, 1, 5), 0.0f);
    EXPECT_EQ(engine::Clamp(7, 0, 5), 5.0f);
}

}  // namespace
