// What the sprite art costs a scene switch: the global library is emptied and the next sprite looked up loads
// content/sprites again (as a switch that resets the library does), and the UI icon file is read again.
//   sprite_library_bench --benchmark_repetitions=10     the median is the figure to compare

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/SpriteLibrary.hpp"
#include "engine/system/Application.hpp"

namespace {

void BM_ReloadEverySpriteFile(benchmark::State& state) {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Global();
    const auto icons = engine::Application::contentPath() / "ui" / "icons.json";
    for (auto _ : state) {
        library.Clear();
        benchmark::DoNotOptimize(library.Find("hat_1"));
        benchmark::DoNotOptimize(engine::SpriteLibrary::LoadFile(icons));
    }
    if (library.size() == 0) state.SkipWithError("no sprites loaded: is the content folder there?");
    state.counters["sprites"] = static_cast<double>(library.size());
}
BENCHMARK(BM_ReloadEverySpriteFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
