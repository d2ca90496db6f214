// The level runtime bringing soldiers out against the player's warrior, and the end of the battle.

#include <gtest/gtest.h>

#include <memory>

#include "battle/enemy/EnemySoldier.hpp"
#include "battle/level/LevelData.hpp"
#include "battle/scene/BattleAssets.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/GameMath.hpp"
#include "tests/battle/character/PlayerFixture.hpp"
#include "tests/support/ProcessState.hpp"

namespace game::testing {
namespace {

// Runs levels made in memory against the player's warrior and checks when enemies come out, how
// many may be out and how the battle ends. Outcome counts the win and loss events, so a test can
// tell one win from a repeated one. Level() stores the level number, builds a list of soldiers,
// instantiates it and steps the frame in which the level starts; Kill() then fells an enemy with a
// single posted headshot. The times in the tests count from that first frame, at 60 frames a
// second. The last test uses no fixture and builds its own runtime around a catalogue without
// enemies.
struct Outcome {
    int wins = 0;
    int losses = 0;
    void Win() { ++wins; }
    void Loss() { ++losses; }
};

// The process reset registers the game's templates, the battle's among them.
class LevelTest : public testsupport::CleanProcess, public PlayerFixture {
  protected:
    LevelTest() {
        // The fixture's plain level makes way for the one under test.
        engine::Destroy(&level_->gameObject());
        // The destroyed level gets a frame to disappear before the counters subscribe and a new
        // level is made.
        runtime_.Step(kFrame);
        TheEventManager::OnGameWin.Subscribe({&outcome_, &Outcome::Win});
        TheEventManager::OnGameOver.Subscribe({&outcome_, &Outcome::Loss});
    }

    // The record's level number is set first, because the level reads it when it starts; the
    // data's name is kept in step with it. level_ is pointed at the new level, since the fixture's
    // own has been destroyed.
    TheLevel& Level(int soldiers, int levelNumber = 3) {
        Record().CURRENT_LEVEL(levelNumber);
        auto data = std::make_shared<LevelData>();
        data->name = "Level_" + std::to_string(levelNumber);
        for (int i = 0; i < soldiers; ++i) {
            LevelEnemy soldier;
            soldier.eKindOfCharacter = TheEnumManager::KIND_OF_CHARACTER::enemy_soldier;
            soldier.objPrefab = "enemy_soldier";
            data->LIST_ENEMY.push_back(soldier);
        }
        engine::GameObject* object = engine::Instantiate(BattleAssets::Level(data));
        if (!object) std::abort();
        level_ = object->GetComponent<TheLevel>();
        runtime_.Step(kFrame);  // its Start
        return *level_;
    }
    int Out(TheLevel& level) { return level.CountEnemyOnGameplay(); }
    // The event alone does the killing: the arrow stays inactive and only names the player as the
    // one who struck.
    void Kill(CharacterBase& enemy, Character& player) {
        engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
        object->SetActive(false);
        auto* arrow = object->GetComponent<Arrow>();
        arrow->Init(player);
        TheEventManager::PostEnemy_OnWeaponHitHeadshot(enemy, *arrow);
    }

    Outcome outcome_;
};

TEST_F(LevelTest, BringsTheEnemiesOutAfterTwoSecondsThenEveryFour) {
    Player(false);
    TheLevel& level = Level(3);
    EXPECT_EQ(TheLevel::Instance, &level);
    EXPECT_EQ(level.iTOTAL_ENEMY, 3);
    EXPECT_TRUE(log_.Contains("LEVEL: 3"));
    EXPECT_FALSE(log_.Contains("tutorial"));
    EXPECT_TRUE(controller_->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::playing));
    // With the frame stepped in Level() this makes 116 frames, or 1.93 s, just short of the first
    // enemy; ten more reach 2.1 s.
    runtime_.StepFrames(115);
    EXPECT_EQ(Out(level), 0);
    runtime_.StepFrames(10);
    EXPECT_EQ(Out(level), 1);
    // The bar shows the share of the level's enemies brought out so far, here one of three.
    EXPECT_FLOAT_EQ(controller_->m_EnemyBar.getFillAmount(), 1.0f / 3.0f);
    runtime_.StepFrames(230);  // 6.0 s
    EXPECT_EQ(Out(level), 1);
    runtime_.StepFrames(15);  // 6.2 s
    EXPECT_EQ(Out(level), 2);
    runtime_.StepFrames(240);  // 10.2 s
    EXPECT_EQ(Out(level), 3);
    EXPECT_FLOAT_EQ(controller_->m_EnemyBar.getFillAmount(), 1.0f);
    // The one just brought out is at the right edge.
    EXPECT_GT(level.LIST_ENEMY[2]->CURRENT_POS().x, 9.0f);
}

TEST_F(LevelTest, NoMoreThanEightAreOutAtOnce) {
    Player(false);
    TheLevel& level = Level(10);
    // 34.5 s. The eighth enemy comes at 2 + 4 * 7 = 30 s and a ninth would be due at 34 s, so
    // finding eight here shows the limit at work and not just a lack of time.
    runtime_.StepFrames(60 * (2 + 4 * 8) + 30);
    EXPECT_EQ(Out(level), 8);
    EXPECT_EQ(level._countEnemy, 8);
    Character& player = *Character::Instance;
    Kill(*level.LIST_ENEMY[0], player);
    runtime_.StepFrames(60 * 3);  // the dead one is removed after 2 s; the next comes within a second
    // _countEnemy counts those brought out since the start and does not drop when one dies, so the
    // newcomer makes it 9.
    EXPECT_EQ(level._countEnemy, 9);
}

TEST_F(LevelTest, OnABossLevelOnlyTheLastIsABoss) {
    Player(false);
    TheLevel& level = Level(2, 5);
    // Seven seconds are enough for both, due at 2 s and 6 s.
    runtime_.StepFrames(60 * 7);
    ASSERT_EQ(Out(level), 2);
    EXPECT_FALSE(level.LIST_ENEMY[0]->IsBoss);
    EXPECT_TRUE(level.LIST_ENEMY[1]->IsBoss);
    EXPECT_EQ(level.LIST_ENEMY[1]->iOriginal_hp, level.LIST_ENEMY[1]->DATA->BASE_HP_BOSS());
}

TEST_F(LevelTest, TheLastDeathWinsOnceAndThePlayersDeathLoses) {
    Character& player = Player();
    TheLevel& level = Level(2);
    runtime_.StepFrames(60 * 7);
    ASSERT_EQ(Out(level), 2);
    Kill(*level.LIST_ENEMY[0], player);
    EXPECT_EQ(outcome_.wins, 0);
    Kill(*level.LIST_ENEMY[1], player);
    // The win is posted inside the event of the last death, so it is counted before another frame
    // runs.
    EXPECT_EQ(outcome_.wins, 1);
    EXPECT_EQ(level.iCountTotalEnemyOnGameplay, 0);
    EXPECT_EQ(level.iPlayerScore, 2000);
    // Long enough for the dead to be removed after 2 s, which must not post a second win.
    runtime_.StepFrames(60 * 3);
    EXPECT_EQ(outcome_.wins, 1);
    EXPECT_EQ(outcome_.losses, 0);
}

TEST_F(LevelTest, SoldiersWalkUpAndStrikeUntilThePlayerFalls) {
    // Without a shield the soldier's strikes are not blocked.
    Record().SHIELD_IN_USE = TheEnumManager::SHIELD::none;
    Character& player = Player();
    player.ORIGINAL_HP(30);
    TheLevel& level = Level(1);
    ASSERT_TRUE(StepUntil([&] { return outcome_.losses > 0; }, 60.0f))
        << "soldier at " << level.LIST_ENEMY[0]->CURRENT_POS().x << ", player " << player.iCurrent_Hp;
    EXPECT_TRUE(player.isDie());
    EXPECT_EQ(outcome_.wins, 0);
}

TEST_F(LevelTest, EmptyLevelNeverWins) {
    Player(false);
    Level(0);
    // Runs past the 2 s at which a first enemy would come. A win follows from a death, and here
    // nobody can die.
    runtime_.StepFrames(60 * 5);
    EXPECT_EQ(outcome_.wins, 0);
}

TEST_F(LevelTest, FirstLevelAsksForTheTutorial) {
    Player(false);
    Level(1, 1);
    EXPECT_TRUE(log_.Contains("tutorial"));
}

TEST_F(LevelTest, AnEnemyWithoutTemplateIsLeftOutWithOneLine) {
    Player(false);
    auto data = std::make_shared<LevelData>();
    data->name = "Level_3";
    // The unknown name comes first, to show that the entries after it are still loaded.
    for (const char* name : {"no_such_enemy", "enemy_soldier"}) {
        LevelEnemy entry;
        entry.eKindOfCharacter = TheEnumManager::KIND_OF_CHARACTER::enemy_soldier;
        entry.objPrefab = name;
        data->LIST_ENEMY.push_back(entry);
    }
    engine::GameObject* object = engine::Instantiate(BattleAssets::Level(data));
    ASSERT_NE(object, nullptr);
    // No frame has been stepped, so the enemies are already cloned while the level is being
    // instantiated.
    EXPECT_EQ(object->GetComponent<TheLevel>()->LIST_ENEMY.size(), 1u);
    EXPECT_TRUE(log_.Contains("Level_3: no template \"no_such_enemy\"; the enemy is left out"));
    // The missing template is noticed before anything is cloned, so the engine's own complaint
    // must not appear as well.
    EXPECT_FALSE(log_.Contains("Instantiate: the prefab is empty"));
}

TEST_F(LevelTest, RandomLevelDrawsOnlyEnemiesAndParksThemInactive) {
    Player(false);
    Record().CURRENT_LEVEL(12);
    auto data = std::make_shared<LevelData>();
    data->name = "Level_Defaul";
    // This flag makes the level draw its enemies at random; LIST_ENEMY of the data is left empty.
    data->isDefaul = true;
    engine::GameObject* object = engine::Instantiate(BattleAssets::Level(data));
    TheLevel& level = *object->GetComponent<TheLevel>();
    EXPECT_TRUE(log_.Contains("*** RANDOM LEVEL ***"));
    EXPECT_FALSE(log_.Contains("Instantiate: the prefab is empty"));
    // The draw takes every kind but the player; kinds whose template the battle lacks are not cloned.
    EXPECT_LE(static_cast<int>(level.LIST_ENEMY.size()), GameMath::GetNumberEnemyForLevel(12));
    for (const auto& enemy : level.LIST_ENEMY) {
        ASSERT_TRUE(enemy);
        EXPECT_FALSE(enemy->IsPlayer());
        EXPECT_FALSE(enemy->gameObject().activeSelf());
        // Enemies wait far outside the battlefield until their turn comes.
        EXPECT_EQ(enemy->CURRENT_POS(), (engine::Vector2{1000.0f, 1000.0f}));
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A catalogue whose only character is the player: the random draw must end instead of drawing for ever.
TEST(RandomLevel, WithoutAnyEnemyRecordDrawsNothing) {
    engine::LogCapture log;
    engine::Runtime runtime;
    auto catalogue = std::make_shared<Catalogue>();
    catalogue->characters.emplace_back();
    // The draw takes its characters from the catalogue held by this manager, so it has to exist
    // before the level is instantiated.
    engine::GameObject::Create("TheWeaponManager").AddComponent<TheWeaponManager>(catalogue);
    auto data = std::make_shared<LevelData>();
    data->name = "Level_Defaul";
    data->isDefaul = true;
    // The draw takes place inside this call, so a draw that did not end would hang the test here.
    engine::GameObject* object = engine::Instantiate(BattleAssets::Level(data));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetComponent<TheLevel>()->LIST_ENEMY.empty());
    EXPECT_TRUE(log.Contains("*** RANDOM LEVEL ***"));
}

}  // namespace
}  // namespace game::testing
