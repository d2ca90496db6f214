// A battle in full swing, headless: the real "Gameplay" scene with 8 soldiers out (walking in, striking, hit by
// the weapons falling on them), 15 of the player's weapons in flight, 3 ragdolls falling and blood and damage
// numbers playing. Each iteration steps one whole frame (input, physics, behaviours, routines, the display, the
// null renderer); the benchmark's time is the frame's. The raw figure is what b2World::Step itself took inside
// that frame (Box2D's own step timer), so both sides have the same bodies, the same contacts and the same moves:
// a second step taken after the frame would pair none of the limbs the frame moved by transform and would run
// the battle at twice its speed. Putting bodies where their transforms are (SetTransform) is counted as the
// frame's, not Box2D's. Keeping the counts up (new weapons, new ragdolls) is not timed.
//
// A second benchmark runs the game program itself on a 30 s headless battle with a script of throws and reports
// the whole process's peak resident memory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/GameContent.hpp"
#include "battle/character/Character.hpp"
#include "battle/scene/GameplayScene.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TheLevel.hpp"
#include "battle/weapon/Arrow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "persistence/TheDataManager.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using KIND = game::TheEnumManager::KIND_OF_CHARACTER;
using POOL = game::TheEnumManager::POOL;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemiesOut = 8;
constexpr int kInFlight = 15;
constexpr int kRagdolls = 3;

fs::path FreshFolder() {
    std::string folder = (fs::temp_directory_path() / "spearstand-battle-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    return folder;
}

class Battle {
  public:
    explicit Battle(const fs::path& folder) {
        engine::Application::isHeadless(true);
        engine::Application::dataPath(folder);
        engine::Preferences::Open(folder / "prefs.json");
        // Stored raise-shield charges: the offer of new ones would stop the battle.
        engine::Preferences::SetInt("shieldAllNumber", 9);
        engine::Screen::SetSize(1280, 720);
        game::GameContent::Register();
        runtime_.emplace();
        engine::SceneManager::Register("Gameplay", [] { game::BuildGameplayScene(game::ManagersPrefab()); });
        runtime_->LoadSceneImmediately("Gameplay");
        game::TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL(13);
        runtime_->StepFrames(2);
        if (!game::TheLevel::Instance || !game::Character::Instance) return;  // no content: see loaded()
        // The bench brings its own enemies; the level's would come and go on their own timetable.
        engine::Destroy(&game::TheLevel::Instance->gameObject());
        game::Character::Instance->ORIGINAL_HP(1000000000);
        KeepUp();
        runtime_->StepFrames(60);
        loaded_ = true;
    }
    ~Battle() {
        runtime_.reset();
        engine::Preferences::Close();
    }

    /// New soldiers for those killed (a falling weapon on a head kills), new ragdolls for those removed, a little
    /// blood and a damage number.
    void KeepUp() {
        ++frame_;
        std::erase_if(enemies_, [](const engine::Ref<game::CharacterBase>& enemy) { return !enemy || enemy->isDie(); });
        while (static_cast<int>(enemies_.size()) < kEnemiesOut) {
            game::CharacterBase& enemy = Enemy(static_cast<float>(enemies_.size()));
            enemy.ORIGINAL_HP(1000000000);
            enemies_.emplace_back(&enemy);
        }
        std::erase_if(ragdolls_, [](const engine::Ref<engine::GameObject>& ragdoll) { return !ragdoll; });
        while (static_cast<int>(ragdolls_.size()) < kRagdolls) {
            game::CharacterBase& falling = Enemy(static_cast<float>(ragdolls_.size()) * 2.0f - 2.0f);
            falling.CURRENT_POS({falling.CURRENT_POS().x, 3.0f});
            falling.CURRENT_HP(0);
            falling.Die();
            ragdolls_.emplace_back(&falling.gameObject());
        }
        if (frame_ % 20 == 0) game::MainCode_Gameplay::Instance->SetTextDamage(12, {3.0f, -2.0f});
        if (frame_ % 20 == 10) Blood();
    }

    void LaunchMissing() {
        std::erase_if(
            flying_, [](const engine::Ref<game::Arrow>& arrow) { return !arrow || !arrow->gameObject().activeSelf(); });
        while (static_cast<int>(flying_.size()) < kInFlight) {
            auto* pool = game::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::main_character_weapon);
            engine::GameObject* object = pool->GetObject();
            auto* arrow = object->GetComponent<game::Arrow>();
            arrow->Init(*game::Character::Instance);
            const float slot = static_cast<float>(flying_.size());
            arrow->CURRENT_POS({-2.0f + 0.4f * slot, -2.0f});
            object->SetActive(true);
            arrow->AddForce({0.3f, 17.0f + 0.2f * slot});
            flying_.emplace_back(arrow);
        }
    }

    /// The battle stands: the level and the player were made from the content.
    bool loaded() const { return loaded_; }
    engine::Runtime& runtime() { return *runtime_; }
    int enemies() const { return static_cast<int>(enemies_.size()); }
    b2World& world() { return physics().box2d(); }
    engine::PhysicsWorld& physics() { return runtime_->Module<engine::PhysicsWorld>(); }

  private:
    game::CharacterBase& Enemy(float offset) {
        const game::CharacterData* record = game::TheWeaponManager::Instance->GetCharacterData(KIND::enemy_soldier);
        engine::GameObject* object = engine::Instantiate(record->GetPrefab());
        auto* enemy = object->GetComponent<game::CharacterBase>();
        enemy->Init();
        enemy->CURRENT_POS({2.0f + offset, enemy->CURRENT_POS().y});
        return *enemy;
    }
    void Blood() {
        auto* pool = game::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::effect_blood);
        engine::GameObject* blood = pool ? pool->GetObject() : nullptr;
        if (!blood) return;
        blood->transform().position({4.0f, -2.5f, 0.0f});
        blood->SetActive(true);
    }

    engine::LogCapture quiet_;
    std::optional<engine::Runtime> runtime_;
    std::vector<engine::Ref<game::CharacterBase>> enemies_;
    std::vector<engine::Ref<game::Arrow>> flying_;
    std::vector<engine::Ref<engine::GameObject>> ragdolls_;
    long frame_ = 0;
    bool loaded_ = false;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_BattleFrameAgainstRawBox2dStep(benchmark::State& state) {
    const fs::path folder = FreshFolder();
    {
        Battle battle(folder);
        if (!battle.loaded()) {
            state.SkipWithError("no battle: the level or the player did not load (SPEARSTAND_CONTENT_DIR?)");
            return;
        }
        double frames = 0.0;
        double raw = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            battle.KeepUp();
            state.ResumeTiming();
            const std::uint64_t stepsBefore = battle.physics().stepCount();
            // Launching is part of a battle frame: the player's throws happen inside it.
            const auto start = std::chrono::steady_clock::now();
            battle.LaunchMissing();
            battle.runtime().Step(kFrame);
            frames += Seconds(std::chrono::steady_clock::now() - start);
            // Box2D keeps the time of its last step only; a frame takes one fixed step, and now and then two.
            const auto steps = static_cast<double>(battle.physics().stepCount() - stepsBefore);
            raw += steps * 1e-3 * static_cast<double>(battle.world().GetProfile().step);
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["frame_us"] = 1e6 * frames / n;
        state.counters["raw_step_us"] = 1e6 * raw / n;
        state.counters["ratio"] = raw > 0.0 ? frames / raw : 0.0;
        state.counters["bodies"] = static_cast<double>(battle.world().GetBodyCount());
        state.counters["enemies"] = static_cast<double>(battle.enemies());
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_BattleFrameAgainstRawBox2dStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Throws every 0.45 s at the soldiers walking in, for the whole run.
std::string VolleyScript(double seconds) {
    std::string text;
    for (double t = 2.0; t < seconds; t += 0.45) {
        text += std::to_string(t) + " down -2 -2.7\n" + std::to_string(t + 0.05) + " move -0.5 -2.7\n" +
                std::to_string(t + 0.1) + " move 0.5 -2.65\n" + std::to_string(t + 0.15) + " up 0.5 -2.65\n";
    }
    return text;
}

void BM_HeadlessBattlePeakRss(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        const fs::path folder = FreshFolder();
        std::ofstream(folder / "prefs.json") << R"({"shieldAllNumber": 9})";
        std::ofstream(folder / "script.txt") << VolleyScript(30.0);
        std::vector<std::string> args = {
            SPEARSTAND_BINARY, "--headless",   "--scene", "Gameplay", "--level", "13",
            "--frames",        "1800",         "--seed",  "1",        "--input", (folder / "script.txt").string(),
            "--data-dir",      folder.string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        bool ok = false;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            rusage usage{};
            if (wait4(child, &status, 0, &usage) == child) {
                ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                peak = std::max(peak, usage.ru_maxrss);
            }
        }
        posix_spawn_file_actions_destroy(&actions);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        if (!ok) {
            state.SkipWithError("the battle did not run to its end");
            return;
        }
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_HeadlessBattlePeakRss)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    // Run from the build tree, the program's share folder is not beside it: read the sources' content.
    ::setenv("SPEARSTAND_CONTENT_DIR", SPEARSTAND_CONTENT_DEFAULT, /*overwrite=*/0);
    // SPEARSTAND_BENCH_FRAMES=N adds the battle frame benchmark at exactly N frames, so that instruction counts
    // (valgrind --tool=callgrind) of two builds cover the same frames of the same battle.
    if (const char* frames = std::getenv("SPEARSTAND_BENCH_FRAMES")) {
        const long count = std::strtol(frames, nullptr, 10);
        if (count > 0) {
            benchmark::RegisterBenchmark("BM_BattleFrameAgainstRawBox2dStep/fixed_frames",
                                         BM_BattleFrameAgainstRawBox2dStep)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(count);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
