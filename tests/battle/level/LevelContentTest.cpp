#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "battle/level/LevelLoader.hpp"
#include "foundation/GameMath.hpp"

namespace game {
namespace {

using KIND = TheEnumManager::KIND_OF_CHARACTER;

// Every campaign level of the content folder, by number, loaded against the real catalogue.
class LevelContent : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        const LevelLoader::Templates templates = LevelLoader::CatalogueTemplates();
        for (const auto& entry : std::filesystem::directory_iterator(LevelLoader::Folder())) {
            if (entry.path().extension() != ".json") continue;
            const std::string stem = entry.path().stem().string();
            LevelLoader::Result result = LevelLoader::LoadFile(entry.path(), templates);
            for (const ContentError& e : result.errors) ADD_FAILURE() << e.ToString();
            if (!result.level) continue;
            if (const auto number = LevelLoader::LevelNumber(stem)) {
                levels_[*number] = result.level;
            } else if (stem == "Level_Defaul") {
                defaul_ = result.level;
            } else {
                ADD_FAILURE() << entry.path() << " is not a level asset";
            }
        }
    }
    static void TearDownTestSuite() {
        levels_.clear();
        defaul_.reset();
    }

    static int FirstLevelWith(KIND kind) {
        for (const auto& [number, level] : levels_) {
            for (const LevelEnemy& enemy : level->LIST_ENEMY)
                if (enemy.eKindOfCharacter == kind) return number;
        }
        return 0;
    }

    static inline std::map<int, std::shared_ptr<const LevelData>> levels_;
    static inline std::shared_ptr<const LevelData> defaul_;
};

TEST_F(LevelContent, TheCampaignRunsFromOneWithoutGaps) {
    ASSERT_GE(levels_.size(), 30u);
    EXPECT_EQ(levels_.begin()->first, 1);
    EXPECT_EQ(levels_.rbegin()->first, static_cast<int>(levels_.size()));
    ASSERT_TRUE(defaul_);
    EXPECT_TRUE(defaul_->isDefaul);
    EXPECT_TRUE(defaul_->LIST_ENEMY.empty());
}

TEST_F(LevelContent, EveryFifthLevelEndsWithItsOnlyBoss) {
    for (const auto& [number, level] : levels_) {
        int bosses = 0;
        for (const LevelEnemy& enemy : level->LIST_ENEMY) bosses += enemy.IsBoss ? 1 : 0;
        if (number % 5 == 0) {
            EXPECT_EQ(bosses, 1) << level->name;
            EXPECT_TRUE(level->LIST_ENEMY.back().IsBoss) << level->name;
        } else {
            EXPECT_EQ(bosses, 0) << level->name;
        }
    }
}

TEST_F(LevelContent, EnemyCountsFollowTheRandomLevelUpTo25ThenClimbSlowly) {
    // From 26 a level's enemies are stronger each time, so their number climbs from 20 to 25 only, and a boss
    // level brings fewer than the ordinary levels around it.
    int ordinary = 0;  // the count of the last ordinary level from 26
    for (const auto& [number, level] : levels_) {
        SCOPED_TRACE(level->name);
        const int count = static_cast<int>(level->LIST_ENEMY.size());
        if (number <= 25) {
            EXPECT_EQ(count, GameMath::GetNumberEnemyForLevel(number));
            continue;
        }
        EXPECT_GE(count, number % 5 == 0 ? 15 : 20);
        EXPECT_LE(count, 25);
        if (number % 5 == 0) {
            EXPECT_LT(count, ordinary);
        } else {
            EXPECT_GE(count, ordinary);
            ordinary = count;
        }
    }
}

TEST_F(LevelContent, SoldiersAreAFewOfTheLaterLevels) {
    // They walk up and strike without missing: at most a fifth of a level from 26, a tenth from 41.
    for (const auto& [number, level] : levels_) {
        if (number < 26) continue;
        int soldiers = 0;
        for (const LevelEnemy& enemy : level->LIST_ENEMY) soldiers += enemy.eKindOfCharacter == KIND::enemy_soldier;
        const int count = static_cast<int>(level->LIST_ENEMY.size());
        EXPECT_LE(soldiers, count / (number > 40 ? 10 : 5)) << level->name;
    }
}

TEST_F(LevelContent, ArchersComeFirstThenSoldiersThenMages) {
    const int soldiers = FirstLevelWith(KIND::enemy_soldier);
    const int mages = FirstLevelWith(KIND::enemy_magic);
    EXPECT_EQ(FirstLevelWith(KIND::enemy_archer), 1);
    EXPECT_GT(soldiers, 2);
    EXPECT_GT(mages, soldiers);
    // The first levels teach aiming at archers that stand still.
    for (int number : {1, 2}) {
        for (const LevelEnemy& enemy : levels_.at(number)->LIST_ENEMY) {
            EXPECT_EQ(enemy.eKindOfCharacter, KIND::enemy_archer) << number;
            EXPECT_EQ(enemy.eArcherMoveStyle, ARCHER_MOVE_STYLE::no_move) << number;
        }
    }
    // From the tenth level on all three kinds are met in every stretch of five levels.
    for (int start = 10; start + 4 <= levels_.rbegin()->first; start += 5) {
        std::set<KIND> kinds;
        for (int number = start; number < start + 5; ++number)
            for (const LevelEnemy& enemy : levels_.at(number)->LIST_ENEMY) kinds.insert(enemy.eKindOfCharacter);
        EXPECT_EQ(kinds.size(), 3u) << "levels " << start << " to " << start + 4;
    }
}

}  // namespace
}  // namespace game
