#pragma once
// A whole autoplay run: the battles of the level range, `runs` times over, each a fresh battle at its level and
// mode with its own seed (the run's seed plus the battle's number from 0), played by the bot through injected
// pointer events only. Between battles the bot goes on through the result windows as a person would; the run
// sets the next battle's level, mode, gear and seed while that battle's scene is built, before it starts.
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

    int battleCount() const { return settings_.levels.count() * settings_.runs; }
    /// Level and seed of battle `index` (from 0).
    int LevelOf(int index) const;
    std::uint64_t SeedOf(int index) const;

    /// Sets up the first battle on the scene just built (before its first frame): record, level, mode, seed.
    void PrepareFirstBattle();
    /// Plays every battle; 0 when all were played, 1 when the run got stuck or was stopped.
    int Run(const StepFrame& step);

    const std::vector<BattleLine>& lines() const { return lines_; }
    /// The lines as JSON, one object a line, written atomically; false with the reason in `error`.
    bool WriteReport(const std::filesystem::path& file, std::string& error) const;

    void HandleActivedSupport(game::TheEnumManager::SUPPORT support);

  private:
    void Prepare(int index);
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

    // The battle being played: its number, controller, start, and how it ended.
    int index_ = 0;
    int prepared_ = -1;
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
