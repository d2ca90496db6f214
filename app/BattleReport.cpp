/*
 * Turns the running battle into one line of JSON by reading the singletons of the level, the
 * player, the controller and the tally at the moment of the call. Scene, mode and level are the
 * exception: Begin stores them beforehand, so it has to run before Describe or Write for them to
 * describe this run. The helpers for enemies, player and hits each accept a missing singleton and
 * still return their full set of keys. Write sends the text of Describe through the atomic file
 * writer.
 */
#include "app/BattleReport.hpp"

#include <nlohmann/json.hpp>

#include "battle/character/Character.hpp"
#include "battle/scene/BattleTally.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TheLevel.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/FileUtil.hpp"
#include "foundation/EnumNames.hpp"
#include "persistence/TheDataManager.hpp"

namespace spearstand {

namespace {

using nlohmann::ordered_json;

ordered_json Enemies() {
    int total = 0, out = 0, alive = 0, killed = 0;
    if (const game::TheLevel* level = game::TheLevel::Instance) {
        total = static_cast<int>(level->LIST_ENEMY.size());
        // Only the first `out` entries of LIST_ENEMY are counted, and the loop's second bound
        // keeps the index inside the list should the counter be larger. With five enemies listed
        // and three out, one of them an empty pointer and one dying, the result is total 5, out 3,
        // alive 1, killed 2.
        out = level->_countEnemy;
        // Out enemies are gone (removed after their fall) or dying, or still fighting.
        for (int i = 0; i < out && i < total; ++i) {
            const game::CharacterBase* enemy = level->LIST_ENEMY[static_cast<std::size_t>(i)].get();
            if (enemy && !enemy->isDie()) {
                ++alive;
            } else {
                ++killed;
            }
        }
    }
    return {{"total", total}, {"out", out}, {"alive", alive}, {"killed", killed}};
}

ordered_json Player() {
    const game::Character* player = game::Character::Instance;
    if (!player) return {{"hp", 0}, {"hpMax", 0}, {"alive", false}};
    return {{"hp", player->iCurrent_Hp}, {"hpMax", player->iOriginal_hp}, {"alive", !player->isDie()}};
}

ordered_json Hits(const game::BattleTally* tally) {
    // Takes a pointer to a member so that the check for a missing tally stands in one place;
    // without a tally every counter reads 0.
    const auto n = [&](int game::BattleTally::*field) { return tally ? tally->*field : 0; };
    return {{"body", n(&game::BattleTally::body)},     {"headshot", n(&game::BattleTally::headshot)},
            {"hat", n(&game::BattleTally::hat)},       {"shield", n(&game::BattleTally::shield)},
            {"weapon", n(&game::BattleTally::weapon)}, {"fireball", n(&game::BattleTally::fireball)}};
}

}  // namespace

void BattleReport::Begin(const std::string& scene) {
    scene_ = scene;
    // Without a data manager, mode and level keep what they held before, which on a fresh report
    // is the defaults from the class.
    if (const game::TheDataManager* data = game::TheDataManager::Instance) {
        mode_ = std::string(game::ToName(data->THE_DATA_PLAYER.eGAME_MODE));
        level_ = data->THE_DATA_PLAYER.CURRENT_LEVEL();
    }
}

std::string BattleReport::Describe(const engine::Runtime& runtime) const {
    const game::MainCode_Gameplay* controller = game::MainCode_Gameplay::Instance;
    const game::GameManager::GAME_STATUS status =
        controller ? controller->GAME_MANAGER.CURRENT_GAME_STATUS : game::GameManager::GAME_STATUS::loading;
    const game::TheLevel* level = game::TheLevel::Instance;
    const game::BattleTally* tally = game::BattleTally::Instance;
    ordered_json report = {
        {"scene", scene_},
        {"mode", mode_},
        {"level", level_},
        {"status", std::string(game::ToName(status))},
        {"score", level ? level->iPlayerScore : 0},
        {"player", Player()},
        {"enemies", Enemies()},
        {"throws", tally ? tally->throws : 0},
        {"hits", Hits(tally)},
        {"time", runtime.time()},
    };
    return report.dump() + "\n";
}

bool BattleReport::Write(const std::filesystem::path& file, const engine::Runtime& runtime, std::string& error) const {
    return engine::WriteFileAtomically(file, Describe(runtime), error);
}

}  // namespace spearstand
