// A headless frame whose behaviours look up their neighbours every Update, as game code does (renderers,
// colliders, text): the cost of GetComponent by exact type, by base class and for a type that is not there.

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.hpp"

namespace {

constexpr int kObjects = 1000;

struct Shape : engine::Behaviour {};
struct Box : Shape {};
struct Tint : engine::Behaviour {};
struct Label : engine::Behaviour {};
struct Missing : engine::Behaviour {};

struct Looker : engine::Behaviour {
    void Update() override {
        benchmark::DoNotOptimize(GetComponent<Label>());
        benchmark::DoNotOptimize(GetComponent<Shape>());
        benchmark::DoNotOptimize(GetComponent<Tint>());
        benchmark::DoNotOptimize(GetComponent<Missing>());
    }
};

void BM_FrameWith1000ObjectsLookingUpFourComponents(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < kObjects; ++i) {
        auto& go = engine::GameObject::Create("looker");
        go.AddComponent<Looker>();
        go.AddComponent<Tint>();
        go.AddComponent<Box>();
        go.AddComponent<Label>();
    }
    rt.Step(1 / 60.f);
    for (auto _ : state) rt.Step(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * kObjects * 4);
}
BENCHMARK(BM_FrameWith1000ObjectsLookingUpFourComponents);

}  // namespace
