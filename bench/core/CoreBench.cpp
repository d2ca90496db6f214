// The engine's per-behaviour frame overhead against a bare loop of virtual calls, and the cost of invokes and
// routines.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PlainCalls.hpp"
#include "engine/core/Runtime.hpp"

namespace {

constexpr int kBehaviours = 1000;

struct Idle : engine::Behaviour {
    // The clobber makes the compiler assume memory has changed, so the body is not quite empty.
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameWith1000IdleBehaviours(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < kBehaviours; ++i) engine::GameObject::Create("idle").AddComponent<Idle>();
    // One untimed frame first, so that work done only on a behaviour's first frame stays out of
    // the measurement.
    rt.Step(1 / 60.f);
    for (auto _ : state) rt.Step(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameWith1000IdleBehaviours);

void BM_Bare1000VirtualCalls(benchmark::State& state) {
    auto owned = MakePlainObjects(kBehaviours);
    // Plain pointers keep the loop down to the virtual call itself; `owned` must outlive them.
    std::vector<PlainBase*> list;
    for (auto& p : owned) list.push_back(p.get());
    for (auto _ : state) {
        for (PlainBase* p : list) p->Update();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_Bare1000VirtualCalls);

struct Host : engine::Behaviour {};

// 10,000 invokes inserted, half cancelled, the rest fired: per operation.
void BM_InvokesInsertFireCancel(benchmark::State& state) {
    engine::Runtime rt;
    auto& host = engine::GameObject::Create("host").AddComponent<Host>();
    long fired = 0;
    for (auto _ : state) {
        // Delays run from 0 to 0.049 s. As 50 is even, odd i always gets an odd number of
        // milliseconds, so the "even" invokes that survive wait 0.048 s at most.
        for (int i = 0; i < 10000; ++i) host.Invoke(i % 2 ? "odd" : "even", 0.001f * (i % 50), [&] { ++fired; });
        host.CancelInvoke("odd");
        // At 1/60 s a frame, four frames make about 0.067 s, past the longest surviving delay, so
        // invokes don't pile up between iterations.
        rt.StepFrames(4);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_InvokesInsertFireCancel)->Unit(benchmark::kMillisecond);

// `times` is taken by value, so it lives in the coroutine's own frame across the suspensions.
engine::Routine IeWaitAndResume(int times) {
    for (int i = 0; i < times; ++i) co_await engine::NextFrame{};
}

// 1,000 routines started, each waiting and resuming 10 times: per resume.
void BM_RoutinesWaitingAndResuming(benchmark::State& state) {
    engine::Runtime rt;
    auto& host = engine::GameObject::Create("host").AddComponent<Host>();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) host.StartCoroutine(IeWaitAndResume(10));
        // Ten waits take ten frames; the eleventh is a spare, so the routines are finished before
        // the next thousand start.
        rt.StepFrames(11);
    }
    // Counts 10,000 resumes an iteration; the cost of starting the routines is spread over them.
    state.SetItemsProcessed(state.iterations() * 1000 * 10);
}
BENCHMARK(BM_RoutinesWaitingAndResuming)->Unit(benchmark::kMillisecond);

}  // namespace
