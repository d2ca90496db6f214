/*
 * Schedules delayed and repeating calls on a behaviour, steps a Runtime by whole frames, and
 * compares how often and in what order the calls ran. Delays count in game time, so a case's
 * outcome depends on frame length, frame count and time scale together. The remaining tests check
 * the scaled and unscaled clocks after the same kind of stepping, and that random draws repeat for
 * a given seed.
 */
#include <gtest/gtest.h>

#include <set>
#include "TestSupport.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

using engine::GameObject;
using engine::Runtime;

namespace {

struct Caller : engine::Behaviour {};

class Invokes : public ::testing::Test {
  protected:
    // Declared ahead of go and caller because members are initialised in declaration order, and
    // the object must be created while a Runtime is alive.
    Runtime rt;
    GameObject& go = GameObject::Create("caller");
    Caller& caller = go.AddComponent<Caller>();
};

TEST_F(Invokes, FireAfterTheirDelayInGameTime) {
    struct Case {
        float delay;
        float timeScale;
        int frames;
        bool fired;
    };
    // A default frame lasts 1/60 s, so a 0.5 s delay is due on frame 30 at full speed and on frame
    // 60 at half speed. With a scale of zero even a zero delay waits.
    const Case cases[] = {
        {0.5f, 1.0f, 29, false},  {0.5f, 1.0f, 30, true},   {0.5f, 0.5f, 59, false}, {0.5f, 0.5f, 60, true},
        {0.1f, 0.0f, 600, false}, {0.0f, 0.0f, 600, false}, {0.0f, 1.0f, 1, true},
    };
    for (const Case& c : cases) {
        // Create names no runtime, yet stepping local has to fire this owner's call, so the object
        // must land in the newest Runtime and not in the fixture's rt.
        Runtime local;
        auto& owner = GameObject::Create("o").AddComponent<Caller>();
        local.timeScale(c.timeScale);
        bool fired = false;
        owner.Invoke("Go", c.delay, [&] { fired = true; });
        local.StepFrames(c.frames);
        EXPECT_EQ(fired, c.fired) << "delay " << c.delay << " scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST_F(Invokes, KeepRunningWhileTheObjectIsInactiveAndDieWithIt) {
    int fired = 0;
    caller.Invoke("A", 0.1f, [&] { ++fired; });
    go.SetActive(false);
    rt.StepFrames(10);
    EXPECT_EQ(fired, 1);
    caller.InvokeRepeating("B", 0.0f, 0.1f, [&] { ++fired; });
    rt.Step(1 / 60.f);
    EXPECT_EQ(fired, 2);
    // The repeat is still pending here, with its next call due 0.1 s after the first. Sixty more
    // frames would let it run again if destroying the object left it queued.
    engine::Destroy(&go);
    rt.StepFrames(60);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(rt.pendingInvokeCount(), 0u);
}

TEST_F(Invokes, CancelByNameOrAllAndIsInvoking) {
    int a = 0, b = 0;
    caller.Invoke("A", 0.2f, [&] { ++a; });
    caller.InvokeRepeating("B", 0.1f, 0.1f, [&] { ++b; });
    EXPECT_TRUE(caller.IsInvoking("A"));
    EXPECT_TRUE(caller.IsInvoking());
    caller.CancelInvoke("A");
    EXPECT_FALSE(caller.IsInvoking("A"));
    EXPECT_TRUE(caller.IsInvoking("B"));
    // B is due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, which gives five calls. The 31st frame keeps float
    // rounding at exactly 0.5 s from deciding the count.
    rt.StepFrames(31);  // just past 0.5 s
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    caller.CancelInvoke();
    EXPECT_FALSE(caller.IsInvoking());
    rt.StepFrames(60);
    EXPECT_EQ(b, 5);
}

TEST_F(Invokes, OnceInvokeIsForgottenAfterFiringAndCanCancelItselfWhenRepeating) {
    int n = 0;
    caller.Invoke("A", 0.0f, [&] { ++n; });
    rt.Step(1 / 60.f);
    EXPECT_FALSE(caller.IsInvoking("A"));
    // n is already 1 from the first call, so R runs on three frames and cancels itself from inside
    // its own callback. The other seven frames show that it stays cancelled.
    caller.InvokeRepeating("R", 0.0f, 0.0f, [&] {
        if (++n == 4) caller.CancelInvoke("R");
    });
    rt.StepFrames(10);
    EXPECT_EQ(n, 4) << "a zero repeat fires once per frame until cancelled";
}

TEST_F(Invokes, RepeatingCatchesUpWhenAFrameSpansSeveralPeriods) {
    struct Case {
        float frameSeconds;
        float timeScale;
        int frames;
        int fired;  // first call at 0.1 s, then every 0.1 s of game time
    };
    // Expected counts are the due times that fit in the game time passed: 4 frames of 0.27 s make
    // 1.08 s, so 0.1 to 1.0 gives ten calls. The 61st frame again steps clear of rounding at the
    // last due time.
    const Case cases[] = {
        {0.55f, 1.0f, 1, 5},       // one long hitch
        {0.27f, 1.0f, 4, 10},      // every frame longer than the period
        {1 / 60.f, 3.0f, 61, 30},  // about three seconds of game time in one of real time
        {1 / 60.f, 1.0f, 61, 10},
    };
    for (const Case& c : cases) {
        Runtime local;
        auto& owner = GameObject::Create("o").AddComponent<Caller>();
        local.timeScale(c.timeScale);
        int fired = 0;
        owner.InvokeRepeating("R", 0.1f, 0.1f, [&] { ++fired; });
        local.StepFrames(c.frames, c.frameSeconds);
        EXPECT_EQ(fired, c.fired) << "frame " << c.frameSeconds << " scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST_F(Invokes, CatchingUpKeepsTheOrderOfDueTimes) {
    std::vector<std::string> order;
    caller.InvokeRepeating("R", 0.1f, 0.1f, [&] { order.push_back("R"); });
    caller.Invoke("once", 0.25f, [&] { order.push_back("once"); });
    // One step covers due times 0.1, 0.2, 0.25 and 0.3. Draining each entry in turn would wrongly
    // put all three R calls together.
    rt.Step(0.35f);
    EXPECT_EQ(order, (std::vector<std::string>{"R", "R", "once", "R"}));
}

TEST_F(Invokes, NothingFiresWhileTimeStandsStill) {
    rt.timeScale(0.0f);
    int fired = 0;
    caller.Invoke("now", 0.0f, [&] { ++fired; });
    caller.InvokeRepeating("every", 0.0f, 0.1f, [&] { ++fired; });
    rt.StepFrames(120);
    EXPECT_EQ(fired, 0);
    rt.timeScale(1.0f);
    // This step is shorter than the 0.1 s period, so the repeating call contributes exactly one of
    // the two.
    rt.Step(1 / 60.f);
    EXPECT_EQ(fired, 2) << "both fire once game time moves again";
}

TEST(TimeTest, ScaledAndUnscaledClocksAndFixedSteps) {
    Runtime rt;
    engine::Time::timeScale(0.5f);
    rt.StepFrames(60);
    EXPECT_NEAR(engine::Time::time(), 0.5f, 1e-5f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::deltaTime(), 1 / 120.0f, 1e-7f);
    EXPECT_EQ(engine::Time::frameCount(), 60u);
    // A negative scale is clamped to zero, so game time can stop but not run backwards.
    engine::Time::timeScale(-3.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST(RandomTest, RangeIntIncludesBothEndsAndSeedsRepeat) {
    engine::Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = engine::Random::RangeInt(1, 8);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 8u);
    engine::Random::InitState(7);
    const int a = engine::Random::RangeInt(0, 1000000);
    const float f = engine::Random::RangeFloat(-2, 2);
    // The draws after reseeding must come in the same order, integer then float, because each draw
    // depends on the generator state left by the one before.
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::RangeInt(0, 1000000), a);
    EXPECT_EQ(engine::Random::RangeFloat(-2, 2), f);
    EXPECT_LE(engine::Random::InsideUnitCircle().sqrMagnitude(), 1.0f);
}

}  // namespace
