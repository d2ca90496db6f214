// The cost of one drawn battle frame at 1280×720 through SDL's offscreen driver: 500 vector sprites, 50 world
// texts, 5 spears with trails and 200 particles, stepped as a full runtime frame (update, trail recording,
// particle simulation, culling and sorting, drawing) and presented. Presenting waits until the driver has drawn
// the frame, so the time includes the rasteriser's work, not only the queueing of it.
//   render_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true     GL (llvmpipe) when present
//   SPEARSTAND_RENDERER=software render_bench ...                                         SDL's software renderer

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace {

constexpr int kSprites = 500;
constexpr int kTexts = 50;
constexpr int kTrails = 5;
// Shared equally among four emitters, so it should stay a multiple of 4 or the division drops the
// remainder.
constexpr int kParticles = 200;

// Sprites of the sizes a battle shows: bodies, heads with hats, shields, spears, arrows.
constexpr const char* kArt = R"({"sprites": {
  "bench_body": {"shapes": [
    {"type": "capsule", "from": [-0.15, 0.1], "to": [-0.2, 0.9], "radius": 0.11, "color": "#3B3B45"},
    {"type": "capsule", "from": [0.15, 0.1], "to": [0.2, 0.9], "radius": 0.11, "color": "#34343D"},
    {"type": "roundrect", "min": [-0.33, 0.85], "max": [0.33, 1.75], "radius": 0.12, "color": "#B03A2E"},
    {"type": "polygon", "color": "#8A8F98", "points": [[-0.3,1.2],[0.3,1.2],[0.25,1.7],[-0.25,1.7]]}]},
  "bench_head": {"shapes": [
    {"type": "circle", "center": [0, 0], "radius": 0.27, "color": "#E0B08A"},
    {"type": "ellipse", "center": [0, 0.17], "radii": [0.3, 0.14], "rotation": -8, "color": "#6B7079"},
    {"type": "circle", "center": [0.1, 0.03], "radius": 0.035, "color": "#222222"}]},
  "bench_shield": {"shapes": [
    {"type": "ellipse", "center": [0, 0], "radii": [0.28, 0.45], "color": "#7A5230"},
    {"type": "ellipse", "center": [0, 0], "radii": [0.2, 0.36], "color": "#9C6B3E"},
    {"type": "line", "points": [[0,-0.36],[0,0.36]], "width": 0.03, "color": "#5A3A20"}]},
  "bench_spear": {"shapes": [
    {"type": "capsule", "from": [-1.1, 0], "to": [0.85, 0], "radius": 0.035, "color": "#8B5A2B"},
    {"type": "polygon", "color": "#C9CED6", "points": [[0.8,-0.08],[1.1,0],[0.8,0.08]]}]}
}})";

// Owns the display and the runtime for the whole benchmark. The constructor opens the display,
// fills the world and runs the warm-up frames; after that each Frame call moves the spears, steps
// the runtime and presents the picture.
class Scene {
  public:
    Scene() {
        if (!engine::Display::Open(
                {.headless = false, .offscreen = true, .width = 1280, .height = 720, .title = "render bench"})) {
            std::fprintf(stderr, "render_bench: the offscreen display did not open\n");
            std::exit(1);
        }
        runtime_ = std::make_unique<engine::Runtime>();
        // The art has to be in the global library before the loops below look sprites up by name.
        for (const auto& sprite : engine::SpriteLibrary::Parse(kArt, "bench").sprites) {
            engine::SpriteLibrary::Global().Add(sprite);
        }
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.transform().position({0, 0, -10});
        cam.AddComponent<engine::Camera>();

        // A fixed seed gives the same layout on every run with the same standard library, so
        // timings can be compared.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-11.5f, 11.5f), y(-6.0f, 6.0f), angle(0.0f, 360.0f);
        const char* names[] = {"bench_body", "bench_head", "bench_shield", "bench_spear"};
        for (int i = 0; i < kSprites; ++i) {
            engine::GameObject& go = engine::GameObject::Create("sprite");
            // Values in braces are evaluated from left to right, so x is drawn before y and the
            // layout does not depend on the compiler's choice of order.
            go.transform().position({x(random), y(random), static_cast<float>(i % 7)});
            // One sprite in three is rotated. The different divisors for depth, angle, art and
            // sorting order mix these properties instead of tying each picture to one layer.
            go.transform().localEulerAngles({0, 0, i % 3 == 0 ? angle(random) : 0.0f});
            go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Find(names[i % 4])).sortingOrder(i % 5);
        }
        for (int i = 0; i < kTexts; ++i) {
            engine::GameObject& go = engine::GameObject::Create("text");
            go.transform().position({x(random), y(random), -1});
            // Odd indices give 25 different numbers, from -11 to -59. Even ones share just three
            // strings, since i % 6 is then 0, 2 or 4, so the texts include both unique and
            // repeated content.
            auto& text =
                go.AddComponent<engine::TextMesh>(i % 2 ? std::to_string(-10 - i) : "耐久 " + std::to_string(i % 6));
            text.characterSize(0.45f);
            text.sortingOrder(10);
        }
        for (int i = 0; i < kTrails; ++i) {
            engine::GameObject& go = engine::GameObject::Create("spear");
            go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Find("bench_spear")).sortingOrder(6);
            auto& trail = go.AddComponent<engine::TrailRenderer>();
            trail.time(0.4f);
            trail.startWidth(0.12f);
            // Kept so that Frame can move the spears; these pointers do not own the objects.
            spears_.push_back(&go);
        }
        for (int i = 0; i < 4; ++i) {
            engine::ParticleSettings s = i % 2 ? engine::ParticleSettings::Smoke() : engine::ParticleSettings::Blood();
            // Limit and burst are both 50, so the four emitters reach 200 particles together.
            s.maxParticles = kParticles / 4;
            s.burstCount = kParticles / 4;
            s.looping = true;
            s.lifetimeMin = s.lifetimeMax = 100.0f;  // keep the count steady at 200
            // Without gravity or speed the particles stay where they appear, and the area they
            // cover does not drift during the measurement.
            s.gravity = 0.0f;
            s.speedMin = s.speedMax = 0.0f;
            s.spawnRadius = 2.0f;
            s.endSizeScale = 1.0f;
            engine::GameObject& go = engine::GameObject::Create("effect");
            go.transform().position({-6.0f + 4.0f * i, 0.0f, 0});
            go.AddComponent<engine::ParticleEmitter>(s).sortingOrder(20);
        }
        // 30 frames are 0.5 s of game time, longer than the 0.4 s a trail lasts, so the trails
        // have their full length before timing starts.
        for (int i = 0; i < 30; ++i) Frame();  // trails filled, text cache warm
    }
    ~Scene() {
        // Members are destroyed only after this body ends, so without the explicit reset the
        // runtime would outlive the display it draws to.
        runtime_.reset();
        engine::Display::Close();
    }

    void Frame() {
        // Time runs from 0 to 89/60, about 1.48 s, and then starts again, so the spears repeat one
        // flight every 90 frames however many are run.
        const float t = static_cast<float>(frame_++ % 90) / 60.0f;
        for (int i = 0; i < static_cast<int>(spears_.size()); ++i) {
            // A thrown arc, with each spear shifted by its index in both directions. At t = 0.5
            // the first one is at x = -4 and y = -2 + 4 - 3.675 = -1.675, already on its way down.
            // The angle below turns from 30 to about -44 degrees over the flight.
            spears_[i]->transform().position({-10.0f + 12.0f * t + i, -2.0f + 8.0f * t - 14.7f * t * t + i, 0});
            spears_[i]->transform().localEulerAngles({0, 0, 30.0f - 50.0f * t});
        }
        runtime_->Step(1.0f / 60.0f);
        // Comes after the step, which has drawn the frame that is shown here.
        engine::Display::Present();
    }

    int drawn() const { return runtime_->Module<engine::Renderer>().lastDrawnCount(); }

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<engine::GameObject*> spears_;
    int frame_ = 0;
};

void BM_BattleFrame(benchmark::State& state) {
    // The library calls this function several times while it looks for a suitable iteration count.
    // A static scene is built and warmed up once, before the first timed loop, and the flight
    // carries on between calls.
    static Scene scene;
    for (auto _ : state) scene.Frame();
    // Read after the loop, so collecting the figures adds nothing to the measured time.
    const engine::RenderStats stats = engine::Renderer::backend().stats();
    state.counters["drawn"] = scene.drawn();
    state.counters["triangles"] = stats.triangles;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["spriteRasters"] = static_cast<double>(stats.spriteRasters);
    // Bytes divided by 1048576, so 4194304 bytes show as 4.
    state.counters["atlasMB"] = static_cast<double>(stats.spriteAtlasBytes) / (1 << 20);
}
// Wall-clock time is needed because drawing may run on other threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program with status 1 before the display is opened.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
