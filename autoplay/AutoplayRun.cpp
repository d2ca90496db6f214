/*
 * Drives a series of battles frame by frame and writes a result line for each. Run injects pointer
 * input, steps the game and lets AfterFrame decide what comes next. A battle moves from playing to
 * ended_, then to booked_ once its result is known; Book then chooses between a retry and the next
 * level. After that the result windows are tapped through until a new gameplay controller appears,
 * and Prepare resets the per-battle state for it. Prepare must run before the new battle's first
 * frame, and PrepareFirstBattle before Run.
 */
#include "autoplay/AutoplayRun.hpp"

#include <fmt/format.h>

#include <malloc.h>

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
#include "foundation/TheWeaponManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace autoplay {

namespace {

using STATUS = game::GameManager::GAME_STATUS;

// The catalogue's own seeding of a new player's support counts (saved).
void GiveStartingSupports() {
    if (const game::TheWeaponManager* catalogue = game::TheWeaponManager::Instance) {
        for (const game::TheWeaponManager::Support& support : catalogue->LIST_SUPPORT()) support.Init();
    }
}

void LogPurchases(const std::vector<std::string>& bought, int level) {
    if (bought.empty()) return;
    std::string list;
    for (const std::string& item : bought) list += (list.empty() ? "" : ", ") + item;
    engine::Log(fmt::format("AUTOPLAY: before level {} bought {}", level, list));
}

// Reads Linux's own process status. The six characters of "VmRSS:" are cut off, and stol skips the
// blanks and stops before the unit, so "VmRSS:   2048 kB" gives 2048. The result is -1 when the
// file or the line is not there.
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
    // The event keeps a pointer to this object, so the destructor must unsubscribe the same pair.
    game::TheEventManager::OnActivedSupport.Subscribe({this, &AutoplayRun::HandleActivedSupport});
}

AutoplayRun::~AutoplayRun() {
    game::TheEventManager::OnActivedSupport.Unsubscribe({this, &AutoplayRun::HandleActivedSupport});
}

// The remainder wraps the steps around the range for repeated runs: with first level 3 and a count
// of 5, step 7 is level 3 + 2 = 5. The count must not be zero.
int AutoplayRun::LevelOf(int step) const { return settings_.levels.first + step % settings_.levels.count(); }

std::uint64_t AutoplayRun::SeedOf(int battle) const { return settings_.seed + static_cast<std::uint64_t>(battle); }

void AutoplayRun::HandleActivedSupport(game::TheEnumManager::SUPPORT support) {
    // Supports count only while the battle is undecided, so nothing used after its end gets into
    // its line.
    if (ended_ || !controller_.get()) return;
    const std::string_view name = game::ToName(support);
    for (std::size_t i = 0; i < BattleLine::kSupportKinds.size(); ++i) {
        if (name == BattleLine::kSupportKinds[i]) ++supports_[i];
    }
}

void AutoplayRun::PrepareFirstBattle() {
    Prepare();
    // Marks the present controller as the current one, so AfterFrame does not take it for the next
    // battle.
    controller_ = game::MainCode_Gameplay::Instance;
}

void AutoplayRun::Prepare() {
    const int level = LevelOf(step_);
    if (game::TheDataManager* data = game::TheDataManager::Instance) {
        game::ThePlayerData& record = data->THE_DATA_PLAYER;
        if (!settings_.earnedGear) {
            // A new player's record, as a first start makes it. Only replaced when it differs, so that a new
            // player's first battle is the one a plain start plays (the catalogue then gives the starting
            // supports as the game starts); a replaced record gets them here.
            if (game::ThePlayerData fresh; !(record == fresh)) {
                record = std::move(fresh);
                GiveStartingSupports();
            }
        }
        record.eGAME_MODE = settings_.mode;
        record.CURRENT_LEVEL(level);
        if (settings_.earnedGear) LogPurchases(GearShop::Shop(), level);
        // Taken after shopping, so the line shows only what the battle itself changed: 500 coins
        // less 200 spent starts at 300, and ending with 350 books 50.
        coinsAtStart_ = record.iCoin;
    }
    // Seeding comes after the shopping, so random draws made before this point cannot change the
    // battle.
    engine::Random::InitState(SeedOf(battle_));
    // Measured on the fresh scene, before the battle's own objects come, so that the figures compare.
    if (settings_.memoryEvery > 0 && battle_ > 0 && battle_ % settings_.memoryEvery == 0) ReportMemory();
    startTime_ = runtime_.time();
    supports_ = {};
    ended_ = won_ = stopped_ = booked_ = false;
    waitingFrames_ = 0;
    bot_.Reset(SeedOf(battle_));
}

int AutoplayRun::Run(const StepFrame& step) {
    while (!finished_) {
        // Input goes in before the step so that the coming frame can react to it.
        hand_.InjectDue();
        if (!step(kFrameSeconds)) return 1;
        AfterFrame();
        // AfterFrame sets the counter back to 0 while battle time moves and when a battle is
        // booked. Only an unbroken wait can therefore pass the limit, which is 36000 frames / 60 =
        // 600 seconds of frames.
        if (++waitingFrames_ > kStuckFrames) {
            engine::Log(fmt::format(
                "AUTOPLAY: stuck at battle {}, level {} ({} of {}), in scene {} with {}; the run "
                "stops",
                battle_ + 1, LevelOf(step_), step_ + 1, levelCount(), runtime_.activeSceneName(), windows_.Describe()));
            return 1;
        }
    }
    return 0;
}

void AutoplayRun::AfterFrame() {
    windows_.Watch();
    game::MainCode_Gameplay* controller = game::MainCode_Gameplay::Instance;
    // A different controller counts as the next battle only once the last one is booked, since
    // Prepare clears the results that Book reads.
    if (controller && controller != controller_.get() && booked_) {
        // The next battle's scene has just been built; it starts in the coming frame.
        Prepare();
        controller_ = controller;
        hand_.Clear();
    }
    if (!booked_ && !ended_ && controller && controller == controller_.get()) {
        if (!controller->GAME_MANAGER.IsCurrent(STATUS::playing) &&
            !controller->GAME_MANAGER.IsCurrent(STATUS::loading)) {
            // Over, but not yet decided: a win turns into a loss when the warrior dies while weapons still fly.
            ended_ = true;
            // The time is fixed here, so waiting for the result window does not lengthen the
            // battle.
            endTime_ = runtime_.time();
        } else if (runtime_.time() - startTime_ > settings_.timeLimitSeconds) {
            // Setting both flags lets the block below book the loss in this same frame, without
            // waiting for a result window.
            ended_ = stopped_ = true;
            endTime_ = runtime_.time();
            engine::Log(fmt::format("AUTOPLAY: level {} stopped after {:.0f} s of game time, counted as a loss",
                                    LevelOf(step_), settings_.timeLimitSeconds));
        } else {
            // A battle whose time stands still (a window the bot does not know holds it) is stuck as well.
            if (runtime_.deltaTime() > 0.0f) waitingFrames_ = 0;
            // The bot plays only in frames where no battle window needed closing.
            if (!windows_.CloseBattleWindows()) bot_.Frame(runtime_.deltaTime());
        }
    }
    if (ended_ && !booked_) {
        // The window that opens tells how it ended.
        won_ = !stopped_ && WindowTaps::VictoryReady();
        // A loss is booked only after the game over window has been up for the settling time;
        // until then a later frame can still find a victory. The return that follows leaves the
        // first tap onward to the next frame.
        if (stopped_ || won_ || windows_.ShownFrames(game::PopupKind::gameover) >= WindowTaps::kSettleFrames) Book();
        return;
    }
    if (booked_ && !finished_) windows_.GoOn(settings_.mode, stopped_);
}

// Reads the battle's level and seed before the counters move on. Values whose source object is
// gone keep the defaults of BattleLine.
void AutoplayRun::Book() {
    BattleLine line;
    line.level = LevelOf(step_);
    line.mode = std::string(game::ToName(settings_.mode));
    line.seed = SeedOf(battle_);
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
    // Flushed per battle, so finished lines are already out if the run is cut short.
    std::fflush(output_);
    lines_.push_back(line);
    booked_ = true;
    waitingFrames_ = 0;

    // Moves on for a retry too, so a replayed level gets a new seed. With two retries, a level
    // lost each time is played with attempt_ 0, 1 and 2 before step_ advances.
    ++battle_;
    if (!line.win && attempt_ < settings_.retries) {
        ++attempt_;
    } else {
        ++step_;
        attempt_ = 0;
    }
    // step_ counts levels over all runs: five levels played twice finish when it reaches 10.
    if (step_ >= levelCount()) {
        finished_ = true;
        if (settings_.memoryEvery > 0) ReportMemory();
    }
}

void AutoplayRun::ReportMemory() const {
    // Goes to the error stream, apart from the battle lines. The heap figure is the bytes malloc
    // has handed out, divided by 1024.
    std::fprintf(stderr, "autoplay: after battle %zu rss %ld kB heap %zu kB objects %zu\n", lines_.size(),
                 ResidentKilobytes(), static_cast<std::size_t>(::mallinfo2().uordblks) / 1024,
                 runtime_.Objects().size());
}

bool AutoplayRun::WriteReport(const std::filesystem::path& file, std::string& error) const {
    std::string text;
    for (const BattleLine& line : lines_) text += line.Json() + "\n";
    return engine::WriteFileAtomically(file, text, error);
}

}  // namespace autoplay
