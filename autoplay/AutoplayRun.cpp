#include "autoplay/AutoplayRun.hpp"

#include <fmt/format.h>

#include <fstream>

#include "autoplay/GearShop.hpp"
#include "battle/character/Character.hpp"
#include "battle/scene/BattleTally.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TheLevel.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/FileUtil.hpp"
#include "foundation/EnumNames.hpp"
#include "foundation/TheEventManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace autoplay {

namespace {

using STATUS = game::GameManager::GAME_STATUS;

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

AutoplayRun::AutoplayRun(engine::Runtime& runtime, AutoplaySettings settings, std::FILE* output)
    : runtime_(runtime), settings_(settings), output_(output) {
    game::TheEventManager::OnActivedSupport.Subscribe({this, &AutoplayRun::HandleActivedSupport});
}

AutoplayRun::~AutoplayRun() {
    game::TheEventManager::OnActivedSupport.Unsubscribe({this, &AutoplayRun::HandleActivedSupport});
}

int AutoplayRun::LevelOf(int index) const { return settings_.levels.first + index % settings_.levels.count(); }

std::uint64_t AutoplayRun::SeedOf(int index) const { return settings_.seed + static_cast<std::uint64_t>(index); }

void AutoplayRun::HandleActivedSupport(game::TheEnumManager::SUPPORT support) {
    if (ended_ || !controller_.get()) return;
    const std::string_view name = game::ToName(support);
    for (std::size_t i = 0; i < BattleLine::kSupportKinds.size(); ++i) {
        if (name == BattleLine::kSupportKinds[i]) ++supports_[i];
    }
}

void AutoplayRun::PrepareFirstBattle() {
    Prepare(0);
    controller_ = game::MainCode_Gameplay::Instance;
}

void AutoplayRun::Prepare(int index) {
    if (game::TheDataManager* data = game::TheDataManager::Instance) {
        game::ThePlayerData& record = data->THE_DATA_PLAYER;
        if (!settings_.earnedGear) {
            // A new player's record, as a first start makes it (the battle gives it the starting supports). Only
            // replaced when it differs, so a new player's first battle is the one a plain start would play.
            if (game::ThePlayerData fresh; !(record == fresh)) record = std::move(fresh);
        }
        record.eGAME_MODE = settings_.mode;
        record.CURRENT_LEVEL(LevelOf(index));
        if (settings_.earnedGear) GearShop::Shop();
        coinsAtStart_ = record.iCoin;
    }
    engine::Random::InitState(SeedOf(index));
    prepared_ = index;
    startTime_ = runtime_.time();
    supports_ = {};
    ended_ = won_ = stopped_ = booked_ = false;
    waitingFrames_ = 0;
    bot_.Reset();
}

int AutoplayRun::Run(const StepFrame& step) {
    while (!finished_) {
        hand_.InjectDue();
        if (!step(kFrameSeconds)) return 1;
        AfterFrame();
        if (++waitingFrames_ > kStuckFrames) {
            engine::Log(fmt::format("AUTOPLAY: stuck after battle {} of {}, level {}; the run stops", index_ + 1,
                                    battleCount(), LevelOf(index_)));
            return 1;
        }
    }
    return 0;
}

void AutoplayRun::AfterFrame() {
    windows_.Watch();
    game::MainCode_Gameplay* controller = game::MainCode_Gameplay::Instance;
    if (controller && controller != controller_.get() && booked_) {
        // The next battle's scene has just been built; it starts in the coming frame.
        Prepare(index_);
        controller_ = controller;
        hand_.Clear();
    }
    if (!booked_ && !ended_ && controller && controller == controller_.get()) {
        if (controller->GAME_MANAGER.IsCurrent(STATUS::victory) ||
            controller->GAME_MANAGER.IsCurrent(STATUS::gameover)) {
            ended_ = true;
            won_ = controller->GAME_MANAGER.IsCurrent(STATUS::victory);
            endTime_ = runtime_.time();
        } else if (runtime_.time() - startTime_ > settings_.timeLimitSeconds) {
            ended_ = stopped_ = true;
            endTime_ = runtime_.time();
            engine::Log(fmt::format("AUTOPLAY: level {} stopped after {:.0f} s of game time, counted as a loss",
                                    LevelOf(index_), settings_.timeLimitSeconds));
        } else {
            waitingFrames_ = 0;
            if (!windows_.CloseBattleWindows()) bot_.Frame(runtime_.deltaTime());
        }
    }
    if (ended_ && !booked_) {
        const bool ready =
            stopped_ || (won_ ? WindowTaps::VictoryReady()
                              : windows_.ShownFrames(game::PopupKind::gameover) >= WindowTaps::kSettleFrames);
        if (ready) Book();
        return;
    }
    if (booked_ && !finished_) windows_.GoOn(settings_.mode, stopped_);
}

void AutoplayRun::Book() {
    BattleLine line;
    line.level = LevelOf(index_);
    line.mode = std::string(game::ToName(settings_.mode));
    line.seed = SeedOf(index_);
    line.win = won_ && !stopped_;
    line.timeSeconds = endTime_ - startTime_;
    if (const game::TheLevel* level = game::TheLevel::Instance) line.score = level->iPlayerScore;
    if (const game::TheDataManager* data = game::TheDataManager::Instance) {
        line.coins = data->THE_DATA_PLAYER.iCoin - coinsAtStart_;
    }
    if (const game::Character* player = game::Character::Instance) {
        line.hp = player->iCurrent_Hp;
        line.hpFull = player->iOriginal_hp;
    }
    if (const game::BattleTally* tally = game::BattleTally::Instance) {
        line.throws = tally->throws;
        line.hits = {tally->body, tally->headshot, tally->hat, tally->shield, tally->weapon, tally->fireball};
    }
    line.supports = supports_;
    std::fprintf(output_, "%s\n", line.Text().c_str());
    std::fflush(output_);
    lines_.push_back(line);
    booked_ = true;
    waitingFrames_ = 0;
    if (settings_.memoryEvery > 0 && static_cast<int>(lines_.size()) % settings_.memoryEvery == 0) ReportMemory();
    if (index_ + 1 >= battleCount()) {
        finished_ = true;
    } else {
        ++index_;
    }
}

void AutoplayRun::ReportMemory() const {
    std::fprintf(stderr, "autoplay: battle %zu rss %ld kB\n", lines_.size(), ResidentKilobytes());
}

bool AutoplayRun::WriteReport(const std::filesystem::path& file, std::string& error) const {
    std::string text;
    for (const BattleLine& line : lines_) text += line.Json() + "\n";
    return engine::WriteFileAtomically(file, text, error);
}

}  // namespace autoplay
