/*
 * Pins the order in which one frame runs its stages, and how many fixed steps a frame gets. A
 * runtime module and a behaviour append words to a shared journal as their hooks run, and the
 * tests compare or count the words. The hooks reach the journal through one file-wide pointer, so
 * a test must set it before stepping a runtime.
 */
#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "engine/core/Scene.hpp"

using engine::GameObject;
using engine::Runtime;
using enginetest::Journal;

namespace {

Journal* g_journal = nullptr;

struct Stages : engine::RuntimeModule {
    explicit Stages(Runtime&) {}
    void PreUpdate() override { g_journal->push_back("input"); }
    void FixedStep(float) override { g_journal->push_back("physics"); }
    void Render() override {
        // Looks the object up at render time, so the entry shows whether a destroyed object is
        // already gone by then.
        g_journal->push_back(std::string("render") + (GameObject::Find("doomed") ? " doomed alive" : ""));
    }
};

struct Probe : engine::Behaviour {
    void Start() override {
        StartCoroutine(IeTick());
        // With a delay and interval of zero the call still runs once per frame, as the single
        // entry in the expected journal shows.
        InvokeRepeating("tick", 0.0f, 0.0f, [] { g_journal->push_back("invoke"); });
    }
    void Update() override { g_journal->push_back("update"); }
    void LateUpdate() override { g_journal->push_back("late"); }
    void OnDestroy() override { g_journal->push_back("destroy"); }
    engine::Routine IeTick() {
        for (;;) {
            co_await engine::NextFrame{};
            g_journal->push_back("routine");
        }
    }
};

TEST(FrameOrder, EachStageRunsInItsPlaceEveryFrame) {
    Journal j;
    g_journal = &j;
    Runtime rt;
    rt.Module<Stages>();
    rt.RegisterScene("Next", [] { g_journal->push_back("scene built"); });
    auto& doomed = GameObject::Create("doomed");
    doomed.AddComponent<Probe>();
    rt.Step(1 / 60.f);  // Start schedules the routine and the invoke
    j.clear();
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"input", "physics", "update", "routine", "invoke", "late", "render doomed alive"}));
    j.clear();
    engine::Destroy(&doomed);
    rt.LoadScene("Next");
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"input", "physics", "destroy", "scene built", "render"}))
        << "a pending object is skipped by update, routines, invokes and late update, then removed before the scene"
           " load and the render";
    // rt is torn down after this line, so no hook that writes to the journal may be left; the
    // Probe went in the step above.
    g_journal = nullptr;
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int steps;
    };
    // Steps follow frames times scale: 60 frames at 0.5 give 30, 30 frames at 2 give 60.
    for (const Case c : {Case{1.0f, 60, 60}, Case{0.5f, 60, 30}, Case{0.0f, 60, 0}, Case{2.0f, 30, 60}}) {
        Journal j;
        g_journal = &j;
        Runtime rt;
        rt.Module<Stages>();
        rt.timeScale(c.timeScale);
        rt.StepFrames(c.frames);
        EXPECT_EQ(std::count(j.begin(), j.end(), "physics"), c.steps) << "scale " << c.timeScale;
    }
    g_journal = nullptr;
}

TEST(FrameOrder, ALongFrameIsCappedInsteadOfSpiralling) {
    Journal j;
    g_journal = &j;
    Runtime rt;
    rt.Module<Stages>();
    // At one fixed step per 1/60 s, five seconds would ask for 300; the cap leaves 8.
    rt.Step(5.0f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "physics"), 8);
    g_journal = nullptr;
}

}  // namespace
