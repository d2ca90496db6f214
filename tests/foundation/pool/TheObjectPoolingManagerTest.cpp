/*
 * Checks how pools of reusable game objects are built, searched, grown and ended. The fixture
 * authors a blood pool of three and a smoke pool of two inside a build scope, so the manager finds
 * them when it wakes, and the tests then go through GetObjectPooling to a pool and through
 * GetObject to a clone. Whether a clone is free depends on its active state alone, so the tests
 * take and return clones with SetActive. The last two tests build their own runtime, because they
 * follow the static Instance across several managers and scene loads.
 */
#include "foundation/pool/TheObjectPoolingManager.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "foundation/GameMath.hpp"

namespace game {
namespace {

using POOL = TheEnumManager::POOL;

// Counts how often pooled objects wake, to tell clones made up front from clones made on demand.
struct WakeCounter : engine::Behaviour {
    // Shared by the whole process, so a count from one test would leak into the next if SetUp did
    // not reset it.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

engine::Prefab MakeTemplate(const std::string& name) {
    return engine::Prefab(name, [](engine::GameObject& root) { root.AddComponent<WakeCounter>(); });
}

class PoolFixture : public testing::Test {
  protected:
    void SetUp() override {
        // Has to come before BuildManager, since the clones wake while the manager is being built.
        WakeCounter::awakes = 0;
        manager_ = &BuildManager({{POOL::effect_blood, "Blood", 3}, {POOL::effect_smock, "Smoke", 2}});
    }

    struct Authored {
        POOL key;
        std::string templateName;
        int count;
    };
    // The manager as the battle scene authors it: pools set before it wakes.
    TheObjectPoolingManager& BuildManager(std::initializer_list<Authored> pools) {
        // Stays open until the function returns, so the pools pushed below are in place by the
        // time the manager wakes and fills them. Without it the manager would wake inside
        // AddComponent with an empty list.
        engine::Runtime::BuildScope scope(rt_);
        auto& object = engine::GameObject::Create("PoolManager");
        auto& manager = object.AddComponent<TheObjectPoolingManager>();
        for (const Authored& p : pools) {
            TheObjectPoolingManager::PoolingObject pool;
            pool.ePoollingObject = p.key;
            pool.objPrefab = MakeTemplate(p.templateName);
            pool.iTotalObject = p.count;
            manager.LIST_POOLING_OBECJT.push_back(std::move(pool));
        }
        return manager;
    }

    // Dereferences the lookup unchecked, so it relies on SetUp having authored the blood pool.
    TheObjectPoolingManager::PoolingObject& Blood() { return *manager_->GetObjectPooling(POOL::effect_blood); }

    engine::Runtime rt_;
    TheObjectPoolingManager* manager_ = nullptr;
};

TEST_F(PoolFixture, CreationRegistersAndFillsEveryAuthoredPoolWithInactiveClonesAtTheHidingPlace) {
    EXPECT_EQ(TheObjectPoolingManager::Instance, manager_);
    EXPECT_EQ(manager_->iTotalObjectPooling, 2);
    // Three blood clones and two smoke clones wake once each; the templates add nothing to the
    // count.
    EXPECT_EQ(WakeCounter::awakes, 5);
    for (POOL key : {POOL::effect_blood, POOL::effect_smock}) {
        auto* pool = manager_->GetObjectPooling(key);
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(static_cast<int>(pool->LIST_POOL.size()), pool->iTotalObject);
        for (const auto& ref : pool->LIST_POOL) {
            // Stops the test before the dereferences below if a slot is empty.
            ASSERT_TRUE(ref);
            EXPECT_FALSE(ref->activeSelf());
            EXPECT_EQ(ref->transform().parent(), nullptr);
            EXPECT_EQ(ref->transform().position().xy(), GameMath::HIDING_POS);
            EXPECT_EQ(ref->transform().eulerAngles().z, 0.0f);
        }
    }
    EXPECT_EQ(Blood().LIST_POOL[0]->name(), "Blood");
}

TEST_F(PoolFixture, GetObjectHandsOutTheFirstFreeObjectUnchanged) {
    auto& pool = Blood();
    // GetObject reserves nothing: until the caller activates the clone, a second call returns the
    // same one.
    engine::GameObject* first = pool.GetObject();
    EXPECT_EQ(first, pool.LIST_POOL[0].get());
    EXPECT_FALSE(first->activeSelf()) << "the caller activates it";
    EXPECT_EQ(pool.GetObject(), first) << "still free until activated";

    first->SetActive(true);
    EXPECT_EQ(pool.GetObject(), pool.LIST_POOL[1].get());
    first->SetActive(false);
    EXPECT_EQ(pool.GetObject(), first) << "a returned object is found first again";
}

TEST_F(PoolFixture, WhenEveryObjectIsInUseOneMoreIsClonedAndCounted) {
    auto& pool = Blood();
    for (auto& ref : pool.LIST_POOL) ref->SetActive(true);
    // Read after the three clones were activated, so the difference checked below comes from the
    // on-demand clone alone.
    const int awakesBefore = WakeCounter::awakes;

    // With all three clones active the search finds nothing free, so the pool appends a fourth,
    // raises iTotalObject from 3 to 4 and returns the new clone still inactive.
    engine::GameObject* extra = pool.GetObject();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.iTotalObject, 4);
    ASSERT_EQ(pool.LIST_POOL.size(), 4u);
    EXPECT_EQ(pool.LIST_POOL.back().get(), extra);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_EQ(extra->transform().position().xy(), GameMath::HIDING_POS);
    EXPECT_EQ(WakeCounter::awakes, awakesBefore + 1);

    extra->SetActive(true);
    // All four are active now, so this call clones a fifth; the call itself changes the pool,
    // which the count below relies on.
    EXPECT_NE(pool.GetObject(), extra);
    EXPECT_EQ(pool.iTotalObject, 5) << "pools have no upper bound";
}

TEST_F(PoolFixture, AFreedObjectComesBackWherePlacedAndParentedWhenLeft) {
    auto& pool = Blood();
    auto& character = engine::GameObject::Create("Character");
    engine::GameObject* object = pool.GetObject();
    object->transform().SetParent(&character.transform(), false);
    object->transform().localPosition({3.0f, 4.0f, 0.0f});
    object->SetActive(true);
    // Deactivating is all it takes to return a clone. The pool neither moves it back to the hiding
    // place nor detaches it, so whoever takes it next must set parent and position.
    object->SetActive(false);

    EXPECT_EQ(pool.GetObject(), object);
    EXPECT_EQ(object->transform().parent(), &character.transform());
    EXPECT_EQ(object->transform().localPosition().xy(), engine::Vector2(3.0f, 4.0f));
}

TEST_F(PoolFixture, AnActiveObjectUnderAnInactiveParentCountsAsFree) {
    auto& pool = Blood();
    auto& character = engine::GameObject::Create("Character");
    engine::GameObject* stuck = pool.GetObject();
    stuck->transform().SetParent(&character.transform(), true);
    stuck->SetActive(true);
    // The character is still active, so the clone counts as in use and the second one is returned
    // instead.
    EXPECT_NE(pool.GetObject(), stuck);

    character.SetActive(false);
    // The clone's own flag is still true, so the pool must judge by the state that includes the
    // parents, not by activeSelf.
    EXPECT_TRUE(stuck->activeSelf());
    EXPECT_EQ(pool.GetObject(), stuck);
}

TEST_F(PoolFixture, DestroyedObjectsStayListedButAreSkipped) {
    auto& pool = Blood();
    engine::GameObject* first = pool.LIST_POOL[0].get();
    engine::Destroy(first);
    // Until the frame ends the object still exists; it must not be handed out to vanish at once.
    EXPECT_EQ(pool.GetObject(), pool.LIST_POOL[1].get());
    // Ends the frame, which completes the destruction. The list keeps its three entries, but the
    // first reference now tests false and the search has to step over it.
    rt_.Step(1.0f / 60.0f);

    EXPECT_FALSE(pool.LIST_POOL[0]);
    EXPECT_EQ(pool.LIST_POOL.size(), 3u);
    EXPECT_EQ(pool.GetObject(), pool.LIST_POOL[1].get());
}

TEST_F(PoolFixture, CreateNewItemPoolAddsAFilledPool) {
    // The new pool is filled within the call: the ten clones are checked without a frame being
    // stepped.
    manager_->CreateNewItemPool(POOL::main_character_weapon, MakeTemplate("Spear"), 10);
    EXPECT_EQ(manager_->iTotalObjectPooling, 3);
    auto* pool = manager_->GetObjectPooling(POOL::main_character_weapon);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->iTotalObject, 10);
    ASSERT_EQ(pool->LIST_POOL.size(), 10u);
    for (const auto& ref : pool->LIST_POOL) EXPECT_FALSE(ref->activeSelf());
    EXPECT_EQ(pool->LIST_POOL[0]->name(), "Spear");
}

TEST_F(PoolFixture, ASecondPoolWithAKeyInUseIsAddedButNeverFound) {
    // The address is kept across the addition, so the comparison below also fails if adding a pool
    // moves the existing records in memory.
    TheObjectPoolingManager::PoolingObject* original = &Blood();
    manager_->CreateNewItemPool(POOL::effect_blood, MakeTemplate("OtherBlood"), 2);
    EXPECT_EQ(manager_->iTotalObjectPooling, 3);
    EXPECT_EQ(manager_->LIST_POOLING_OBECJT.size(), 3u);
    EXPECT_EQ(manager_->GetObjectPooling(POOL::effect_blood), original) << "added pools leave earlier ones in place";
    EXPECT_EQ(manager_->GetObjectPooling(POOL::effect_blood)->LIST_POOL[0]->name(), "Blood");
    // The lookup returns the first record with a matching key, so the later one can be reached
    // only through the list itself.
    EXPECT_EQ(manager_->LIST_POOLING_OBECJT.back().LIST_POOL[0]->name(), "OtherBlood");
}

TEST_F(PoolFixture, OnlyPoolsInUseAreSearched) {
    EXPECT_EQ(manager_->GetObjectPooling(POOL::effect_freeze), nullptr);
    // A record appended behind the manager's back is not counted in iTotalObjectPooling.
    TheObjectPoolingManager::PoolingObject uncounted;
    uncounted.ePoollingObject = POOL::effect_freeze;
    // The list now holds three records while iTotalObjectPooling stays at 2, so the lookup ends
    // before it reaches the third.
    manager_->LIST_POOLING_OBECJT.push_back(std::move(uncounted));
    EXPECT_EQ(manager_->GetObjectPooling(POOL::effect_freeze), nullptr);
}

TEST_F(PoolFixture, APoolWithoutATemplateGivesNothing) {
    // A count of 0 means nothing is cloned here, so the first attempt to use the empty template
    // comes with GetObject. That attempt must return null and leave the count at 0.
    manager_->CreateNewItemPool(POOL::item_text, engine::Prefab(), 0);
    engine::LogCapture log;
    EXPECT_EQ(manager_->GetObjectPooling(POOL::item_text)->GetObject(), nullptr);
    EXPECT_EQ(manager_->GetObjectPooling(POOL::item_text)->iTotalObject, 0);
}

TEST(PoolManagerInstance, ASecondManagerLeavesTheRegisteredOneInPlace) {
    engine::Runtime rt;
    auto& first = engine::GameObject::Create("A").AddComponent<TheObjectPoolingManager>();
    // Registration happens on waking, and the manager that woke first keeps the place.
    auto& second = engine::GameObject::Create("B").AddComponent<TheObjectPoolingManager>();
    EXPECT_EQ(TheObjectPoolingManager::Instance, &first);
    EXPECT_TRUE(second.gameObject().alive()) << "a scene manager does not remove itself";
    // The second manager is still alive but does not take over: after the frame ends, Instance
    // reads as null.
    engine::Destroy(&first.gameObject());
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(TheObjectPoolingManager::Instance, nullptr) << "a manager that is gone counts as none";
}

TEST(PoolManagerInstance, ReloadingTheSceneRegistersTheNewManagerAndEndsTheOldPools) {
    engine::Runtime rt;
    // The builder runs on each load. It adds the pool after AddComponent without a build scope of
    // its own, so it relies on the scene load to wake the manager only once the builder is done.
    rt.RegisterScene("Gameplay", [] {
        auto& manager = engine::GameObject::Create("PoolManager").AddComponent<TheObjectPoolingManager>();
        TheObjectPoolingManager::PoolingObject pool;
        pool.ePoollingObject = POOL::effect_blood;
        pool.objPrefab = MakeTemplate("Blood");
        pool.iTotalObject = 2;
        manager.LIST_POOLING_OBECJT.push_back(std::move(pool));
    });
    ASSERT_TRUE(rt.LoadSceneImmediately("Gameplay"));
    TheObjectPoolingManager* first = TheObjectPoolingManager::Instance;
    ASSERT_NE(first, nullptr);
    // Held as a Ref, not a raw pointer, so it can still be tested after the clone is gone.
    engine::Ref<engine::GameObject> oldClone = first->GetObjectPooling(POOL::effect_blood)->LIST_POOL[0];

    ASSERT_TRUE(rt.LoadSceneImmediately("Gameplay"));
    TheObjectPoolingManager* second = TheObjectPoolingManager::Instance;
    ASSERT_NE(second, nullptr);
    // Asks whether the object is alive instead of comparing it with the first pointer, since a new
    // manager may be given the old one's address.
    EXPECT_TRUE(second->gameObject().alive());
    EXPECT_FALSE(oldClone) << "pooled objects end with their scene";
    EXPECT_EQ(second->GetObjectPooling(POOL::effect_blood)->LIST_POOL.size(), 2u);
}

}  // namespace
}  // namespace game
