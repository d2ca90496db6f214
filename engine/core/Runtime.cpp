/*
 * Runs the frame loop and the life cycle of objects and behaviours. Step advances the clocks, runs
 * fixed steps, behaviour hooks, routines and invokes, then removes destroyed objects, applies a
 * requested scene load and renders. Behaviours sit in two parallel arrays, behaviours_ and run_,
 * both indexed by slot_; the update loops test only the bits in run_, so a state change must keep
 * those bits in step. Creation and destruction are deferred: an open build scope holds back Awake
 * and OnEnable until EndBuild, and Destroy only marks and queues until RemoveDestroyed.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace engine {

Runtime* Runtime::current_ = nullptr;

namespace {

Behaviour* AsBehaviour(const std::unique_ptr<Component>& component) {
    // The cast is unchecked, so isBehaviour() may be true only for classes derived from Behaviour.
    return component->isBehaviour() ? static_cast<Behaviour*>(component.get()) : nullptr;
}

// A frame that falls far behind (a debugger pause, a slow machine) must not turn into hundreds of physics steps.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// Runtimes nest: the new one becomes current and remembers the one before it, which the destructor
// puts back.
Runtime::Runtime() : previous_(current_) { current_ = this; }

Runtime::~Runtime() {
    // Tear down like a final scene change: every object gets OnDisable/OnDestroy, then modules go.
    for (auto& object : objects_) {
        // Only roots are marked, since RemoveObject collects their children. A root that Destroy
        // had already queued ends up in toRemove_ twice, which is harmless: its second Ref reads
        // as empty.
        if (object && !object->transform().parent()) object->destroyPending_ = true;
    }
    for (auto& object : objects_) {
        if (object && object->destroyPending_ && !object->transform().parent()) toRemove_.emplace_back(object.get());
    }
    RemoveDestroyed();
    for (auto& slot : routines_) DestroyRoutineSlot(slot);
    for (auto& slot : newRoutines_) DestroyRoutineSlot(slot);
    routines_.clear();
    newRoutines_.clear();
    // Modules go after the objects because RemoveObject still calls OnObjectRemoved on each of
    // them.
    modules_.clear();
    if (current_ == this) current_ = previous_;
}

Runtime& Runtime::Current() {
    assert(current_ && "no engine::Runtime exists");
    return *current_;
}

Runtime* Runtime::CurrentOrNull() { return current_; }

void Runtime::AddModule(std::type_index type, std::unique_ptr<RuntimeModule> module) {
    // The index is taken before the push and stays valid because modules_ keeps its insertion
    // order. Only stageOrder_ is sorted, and the stable sort leaves modules of equal order() in
    // the order they were added.
    moduleIndex_.emplace(type, modules_.size());
    stageOrder_.push_back(module.get());
    modules_.push_back(std::move(module));
    std::stable_sort(stageOrder_.begin(), stageOrder_.end(),
                     [](const RuntimeModule* a, const RuntimeModule* b) { return a->order() < b->order(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

void Runtime::Step(float unscaledSeconds) {
    // A negative step counts as zero, so neither clock ever runs backwards here.
    unscaledDeltaTime_ = std::max(0.0f, unscaledSeconds);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    realtime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;

    // Modules may be added by hooks during the frame; index loops keep that safe.
    for (std::size_t i = 0; i < stageOrder_.size(); ++i) stageOrder_[i]->PreUpdate();

    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the accumulator a hair short. With
    // a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over.
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        for (std::size_t i = 0; i < stageOrder_.size(); ++i) stageOrder_[i]->FixedStep(Time::fixedDeltaTime);
    }
    // At the cap, the backlog is cut to one step at most. With a fixed step of 0.02, a frame of
    // 1.0 runs 8 steps (0.16) and keeps 0.02 of the remaining 0.84, so later frames do not have to
    // catch up.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, 1.0 * Time::fixedDeltaTime);

    RunStarts();
    RunUpdates();
    RunRoutines();
    RunInvokes();
    RunLateUpdates();

    for (auto& d : delayedDestroys_) {
        // Without a delay Destroy only marks and queues, so it does not change the list being
        // walked. The due time is game time and stands still while timeScale is 0.
        if (d.object && d.due <= time_) Destroy(*d.object);
    }
    std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) { return !d.object || d.due <= time_; });
    // Removal and scene load come before Render, so the picture shows neither removed objects nor
    // the old scene. Behaviours of a scene built here get their Start in the next frame.
    RemoveDestroyed();
    ApplySceneLoad();

    for (std::size_t i = 0; i < stageOrder_.size(); ++i) stageOrder_[i]->Render();
}

void Runtime::StepFrames(int frames, float unscaledSeconds) {
    for (int i = 0; i < frames; ++i) Step(unscaledSeconds);
}

void Runtime::RunStarts() {
    // Without a behaviour enabled since the last pass, every entry left is one that still waits (disabled or
    // destroyed before its Start), and the pass would only put them back in the same order.
    if (pendingStart_.empty() || !startsDue_) return;
    // Cleared before any Start runs, so that a behaviour enabled by one of them sets it again for
    // the next frame.
    startsDue_ = false;
    // Start may enable more behaviours; those wait for the next frame. The two lists trade places, so neither
    // is allocated again.
    std::vector<Behaviour*>& batch = startBatch_;
    batch.clear();
    batch.swap(pendingStart_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Behaviour* b = batch[i];
        if (!b) continue;
        // A behaviour disabled and enabled again before its Start is queued twice; the second
        // entry stops here.
        if (b->started_) continue;
        // A disabled behaviour goes back into the queue, while one whose object is being destroyed
        // is dropped for good.
        if (!b->enabledCalled_ || b->gameObject().destroyPending_) {
            if (!b->gameObject().destroyPending_) pendingStart_.push_back(b);
            continue;
        }
        // Set before the call, so that disabling and enabling itself inside Start does not queue
        // the behaviour again.
        b->started_ = true;
        b->SetRunBit(Behaviour::kStarted, true);
        b->Start();
    }
}

void Runtime::RunUpdates() {
    // The count is fixed up front, so behaviours attached during the pass wait for the next one.
    // The bits are read at each turn, so one switched off by an earlier Update is already skipped.
    // Indexing is needed because an Update may attach behaviours and make both arrays reallocate.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if ((run_[i] & Behaviour::kUpdateReady) == Behaviour::kUpdateReady) behaviours_[i]->Update();
    }
}

void Runtime::RunLateUpdates() {
    // lateUpdaters_ counts the registered behaviours with kWantsLate set, so that bit and the
    // counter have to change together.
    if (lateUpdaters_ == 0) return;
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if ((run_[i] & Behaviour::kLateReady) == Behaviour::kLateReady) behaviours_[i]->LateUpdate();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Objects

GameObject& Runtime::CreateObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextObjectId_++));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    return ref;
}

GameObject* Runtime::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        // The oldest match wins. Slots can be null while a removal is under way, and an object
        // waiting for removal can still be found.
        if (o && o->activeInHierarchy_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (o) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Runtime::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && !o->transform().parent()) out.push_back(o.get());
    }
    return out;
}

void Runtime::Destroy(GameObject& object, float delaySeconds) {
    if (object.destroyPending_) return;
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({Ref<GameObject>(&object), time_ + delaySeconds});
        return;
    }
    // Only this object gets the flag; its descendants just lose their kNotPending bit. That lets a
    // child moved out of the tree in time survive.
    object.destroyPending_ = true;
    RefreshPending(object, true);
    toRemove_.emplace_back(&object);
}

bool Runtime::PendingInHierarchy(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().destroyPending_) return true;
    }
    return false;
}

void Runtime::OnReparented(GameObject& object) { RefreshPending(object, PendingInHierarchy(object)); }

// A subtree stops updating, firing invokes and resuming routines while it waits for removal, and starts again if
// it is taken out of the destroyed tree before the end of the frame (a trail or smoke left behind by its carrier).
void Runtime::RefreshPending(GameObject& object, bool pending) {
    // An object destroyed in its own right stays pending, with everything below it, even under a
    // parent that is not.
    pending = pending || object.destroyPending_;
    for (const auto& c : object.components_) {
        // slot_ is meaningful only while the behaviour is registered, hence the check before
        // touching its bit.
        if (Behaviour* b = AsBehaviour(c); b && b->registered_) b->SetRunBit(Behaviour::kNotPending, !pending);
    }
    for (Transform* child : object.transform().children()) RefreshPending(child->gameObject(), pending);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because ApplySceneLoad looks only at roots; calling this on a
    // child keeps the whole tree.
    object.transform().root()->gameObject().dontDestroyOnLoad_ = true;
}

GameObject* Runtime::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent,
                                 bool worldPosition) {
    if (!prefab) {
        Log("Instantiate: the prefab is empty");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        BuildScope scope(*this);
        root = &CreateObject(prefab.name());
        // Parented before the build, because OnBehaviourAttached looks up the parent chain to set
        // each behaviour's pending bit.
        if (parent) root->transform().SetParent(parent, false);
        prefab.Build(*root);
        // The pose is applied after the builder, so it replaces any the builder gave the root, and
        // while the scope is still open, so Awake already sees it.
        if (worldPosition) {
            root->transform().position(position);
            root->transform().rotation(rotation);
        } else {
            root->transform().localPosition(position);
            root->transform().localRotation(rotation);
        }
    }
    return root;
}

void Runtime::OnBehaviourAttached(Behaviour& behaviour, GameObject& object) {
    behaviour.slot_ = static_cast<std::uint32_t>(behaviours_.size());
    behaviours_.push_back(&behaviour);
    // Every behaviour starts out wanting both Update and LateUpdate. The slot and bits must exist
    // before ActivateBehaviour, which sets further bits and may run Awake at once.
    const std::uint8_t notPending = PendingInHierarchy(object) ? 0 : Behaviour::kNotPending;
    run_.push_back(notPending | Behaviour::kWantsUpdate | Behaviour::kWantsLate);
    ++lateUpdaters_;
    behaviour.registered_ = true;
    ActivateBehaviour(behaviour);
}

void Runtime::ActivateBehaviour(Behaviour& b) {
    GameObject& go = b.gameObject();
    // An inactive object is left untouched, so its first Awake waits until it is activated. The
    // second test keeps components added during removal from running any hook.
    if (!go.activeInHierarchy_ || go.beingRemoved_) return;
    if (buildDepth_ > 0) {
        pendingActivation_.push_back(Ref<Behaviour>(&b));
        return;
    }
    if (!b.awoken_) {
        // Set before the call, so that an activation from inside Awake cannot run it twice. Awake
        // comes before the enabled_ test, so a disabled behaviour gets it too.
        b.awoken_ = true;
        b.Awake();
        // Awake may have deactivated the object or disabled the behaviour.
        if (!go.activeInHierarchy_) return;
    }
    if (b.enabled_ && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.SetRunBit(Behaviour::kLive, true);
        b.OnEnable();
        // Start is queued once OnEnable returns, even if OnEnable disabled the behaviour again;
        // RunStarts checks enabledCalled_ and keeps it waiting.
        if (!b.started_) {
            pendingStart_.push_back(&b);
            startsDue_ = true;
        }
    }
}

void Runtime::DeactivateBehaviour(Behaviour& b) {
    // Pairs the hooks: OnDisable runs only after an OnEnable that has not yet been answered by
    // one.
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    b.SetRunBit(Behaviour::kLive, false);
    b.OnDisable();
}

void Runtime::EndBuild() {
    // Only the outermost scope activates anything, so a prefab instantiated inside a builder wakes
    // together with what surrounds it.
    if (--buildDepth_ > 0) return;
    // Awake and OnEnable of everything built, in the order it was attached.
    while (!pendingActivation_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        // Swapped out first, because an Awake may instantiate a prefab and come back here. That
        // inner call then finds just its own behaviours, wakes them, and this batch goes on. The
        // Refs skip any behaviour removed meanwhile.
        batch.swap(pendingActivation_);
        for (auto& ref : batch) {
            if (Behaviour* b = ref.get()) ActivateBehaviour(*b);
        }
    }
}

void Runtime::RemoveDestroyed() {
    // A hook may lead back here during a removal. The nested call returns at once, and the outer
    // loop picks up whatever was queued.
    if (removingObjects_) return;
    removingObjects_ = true;
    bool removedAny = false;
    // OnDestroy handlers may destroy more objects; keep going until nothing is left.
    while (!toRemove_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(toRemove_);
        for (const Ref<GameObject>& ref : batch) {
            GameObject* o = ref.get();
            if (!o) continue;
            // A child destroyed together with its parent goes with the parent.
            bool ancestorPending = false;
            for (Transform* p = o->transform().parent(); p; p = p->parent()) {
                if (p->gameObject().destroyPending_ && p->gameObject().alive()) ancestorPending = true;
            }
            // The entry can be dropped, not queued again, because removing the ancestor collects
            // this object with its subtree.
            if (ancestorPending) continue;
            RemoveObject(*o);
            removedAny = true;
        }
    }
    removingObjects_ = false;
    if (!removedAny) return;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    // Closes the gaps left by Unregister without changing the update order. From A, null, B, C the
    // result is A, B, C, and the slot_ of B goes from 2 to 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[kept] = behaviours_[i];
        run_[kept] = run_[i];
        behaviours_[kept]->slot_ = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    behaviours_.resize(kept);
    run_.resize(kept);
}

void Runtime::RemoveObject(GameObject& root) {
    // Collect the subtree, parents before children. From here on the tree is closed: SetParent refuses to move
    // anything in or out, and a component that a hook adds joins the cleanup below without running a hook.
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
    }
    for (GameObject* o : tree) {
        // The whole tree is flagged before the first hook runs, so no hook sees it half closed.
        o->destroyPending_ = true;
        o->beingRemoved_ = true;
    }
    RefreshPending(root, true);

    // Index loops: hooks may add components to the very objects being walked.
    ForEachBehaviour(tree, [this](Behaviour& b) { DeactivateBehaviour(b); });
    ForEachBehaviour(tree, [](Behaviour& b) {
        // A behaviour that never had its Awake gets no OnDestroy either.
        if (b.awoken_) b.OnDestroy();
    });
    for (GameObject* o : tree) {
        // Modules are told while the objects and their parent links are still intact.
        for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectRemoved(*o);
    }
    root.transform().DetachFromParent();
    // Done after the hooks, so that invokes, routines and components they added are cleaned up as
    // well.
    ForEachBehaviour(tree, [this](Behaviour& b) { Unregister(b); });
    for (GameObject* o : tree) {
        // Marked dead before anything is deleted, so a Ref used in a destructor already reads as
        // empty.
        for (const auto& c : o->components_) c->MarkDead();
        o->MarkDead();
    }
    // Take the objects out of the list before deleting them (a destructor may create objects), children first so
    // no transform points at a freed parent. One pass finds their places: only this tree is being removed now.
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>*> slots;
    slots.reserve(tree.size());
    for (auto& slot : objects_) {
        // The map points into objects_, so nothing may be added to that list until the loop below
        // has moved the objects out. Each move leaves a null slot, which RemoveDestroyed erases at
        // the end.
        if (slot && slot->beingRemoved_) slots.emplace(slot.get(), &slot);
    }
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.reserve(tree.size());
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (const auto found = slots.find(*it); found != slots.end()) doomed.push_back(std::move(*found->second));
    }
    doomed.clear();
}

template <class Fn>
void Runtime::ForEachBehaviour(const std::vector<GameObject*>& objects, Fn fn) {
    for (GameObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (Behaviour* b = AsBehaviour(o->components_[i])) fn(*b);
        }
    }
}

void Runtime::Unregister(Behaviour& b) {
    for (auto id : b.invokes_) CancelInvoke(id);
    b.invokes_.clear();
    StopRoutinesOf(b);
    if (!b.registered_) return;
    if (run_[b.slot_] & Behaviour::kWantsLate) --lateUpdaters_;
    // Nulled rather than erased, so the slots of other behaviours stay valid; the zero bits make
    // the update loops pass over the gap.
    behaviours_[b.slot_] = nullptr;
    run_[b.slot_] = 0;
    b.registered_ = false;
    // RunStarts skips these nulls, so no pointer to the freed behaviour stays in the queue.
    std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes

void Runtime::RegisterScene(std::string name, std::function<void()> builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

bool Runtime::IsSceneRegistered(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool Runtime::LoadScene(std::string_view name) {
    if (!IsSceneRegistered(name)) {
        Log("LoadScene: there is no scene named '" + std::string(name) + "'");
        return false;
    }
    // Only the request is stored; a later call in the same frame replaces it.
    pendingScene_ = std::string(name);
    return true;
}

bool Runtime::LoadSceneImmediately(std::string_view name) {
    if (!LoadScene(name)) return false;
    ApplySceneLoad();
    return true;
}

void Runtime::ApplySceneLoad() {
    if (pendingScene_.empty()) return;
    // The request is cleared first, so a LoadScene made by a hook or by the builder is kept for
    // the next time this runs.
    const std::string name = std::exchange(pendingScene_, {});
    for (GameObject* root : RootObjects()) {
        if (!root->dontDestroyOnLoad_) Destroy(*root);
    }
    RemoveDestroyed();
    activeScene_ = name;
    // The result needs no check, because LoadScene accepts registered names only.
    auto it = scenes_.find(name);
    // Holds back every Awake until the whole scene is built, so an Awake can find objects created
    // after its own.
    BuildScope scope(*this);
    it->second();
}

// ---------------------------------------------------------------------------------------------------------------
// Static front doors

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return Runtime::Current().Instantiate(prefab, position, rotation, parent, true);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Runtime::Current().Instantiate(prefab, {}, {}, parent, false);
}

void Destroy(GameObject* object, float delaySeconds) {
    // Null is ignored. The object's own runtime is used, which need not be the current one.
    if (object) object->runtime().Destroy(*object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) object->runtime().DontDestroyOnLoad(*object);
}

const std::string& Prefab::name() const {
    // Static, so the reference returned for a null prefab stays valid.
    static const std::string empty;
    return data_ ? data_->name : empty;
}

void SceneManager::Register(std::string name, Builder builder) {
    Runtime::Current().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::IsRegistered(std::string_view name) { return Runtime::Current().IsSceneRegistered(name); }
bool SceneManager::LoadScene(std::string_view name) { return Runtime::Current().LoadScene(name); }
const std::string& SceneManager::ActiveSceneName() { return Runtime::Current().activeSceneName(); }

float Time::deltaTime() { return Runtime::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Runtime::Current().unscaledDeltaTime(); }
// A float loses fine steps as the clock grows: from 131072 seconds on, neighbouring values are
// 1/64 second apart. timeAsDouble keeps the full precision.
float Time::time() { return static_cast<float>(Runtime::Current().time()); }
double Time::timeAsDouble() { return Runtime::Current().time(); }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::Current().realtime()); }
float Time::timeScale() { return Runtime::Current().timeScale(); }
void Time::timeScale(float value) { Runtime::Current().timeScale(value); }
std::uint64_t Time::frameCount() { return Runtime::Current().frameCount(); }

namespace detail {
// Waits take their deadlines from these clocks in double, so long sessions do not blur them.
double GameTimeNow() { return Runtime::Current().time(); }
double RealTimeNow() { return Runtime::Current().realtime(); }
std::uint64_t FrameNow() { return Runtime::Current().frameCount(); }
}  // namespace detail

}  // namespace engine
