/*
 * Tests scene loading and the single-instance manager pattern on a stepped Runtime. A fixture
 * registers two small scenes whose build functions both create a Manager, so changing scenes
 * produces a second one that must give way to the first. LoadScene only requests the change, which
 * happens at the end of the next step; LoadSceneImmediately skips that wait. The remaining tests
 * follow what a load does to pending invokes and delayed destruction.
 */
#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SingleInstance.hpp"

using engine::GameObject;
using engine::Runtime;
using engine::SceneManager;

namespace {

// The single-instance pattern every long-lived manager follows.
struct Manager : engine::Behaviour {
    static inline Manager* Instance = nullptr;
    // Counts each Awake, including those of copies that are then removed.
    static inline int created = 0;
    void Awake() override {
        ++created;
        engine::SingleInstance::Claim(Instance, *this, copy);
    }
    void OnDestroy() override { engine::SingleInstance::Release(Instance, *this); }
    // Awake runs inside AddComponent, so a test has to choose this policy before it creates the
    // component.
    static inline engine::SingleInstance::Copy copy = engine::SingleInstance::Copy::remove;
};

class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Statics outlive a test, and a pointer left from an earlier runtime would make the first
        // Manager here look like a copy.
        Manager::Instance = nullptr;
        Manager::created = 0;
        Manager::copy = engine::SingleInstance::Copy::remove;
        SceneManager::Register("Menu", [] {
            GameObject::Create("managers").AddComponent<Manager>();
            GameObject::Create("menu-ui");
        });
        SceneManager::Register("Gameplay", [] {
            GameObject::Create("managers").AddComponent<Manager>();
            GameObject::Create("battlefield");
        });
    }
    Runtime rt;
};

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndKeepsDontDestroyOnLoadObjects) {
    ASSERT_TRUE(rt.LoadSceneImmediately("Menu"));
    Manager* first = Manager::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SceneManager::LoadScene("Gameplay"));
    EXPECT_NE(GameObject::Find("menu-ui"), nullptr) << "nothing changes before the end of the frame";
    rt.Step(1 / 60.f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Gameplay");
    EXPECT_EQ(GameObject::Find("menu-ui"), nullptr);
    EXPECT_NE(GameObject::Find("battlefield"), nullptr);
    // The new scene's Manager woke during the load and marked itself for removal; this further
    // step carries that out.
    rt.Step(1 / 60.f);
    EXPECT_EQ(Manager::Instance, first) << "the kept manager stays the instance; the scene's copy removed itself";
    EXPECT_EQ(Manager::created, 2);
    int managers = 0;
    for (GameObject* o : rt.Objects()) managers += o->GetComponent<Manager>() ? 1 : 0;
    EXPECT_EQ(managers, 1);
}

TEST_F(Scenes, AHidingCopyIsInactiveAtOnceAndTheRegisteredManagerOutlivesItsCopies) {
    ASSERT_TRUE(rt.LoadSceneImmediately("Menu"));
    Manager* first = Manager::Instance;
    for (const auto copy : {engine::SingleInstance::Copy::remove, engine::SingleInstance::Copy::hideAndRemove}) {
        Manager::copy = copy;
        auto& twin = GameObject::Create("twin").AddComponent<Manager>();
        EXPECT_TRUE(twin.gameObject().destroyPending());
        EXPECT_EQ(twin.gameObject().activeSelf(), copy == engine::SingleInstance::Copy::remove);
        // The copy's OnDestroy also calls Release, which must clear Instance only when the caller
        // is the registered manager.
        rt.Step(1 / 60.f);
        EXPECT_EQ(Manager::Instance, first) << "removing a copy leaves the registered manager in place";
    }
    engine::Destroy(&first->gameObject());
    rt.Step(1 / 60.f);
    EXPECT_EQ(Manager::Instance, nullptr) << "a removed manager counts as none";
    auto& next = GameObject::Create("next").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance, &next);
    EXPECT_FALSE(next.gameObject().destroyPending());
}

TEST_F(Scenes, UnknownSceneIsRefusedWithALogLineAndNothingChanges) {
    rt.LoadSceneImmediately("Menu");
    engine::LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    rt.Step(1 / 60.f);
    EXPECT_TRUE(log.Contains("LoadScene: there is no scene named 'Nowhere'"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_NE(GameObject::Find("menu-ui"), nullptr);
}

TEST_F(Scenes, LoadingEndsRoutinesAndInvokesOfTheUnloadedObjects) {
    rt.LoadSceneImmediately("Menu");
    auto& go = GameObject::Create("temp");
    enginetest::Journal journal;
    auto& b = go.AddComponent<enginetest::Recorder>(journal, "t");
    int fired = 0;
    b.Invoke("x", 0.5f, [&] { ++fired; });
    SceneManager::LoadScene("Gameplay");
    // The invoke was due after 30 steps and the load happens in the first, so 60 steps would show
    // it firing had it survived.
    rt.StepFrames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(rt.pendingInvokeCount(), 0u);
}

TEST_F(Scenes, ADelayedDestroyOfAKeptObjectSurvivesTheLoad) {
    rt.LoadSceneImmediately("Menu");
    auto& kept = GameObject::Create("effect");
    engine::DontDestroyOnLoad(&kept);
    // Ref turns false once the object is gone, whereas reading through the plain reference would
    // then be invalid.
    engine::Ref<GameObject> ref(&kept);
    engine::Destroy(&kept, 0.5f);
    SceneManager::LoadScene("Gameplay");
    rt.Step(1 / 60.f);
    ASSERT_TRUE(ref) << "the delay has not run out yet";
    // One step has passed already, so these bring the total to 31, just over the half second.
    rt.StepFrames(30);
    EXPECT_FALSE(ref);
}

}  // namespace
