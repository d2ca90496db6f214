/*
 * Drives coroutine routines on engine behaviours through a Runtime stepped by hand, and checks
 * when they resume, when they end and what they leave behind. Test behaviours write to a log or
 * counter as their routines advance, and the tests compare that with the number of frames stepped.
 * StartCoroutine runs a routine up to its first wait; later progress comes from Step or
 * StepFrames. The second half covers routines that throw and waits that depend on a condition.
 * Expected frame counts assume steps of 1/60 second.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Runtime;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;

namespace {

struct Runner : engine::Behaviour {
    // Shared by the routines of one Runner, so the order of its lines shows how they interleave.
    std::vector<std::string> log;

    Routine IeWait(float seconds) {
        log.push_back("begin");
        co_await WaitForSeconds{seconds};
        log.push_back("after game wait");
    }
    Routine IeRealtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("after real wait");
    }
    Routine IeFrames(int n) {
        // Each pass suspends before it logs, so starting the routine writes nothing and n passes
        // take n frames.
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            log.push_back("frame " + std::to_string(engine::Time::frameCount()));
        }
    }
    Routine IeInner() {
        log.push_back("inner begin");
        co_await WaitForSeconds{0.1f};
        log.push_back("inner end");
    }
    Routine IeOuter() {
        log.push_back("outer begin");
        // Awaiting the inner routine directly, without StartCoroutine, makes it part of this one:
        // the outer body stays suspended until the inner one has finished.
        co_await IeInner();
        log.push_back("outer after inner");
        co_await IeInner();
        log.push_back("outer end");
    }
    Routine IeForever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
    Routine IeStopsItself() {
        log.push_back("before stop");
        // Called while this very routine is running, so its frame has to survive until the next
        // co_await suspends it. After that it must not be resumed.
        StopAllCoroutines();
        co_await NextFrame{};
        log.push_back("never");
    }
};

class Routines : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the runtime exists before Create makes an object
    // in it, and the object before its component.
    Runtime rt;
    GameObject& go = GameObject::Create("runner");
    Runner& r = go.AddComponent<Runner>();
};

TEST_F(Routines, RunToTheFirstWaitAtOnceThenResumeAfterTheWait) {
    r.StartCoroutine(r.IeWait(0.5f));
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin"}));
    // Half a second is 30 steps of 1/60: after 29 the routine still waits, and the single step
    // that follows ends the wait.
    rt.StepFrames(29);
    EXPECT_EQ(r.log.size(), 1u);
    rt.Step(1 / 60.f);
    EXPECT_EQ(r.log.back(), "after game wait");
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST_F(Routines, GameWaitsStandStillAtTimeScaleZeroButRealtimeWaitsDoNot) {
    rt.timeScale(0.0f);
    r.StartCoroutine(r.IeWait(0.1f));
    r.StartCoroutine(r.IeRealtime(0.5f));
    // These 120 steps are two seconds of unscaled time, four times the realtime wait, while game
    // time has not moved.
    rt.StepFrames(120);
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin", "after real wait"}));
    rt.timeScale(1.0f);
    // The 0.1 second wait needs about 6 steps; the seventh leaves room for float rounding.
    rt.StepFrames(7);
    EXPECT_EQ(r.log.back(), "after game wait");
}

TEST_F(Routines, NextFrameResumesOncePerFrameNeverInTheFrameItWasStarted) {
    // Brings the frame count to 1 before the start, so the first resumption has to report frame 2.
    rt.Step(1 / 60.f);
    r.StartCoroutine(r.IeFrames(3));
    EXPECT_TRUE(r.log.empty());
    rt.StepFrames(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"frame 2", "frame 3", "frame 4"}));
}

TEST_F(Routines, NestedRoutineRunsInlineAndTheOuterContinuesAfterIt) {
    r.StartCoroutine(r.IeOuter());
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer begin", "inner begin"}));
    // Seven steps outlast the first inner wait of 0.1 second, but the second one begins only when
    // the first ends and is still running here.
    rt.StepFrames(7);
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer after inner",
                                               "inner begin"}));
    rt.StepFrames(7);
    EXPECT_EQ(r.log.back(), "outer end");
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST_F(Routines, AwaitingAHandleWaitsForAnIndependentRoutine) {
    engine::RoutineHandle waited = r.StartCoroutine(r.IeWait(0.2f));
    // The lambda captures nothing and takes what it needs as parameters, because those are stored
    // in the coroutine's frame, while captures would stay in the lambda object.
    auto waiter = [](Runner& self, engine::RoutineHandle h) -> Routine {
        co_await h;
        self.log.push_back("saw it end");
    };
    r.StartCoroutine(waiter(r, waited));
    // The awaited 0.2 seconds take 12 steps, so 11 leave it running and 3 more carry both routines
    // past the end.
    rt.StepFrames(11);
    EXPECT_TRUE(waited.running());
    rt.StepFrames(3);
    EXPECT_FALSE(waited.running());
    EXPECT_EQ(r.log.back(), "saw it end");
}

TEST_F(Routines, DeactivationAndDestructionEndRoutinesButDisablingDoesNot) {
    r.StartCoroutine(r.IeForever());
    rt.StepFrames(2);
    r.enabled(false);
    rt.StepFrames(2);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "tick"), 4) << "a disabled behaviour's routines go on";
    // No step runs between the two calls, so the routine has to end inside SetActive(false);
    // becoming active again does not bring it back.
    go.SetActive(false);
    go.SetActive(true);
    rt.StepFrames(5);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "tick"), 4) << "deactivation ended it for good";
    EXPECT_EQ(rt.routineCount(), 0u);

    r.log.clear();
    r.StartCoroutine(r.IeOuter());
    // The outer routine is already waiting on its inner one, and the pair counts as one routine.
    EXPECT_EQ(rt.routineCount(), 1u);
    engine::Destroy(&go);
    rt.Step(1 / 60.f);
    EXPECT_EQ(rt.routineCount(), 0u) << "the nested frames went with the object (ASan checks they were freed)";
}

TEST_F(Routines, StopCoroutineAndStopAllFromInsideARoutine) {
    auto h = r.StartCoroutine(r.IeForever());
    rt.StepFrames(2);
    r.StopCoroutine(h);
    // Checked before any further step: stopping takes effect inside the call.
    EXPECT_FALSE(h.running());
    rt.StepFrames(3);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "tick"), 2);
    r.log.clear();
    r.StartCoroutine(r.IeStopsItself());
    rt.StepFrames(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"before stop"}));
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    engine::LogCapture log;
    go.SetActive(false);
    auto h = r.StartCoroutine(r.IeForever());
    // A refused start still hands back a handle, one that reports not running.
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.Contains("StartCoroutine: 'runner' is inactive; the routine was not started"));
}

TEST_F(Routines, RoutineStartedFromARoutineJoinsTheNextPass) {
    auto starter = [](Runner& self) -> Routine {
        co_await NextFrame{};
        self.StartCoroutine(self.IeFrames(1));
        self.log.push_back("started child");
    };
    // The starter resumes in frame 1 and starts the child, which suspends at once and logs
    // nothing. The child must not be picked up in that same pass, so its first line names frame 2.
    r.StartCoroutine(starter(r));
    rt.Step(1 / 60.f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"started child"}));
    rt.Step(1 / 60.f);
    EXPECT_EQ(r.log.back(), "frame 2");
}

}  // namespace

namespace {

struct Thrower : engine::Behaviour {
    int ticks = 0;
    Routine IeThrowAfter(int frames) {
        // With zero frames the loop is skipped and the throw happens during StartCoroutine itself,
        // before any step.
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        throw std::runtime_error("bad step");
    }
    Routine IeNestedThrow(bool* outerResumed) {
        // The flag is set only if this await returns normally, so it tells whether the outer body
        // went on after the inner one failed.
        co_await IeThrowAfter(1);
        *outerResumed = true;
    }
    Routine IeTick() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

TEST(RoutineFailure, AnExceptionEndsOnlyThatRoutineAndIsLoggedWithTheObjectsName) {
    struct Case {
        int framesBeforeThrow;  // 0: throws while being started
        bool nested;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(::testing::Message() << "frames " << c.framesBeforeThrow << " nested " << c.nested);
        Runtime rt;
        engine::LogCapture log;
        auto& t = GameObject::Create("archer").AddComponent<Thrower>();
        // Started first as the bystander: its tick count shows whether a failure next to it
        // disturbs the pass.
        t.StartCoroutine(t.IeTick());
        bool outerResumed = false;
        const auto h =
            t.StartCoroutine(c.nested ? t.IeNestedThrow(&outerResumed) : t.IeThrowAfter(c.framesBeforeThrow));
        rt.StepFrames(4);
        EXPECT_FALSE(h.running());
        EXPECT_FALSE(outerResumed) << "the routine that awaited the failed one does not go on";
        // Exactly one line is expected for the nested case too, so the failure is reported once
        // and not at each level.
        EXPECT_EQ(log.Count("A routine on 'archer' ended with an exception: bad step"), 1);
        EXPECT_EQ(t.ticks, 4) << "the object's other routine keeps running";
        EXPECT_EQ(rt.routineCount(), 1u);
    }
}

TEST(RoutineFailure, AWaitConditionThatThrowsEndsItsRoutineWithALogLine) {
    Runtime rt;
    engine::LogCapture log;
    auto& t = GameObject::Create("mage").AddComponent<Thrower>();
    int checks = 0;
    // The coroutine body reads its captures from this lambda object, so the lambda has to be a
    // named local that outlives the steps below.
    auto waiting = [&]() -> Routine {
        co_await engine::WaitUntil{[&] {
            if (++checks == 3) throw std::runtime_error("no target");
            return false;
        }};
    };
    const auto h = t.StartCoroutine(waiting());
    rt.StepFrames(5);
    EXPECT_EQ(checks, 3) << "checked when awaited, in two routine steps, and never after it threw";
    EXPECT_FALSE(h.running());
    EXPECT_EQ(log.Count("A routine on 'mage' ended with an exception: no target"), 1);
    EXPECT_EQ(rt.routineCount(), 0u);
}

struct Waiter : engine::Behaviour {
    std::vector<std::string> log;
    // The flag comes as a pointer and is read again at each check, so the test can change its own
    // variable between steps.
    Routine IeUntil(const bool* flag) {
        co_await engine::WaitUntil{[flag] { return *flag; }};
        log.push_back("until " + std::to_string(engine::Time::frameCount()));
    }
    Routine IeWhile(const bool* flag) {
        co_await engine::WaitWhile{[flag] { return *flag; }};
        log.push_back("while " + std::to_string(engine::Time::frameCount()));
    }
};

TEST(RoutinePredicates, WaitUntilAndWaitWhileResumeInTheFirstRoutineStepThatSeesTheChange) {
    Runtime rt;
    auto& go = GameObject::Create("waiter");
    auto& w = go.AddComponent<Waiter>();
    bool flag = false;
    w.StartCoroutine(w.IeUntil(&flag));
    bool busy = true;
    w.StartCoroutine(w.IeWhile(&busy));
    rt.StepFrames(3);
    EXPECT_TRUE(w.log.empty());
    flag = true;
    rt.Step(1 / 60.f);
    // busy is still true in this frame, so the other routine must not have moved.
    EXPECT_EQ(w.log, (std::vector<std::string>{"until 4"}));
    busy = false;
    rt.Step(1 / 60.f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"until 4", "while 5"}));
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST(RoutinePredicates, AConditionAlreadyMetGoesOnAtOnceAndWaitsEndWithTheObject) {
    Runtime rt;
    auto& go = GameObject::Create("waiter");
    auto& w = go.AddComponent<Waiter>();
    bool met = true;
    w.StartCoroutine(w.IeUntil(&met));
    // Frame 0 means no step has run: a condition already true lets the routine finish inside
    // StartCoroutine.
    EXPECT_EQ(w.log, (std::vector<std::string>{"until 0"}));
    bool never = false;
    int checks = 0;
    // The comma operator counts the check and then yields never, which stays false, so this wait
    // can end only with its object.
    auto counting = [&]() -> Routine { co_await engine::WaitUntil{[&] { return ++checks, never; }}; };
    w.StartCoroutine(counting());
    rt.StepFrames(3);
    EXPECT_EQ(checks, 4) << "checked when awaited, then once a frame";
    engine::Destroy(&go);
    rt.StepFrames(3);
    // The count does not rise even in the step that removes the object, so a destroyed object's
    // conditions are no longer evaluated.
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(rt.routineCount(), 0u);
}

}  // namespace
