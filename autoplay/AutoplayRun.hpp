#pragma once
// A whole autoplay run: the levels of the range, `runs` times over, each a fresh battle at its level and mode with
// its own seed (the run's seed plus the battle's number from 0), played by the bot through injected pointer events
// only. A lost level may be played again, as a player replays it, before the run goes on to the next. Between
// battles the bot goes on through the result windows as a person would; the run sets the next battle's level,
// mode, gear and seed while that battle's scene is built, before it starts.
//
// One line per battle on the output as each one ends (BattleLine); the same lines as JSON for the report. A
// battle that goes past the game-time limit is stopped and counted as a loss, with a line in the log.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/BattleBot.hpp"
#include "autoplay/BattleLine.hpp"
#include "autoplay/BotSkill.hpp"
#include "autoplay/LevelRange.hpp"
#include "autoplay/PointerHand.hpp"
#include "autoplay/WindowTaps.hpp"
#include "engine/core/Ref.hpp"
#include "foundation/TheEnumManager.hpp"

namespace engine {
class Runtime;
}
namespace game {
class MainCode_Gameplay;
}

namespace autoplay {

struct AutoplaySettings {
    LevelRange levels;
    game::TheEnumManager::GAME_MODE mode = game::TheEnumManager::GAME_MODE::campain;
    std::uint64_t seed = 0;
    /// Coins and bought items carry from battle to battle; otherwise every battle starts as a new player.
    bool earnedGear = false;
    int runs = 1;
    /// How many more times a lost level is played before the run goes on without it.
    int retries = 0;
    /// Game seconds after which a battle is stopped and counted as a loss.
    double timeLimitSeconds = 180.0;
    /// Every this many battles, the resident memory on the error output (0: never).
    int memoryEvery = 0;
    /// How quick and exact the bot's hand is.
    BotSkill skill = BotSkill::Careful();
};

class AutoplayRun {
  public:
    /// Plays one frame of `seconds`; false when the run must stop (the window was closed).
    using StepFrame = std::function<bool(float seconds)>;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    /// Frames the run waits for the next battle or a result window before it gives up (ten minutes).
    static constexpr long kStuckFrames = 36000;

    AutoplayRun(engine::Runtime& runtime, AutoplaySettings settings, std::FILE* output);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    /// Levels the run plays through; with retries it may play more battles than that.
    int levelCount() const { return settings_.levels.count() * settings_.runs; }
    /// Level at place `step` (from 0) of the run's way through the levels.
    int LevelOf(int step) const;
    /// Seed of battle `battle` (from 0), retries counted.
    std::uint64_t SeedOf(int battle) const;

    /// Sets up the first battle on the scene just built (before its first frame): record, level, mode, seed.
    void PrepareFirstBattle();
    /// Plays every battle; 0 when all were played, 1 when the run got stuck or was stopped.
    int Run(const StepFrame& step);

    const std::vector<BattleLine>& lines() const { return lines_; }
    /// The lines as JSON, one object a line, written atomically; false with the reason in `error`.
    bool WriteReport(const std::filesystem::path& file, std::string& error) const;

    void HandleActivedSupport(game::TheEnumManager::SUPPORT support);

  private:
    void Prepare();
    void AfterFrame();
    void Book();
    void ReportMemory() const;

    engine::Runtime& runtime_;
    AutoplaySettings settings_;
    std::FILE* output_;
    PointerHand hand_;
    BattleBot bot_{hand_, settings_.skill};
    WindowTaps windows_{hand_};
    std::vector<BattleLine> lines_;

    // The battle being played: its number (retries counted), its place in the way through the levels, the attempt
    // at that level (0: the first), controller, start, and how it ended.
    int battle_ = 0;
    int step_ = 0;
    int attempt_ = 0;
    engine::Ref<game::MainCode_Gameplay> controller_;
    double startTime_ = 0.0;
    double endTime_ = 0.0;
    int coinsAtStart_ = 0;
    bool ended_ = false;
    bool won_ = false;
    bool stopped_ = false;
    bool booked_ = false;
    bool finished_ = false;
    long waitingFrames_ = 0;
    std::array<int, BattleLine::kSupportKinds.size()> supports_{};
};

}  // namespace autoplay
