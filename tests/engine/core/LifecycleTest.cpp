/*
 * Checks when a behaviour's hooks run as its object is created, activated, disabled, moved in the
 * tree and destroyed. Recorders write their hooks to a journal, and the tests compare that journal
 * around frame steps. Awake and OnEnable run at once when an object is active, Start waits for a
 * frame, and destruction waits for the end of one. The fixture keeps a runtime alive for each
 * test; tests that make their own runtime rely on the newest being current. Later tests let hooks
 * change the tree while it is being activated or destroyed.
 */
#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"

using engine::GameObject;
using engine::Runtime;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    Journal j;  // outlives the runtime, whose teardown still writes OnDisable/OnDestroy
    Runtime rt;
};

TEST_F(Lifecycle, ActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    rt.Step(1 / 60.f);
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForItsFirstActivationToAwake) {
    auto& go = GameObject::Create("a");
    // Deactivated before the component is added, because adding one to an active object would wake
    // it at once.
    go.SetActive(false);
    go.AddComponent<Recorder>(j, "a");
    rt.Step(1 / 60.f);
    EXPECT_TRUE(j.empty());
    go.SetActive(true);
    // Awake belongs to the first activation only; toggling again brings OnDisable and OnEnable.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(Lifecycle, ParentActivatedWithInactiveChildLeavesTheChildAsleep) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c");
    child.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    // Both are switched off on their own, so activating the parent clears only one of the child's
    // two obstacles.
    child.SetActive(false);
    parent.AddComponent<Recorder>(j, "p");
    child.AddComponent<Recorder>(j, "c");
    parent.SetActive(true);
    EXPECT_TRUE(parent.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable"}));
    child.SetActive(true);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    // The child's own flag stays on; only the parent makes it inactive in the hierarchy, and its
    // OnDisable still runs.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(j.back(), "c.OnDisable");
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButNeitherEnablesNorStartsUntilEnabled) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>(j, "a");
    // Must come before the activation: on an active object the component would have been enabled
    // already, and OnEnable would be in the journal.
    r.enabled(false);
    go.SetActive(true);
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"a.Awake"}));
    r.enabled(true);
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    r.enabled(false);
    rt.Step(1 / 60.f);
    EXPECT_EQ(j.back(), "a.OnDisable");
}

TEST_F(Lifecycle, ABehaviourThatWaitedForItsStartKeepsItsPlaceBeforeNewerOnes) {
    auto& first = GameObject::Create("a");
    first.AddComponent<Recorder>(j, "a");
    first.SetActive(false);  // enabled, then put away before its Start
    rt.StepFrames(3);
    auto& second = GameObject::Create("b");
    second.AddComponent<Recorder>(j, "b");
    // Reactivated after b was added, yet the order follows when the components were added, not
    // when they became active.
    first.SetActive(true);
    j.clear();
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    rt.StepFrames(2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.Start"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b.Start"), 1);
}

TEST_F(Lifecycle, ObjectDestroyedDuringItsOwnUpdateIsRemovedAtTheEndOfTheFrame) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>(j, "a");
    // A Ref turns false once its object is removed, so the test can ask about the object without
    // touching freed memory.
    engine::Ref<GameObject> ref(&go);
    engine::Ref<Recorder> rref(&r);
    rt.Step(1 / 60.f);
    j.clear();
    // Destroying from inside the hook only marks the object, so the rest of the hook can still use
    // it. LateUpdate is skipped for the marked object, which is why no such entry follows
    // a.Update.
    r.onUpdate = [&] {
        engine::Destroy(&go);
        EXPECT_TRUE(ref) << "still there until the end of the frame";
        EXPECT_TRUE(go.destroyPending());
    };
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    rt.StepFrames(3);
    EXPECT_EQ(j.size(), 3u) << "a removed object runs no hook again";
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenAndDelayedDestroyWaitsInGameTime) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c");
    child.transform().SetParent(&parent.transform());
    parent.AddComponent<Recorder>(j, "p");
    child.AddComponent<Recorder>(j, "c");
    engine::Ref<GameObject> childRef(&child);
    engine::Destroy(&parent, 0.5f);
    // With frames of 1/60 s, 29 frames come to about 0.483 s, short of the 0.5 s delay. The 100
    // frames at scale 0 add nothing, and two more bring 31 frames, about 0.517 s, so the object is
    // gone.
    rt.StepFrames(29);
    EXPECT_TRUE(childRef);
    rt.timeScale(0.0f);
    rt.StepFrames(100);
    EXPECT_TRUE(childRef) << "the delay counts game time";
    rt.timeScale(1.0f);
    rt.StepFrames(2);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), 1);
}

TEST_F(Lifecycle, BehaviourAddedDuringUpdateStartsNextFrame) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>(j, "a");
    rt.Step(1 / 60.f);
    bool added = false;
    r.onUpdate = [&] {
        // Lets the hook add one component only; without it every update would add another.
        if (added) return;
        added = true;
        go.AddComponent<Recorder>(j, "b");
    };
    j.clear();
    // The newcomer wakes inside the running update but gets neither Update nor LateUpdate until
    // its Start has run in the next frame.
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    j.clear();
    rt.Step(1 / 60.f);
    EXPECT_EQ(j, (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, PrefabBuilderFieldsAreSetBeforeAwakeAndInstancesAreIndependent) {
    // The builder runs for each instance and finishes before that instance's first Awake, so
    // values set after AddComponent are already in place; the 7 and 3 seen in Awake show it.
    engine::Prefab prefab("Enemy", [&](GameObject& root) {
        auto& r = root.AddComponent<Recorder>(j, "root");
        r.value = 7;
        auto& child = GameObject::Create("hand");
        child.transform().SetParent(&root.transform(), false);
        child.transform().localPosition({1, 0, 0});
        child.AddComponent<Recorder>(j, "hand").value = 3;
    });
    GameObject* a = engine::Instantiate(prefab, {5, 2, 0});
    GameObject* b = engine::Instantiate(prefab, {-5, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Enemy");
    EXPECT_EQ(a->GetComponent<Recorder>()->seenInAwake, 7);
    EXPECT_EQ(a->transform().Find("hand")->gameObject().GetComponent<Recorder>()->seenInAwake, 3);
    // The local offset of 1 along x adds to the instance position: 5 + 1 = 6, with 2 and 0
    // unchanged.
    EXPECT_EQ(a->transform().Find("hand")->position(), (engine::Vector3{6, 2, 0}));
    EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "hand.Awake", "hand.OnEnable", "root.Awake", "root.OnEnable",
                          "hand.Awake", "hand.OnEnable"}));
    engine::Destroy(a);
    rt.Step(1 / 60.f);
    EXPECT_NE(b->transform().Find("hand"), nullptr);
}

TEST_F(Lifecycle, InstantiateUnderAnInactiveParentDefersAwake) {
    auto& holder = GameObject::Create("holder");
    holder.SetActive(false);
    engine::Prefab prefab("Item", [&](GameObject& root) { root.AddComponent<Recorder>(j, "item"); });
    // The instance inherits the holder's inactive state, so its hooks stay silent until the holder
    // is activated.
    GameObject* item = engine::Instantiate(prefab, &holder.transform());
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(item->activeInHierarchy());
    holder.SetActive(true);
    EXPECT_EQ(j, (Journal{"item.Awake", "item.OnEnable"}));
}

TEST_F(Lifecycle, NullPrefabIsRefusedWithALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Instantiate(engine::Prefab{}), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate: the prefab is empty"));
}

TEST_F(Lifecycle, FindSeesOnlyObjectsActiveInTheHierarchy) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("Logo");
    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(GameObject::Find("Logo"), &child);
    parent.SetActive(false);
    EXPECT_EQ(GameObject::Find("Logo"), nullptr);
    EXPECT_EQ(parent.transform().Find("Logo"), &child.transform()) << "children are found even when inactive";
}

TEST_F(Lifecycle, RuntimeTeardownDestroysEverythingOnce) {
    Journal local;
    {
        // Becomes the current runtime for this block, so the objects are created in it and not in
        // rt.
        Runtime inner;
        GameObject::Create("x").AddComponent<Recorder>(local, "x");
        inner.Step(1 / 60.f);
        auto& doomed = GameObject::Create("y");
        doomed.AddComponent<Recorder>(local, "y");
        engine::Destroy(&doomed);  // still queued when the runtime goes
    }
    // y was both queued for destruction and caught by the teardown; an exact count shows that it
    // is not destroyed twice.
    EXPECT_EQ(std::count(local.begin(), local.end(), "x.OnDestroy"), 1);
    EXPECT_EQ(std::count(local.begin(), local.end(), "y.OnDestroy"), 1);
    EXPECT_EQ(&Runtime::Current(), &rt) << "the outer runtime is current again";
}

}  // namespace

namespace {

using enginetest::Hooks;

// Counts each of the four ways a behaviour gets called per frame, so a test can tell which of them
// stopped or ran twice.
struct Ticker : engine::Behaviour {
    int updates = 0, lates = 0, invokes = 0, routineTicks = 0;
    void Start() override {
        // The interval equals one test step, so the counter should grow by one per frame.
        InvokeRepeating("tick", 0.0f, 1 / 60.f, [this] { ++invokes; });
        StartCoroutine(IeTick());
    }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
    engine::Routine IeTick() {
        for (;;) {
            co_await engine::NextFrame{};
            ++routineTicks;
        }
    }
};

TEST_F(Lifecycle, ChildTakenOutOfADestroyedParentLivesOnWhicheverCameFirst) {
    for (const bool detachFirst : {false, true}) {
        Runtime local;
        auto& carrier = GameObject::Create("carrier");
        auto& trail = GameObject::Create("trail");
        trail.transform().SetParent(&carrier.transform());
        auto& ticker = trail.AddComponent<Ticker>();
        // Two frames let Start run and set up the repeating call and the routine before the parent
        // is destroyed.
        local.StepFrames(2);
        // The two orders must end alike: detached first, the child is no longer part of the
        // destroyed tree; detached after, it must be left out of it although the parent is already
        // marked.
        if (detachFirst) trail.transform().SetParent(nullptr);
        engine::Destroy(&carrier);
        if (!detachFirst) trail.transform().SetParent(nullptr);
        engine::Ref<Ticker> ref(&ticker);
        local.Step(1 / 60.f);
        ASSERT_TRUE(ref) << "detach first " << detachFirst;
        const int updates = ticker.updates, lates = ticker.lates, invokes = ticker.invokes, ticks = ticker.routineTicks;
        local.StepFrames(3);
        EXPECT_EQ(ticker.updates, updates + 3) << "detach first " << detachFirst;
        EXPECT_EQ(ticker.lates, lates + 3) << "detach first " << detachFirst;
        EXPECT_EQ(ticker.invokes, invokes + 3) << "detach first " << detachFirst;
        EXPECT_EQ(ticker.routineTicks, ticks + 3) << "detach first " << detachFirst;
        EXPECT_EQ(GameObject::Find("trail"), &trail);
    }
}

TEST_F(Lifecycle, ChildMovedUnderADestroyedParentGoesWithItAndRunsNoMoreUpdates) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child");
    child.AddComponent<Recorder>(j, "c");
    rt.StepFrames(2);
    j.clear();
    engine::Destroy(&parent);
    // Accepted, because the parent is only marked and its hooks have not begun; the child then
    // shares its fate and skips the coming update.
    child.transform().SetParent(&parent.transform());
    engine::Ref<GameObject> ref(&child);
    rt.Step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnDestroy"}));
}

// What a hook of a dying object adds to it: a component goes with the object, a child is refused and stays a root.
TEST_F(Lifecycle, ADyingObjectsHooksCanAddNothingThatOutlivesItOrDangles) {
    enum class Hook { OnDisable, OnDestroy };
    struct Case {
        Hook hook;
        bool addChild;  // otherwise adds a component
    };
    const Case cases[] = {
        {Hook::OnDisable, false}, {Hook::OnDestroy, false}, {Hook::OnDisable, true}, {Hook::OnDestroy, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hook " << static_cast<int>(c.hook) << " child " << c.addChild);
        Runtime local;
        engine::LogCapture log;
        Journal journal;
        auto& dying = GameObject::Create("dying");
        auto& hooks = dying.AddComponent<Hooks>();
        // Separate from journal, so that entries from this earlier recorder cannot disturb the
        // check that the late one stays silent.
        Journal others;
        dying.AddComponent<Recorder>(others, "other");  // so that adding one more moves the component list
        engine::Ref<Recorder> added;
        engine::Ref<GameObject> child;
        // Runs inside the dying object's hook and tries one of two things, keeping a Ref to what
        // it made for the checks after the step.
        auto meddle = [&](Hooks& self) {
            if (c.addChild) {
                auto& made = GameObject::Create("late child");
                made.transform().SetParent(&self.transform());
                child = &made;
            } else {
                added = &self.gameObject().AddComponent<Recorder>(journal, "late");
            }
        };
        (c.hook == Hook::OnDisable ? hooks.onDisable : hooks.onDestroy) = meddle;
        engine::Destroy(&dying);
        local.Step(1 / 60.f);
        if (c.addChild) {
            ASSERT_TRUE(child);
            EXPECT_EQ(child->transform().parent(), nullptr);
            EXPECT_TRUE(log.Contains("SetParent: 'dying' is being destroyed; 'late child' was not moved under it"));
            EXPECT_EQ(GameObject::Find("late child"), child.get());
        } else {
            EXPECT_FALSE(added) << "the late component went with its object";
            EXPECT_TRUE(journal.empty()) << "a component added to a dying object runs no hook";
        }
        local.StepFrames(2);
    }
}

TEST_F(Lifecycle, ChildrenReadAsActiveInsideTheParentsAwakeAndOnEnable) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    auto& grandchild = GameObject::Create("grandchild");
    grandchild.transform().SetParent(&child.transform());
    grandchild.AddComponent<Recorder>(j, "g");
    auto& hooks = parent.AddComponent<Hooks>();
    std::vector<std::string> seen;
    // Makes one observer per hook. The name is captured by value because the parameter ends when
    // look returns; the rest is captured by reference and must outlive the hooks' runs.
    auto look = [&](const char* hook) {
        return [&, hook](Hooks& self) {
            seen.push_back(std::string(hook) + (child.activeInHierarchy() ? " child on" : " child off") +
                           (grandchild.activeInHierarchy() ? " grandchild on" : " grandchild off") + " found " +
                           std::to_string(self.gameObject().GetComponentsInChildren<Recorder>().size()));
        };
    };
    hooks.onAwake = look("Awake");
    hooks.onEnable = look("OnEnable");
    hooks.onDisable = look("OnDisable");
    // The whole subtree is marked active before the parent's Awake, so the parent sees both
    // descendants on and one recorder. On the way down it is marked inactive before OnDisable, and
    // the search, which skips inactive objects, finds none.
    parent.SetActive(true);
    parent.SetActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"Awake child on grandchild on found 1",
                                              "OnEnable child on grandchild on found 1",
                                              "OnDisable child off grandchild off found 0"}));
    EXPECT_EQ(j, (Journal{"g.Awake", "g.OnEnable", "g.OnDisable"})) << "children's hooks still run after the parent's";
}

TEST_F(Lifecycle, AHookThatDeactivatesAChildDuringActivationLeavesItAsleep) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>(j, "c");
    // Runs in the parent's OnEnable, before the child's turn, so the activation must look at the
    // child's state again when it gets there.
    parent.AddComponent<Hooks>().onEnable = [&](Hooks&) { child.SetActive(false); };
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(j.empty()) << "the child never woke";
}

}  // namespace
