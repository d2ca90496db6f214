#pragma once
// The runtime owns every object of the running game and steps frames in one fixed order:
//   input → fixed physics steps → Start/Update → routines → due invokes → LateUpdate
//   → pending destruction and scene load → render.
// The window loop, the headless loop and the tests all drive the game through Step().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Runtime;

/// An engine part that takes part in the frame (input, physics, UI events, rendering, audio). Modules are
/// created on first use through Runtime::Module<T>() and live as long as the runtime.
class RuntimeModule {
  public:
    virtual ~RuntimeModule() = default;
    /// Sorts modules within a stage, lower first (input reads before the UI dispatches).
    virtual int order() const { return 0; }
    /// First stage of the frame: read input, dispatch pointer events.
    virtual void PreUpdate() {}
    /// One fixed step of `dt` seconds of game time.
    virtual void FixedStep(float /*dt*/) {}
    /// After LateUpdate and the removal of destroyed objects.
    virtual void Render() {}
    /// Called for every object about to be removed, before its components are deleted.
    virtual void OnObjectRemoved(GameObject& /*object*/) {}
};

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime the static API (GameObject::Find, Time, Instantiate, ...) works on: the one made last that is
    /// still alive.
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    /// Advances one frame of `unscaledSeconds` real time (scaled by timeScale for game time).
    void Step(float unscaledSeconds);
    /// Steps `frames` frames of 1/60 s.
    void StepFrames(int frames, float unscaledSeconds = 1.0f / 60.0f);

    // Time.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double realtime() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    void timeScale(float value) { timeScale_ = value < 0.0f ? 0.0f : value; }
    std::uint64_t frameCount() const { return frameCount_; }

    // Objects.
    GameObject& CreateObject(std::string name);
    GameObject* Find(std::string_view name) const;
    /// Every live object (not yet removed), in creation order.
    std::vector<GameObject*> Objects() const;
    std::vector<GameObject*> RootObjects() const;
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(GameObject& object);
    GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent,
                            bool worldPosition);
    /// While a build scope is open, Awake/OnEnable of new behaviours wait; they run when the outermost closes.
    class BuildScope {
      public:
        explicit BuildScope(Runtime& rt) : rt_(rt) { ++rt_.buildDepth_; }
        ~BuildScope() { rt_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Runtime& rt_;
    };

    // Scenes.
    void RegisterScene(std::string name, std::function<void()> builder);
    bool IsSceneRegistered(std::string_view name) const;
    bool LoadScene(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    /// Builds a scene now, outside the frame (boot and tests); the same as a load that takes effect at once.
    bool LoadSceneImmediately(std::string_view name);

    // Modules.
    template <class T>
    T& Module() {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        if (it != moduleIndex_.end()) return static_cast<T&>(*modules_[it->second]);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddModule(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(modules_[it->second].get());
    }

    // Used by Behaviour; not for game code.
    std::uint64_t AddInvoke(Behaviour& owner, std::string name, double firstDelay, double repeatEvery,
                            std::function<void()> fn);
    void CancelInvoke(std::uint64_t id);
    const std::string* InvokeName(std::uint64_t id) const;
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(const Behaviour& owner);
    /// Number of routines not yet finished or stopped (tests check that nothing leaks).
    std::size_t routineCount() const;
    std::size_t pendingInvokeCount() const { return invokes_.size(); }
    void OnBehaviourAttached(Behaviour& behaviour, GameObject& object);
    void ActivateBehaviour(Behaviour& behaviour);  // OnEnable (and Awake first if needed)
    /// After a SetParent: the subtree now waits for removal exactly when it, or an ancestor, was destroyed.
    void OnReparented(GameObject& object);
    void DeactivateBehaviour(Behaviour& behaviour);  // OnDisable

  private:
    friend class GameObject;
    friend class Behaviour;
    struct Invoke {
        Behaviour* owner;
        std::string name;
        double due;
        double repeat;  // < 0: once
        std::function<void()> fn;
    };
    struct DueEntry {
        double due;
        std::uint64_t seq;
        std::uint64_t id;
        bool operator>(const DueEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct RoutineSlot {
        Routine::Handle root;
        std::shared_ptr<detail::RoutineState> state;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };

    void AddModule(std::type_index type, std::unique_ptr<RuntimeModule> module);
    void EndBuild();
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunInvokes();
    void RunLateUpdates();
    void RemoveDestroyed();
    void RemoveObject(GameObject& object);
    template <class Fn>
    void ForEachBehaviour(const std::vector<GameObject*>& objects, Fn fn);
    void Unregister(Behaviour& behaviour);
    void RefreshPending(GameObject& object, bool ancestorPending);
    static bool PendingInHierarchy(const GameObject& object);
    void ResumeRoutine(RoutineSlot& slot);
    void ReportFailedRoutine(detail::RoutineState& state);
    bool ConditionMet(detail::RoutineState& state);
    void DestroyRoutineSlot(RoutineSlot& slot);
    void ApplySceneLoad();

    static Runtime* current_;
    Runtime* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; compacted after removals
    std::vector<Behaviour*> behaviours_;                // creation order; null where removed
    std::vector<std::uint8_t> run_;                     // Behaviour::RunBits of behaviours_[i]
    long lateUpdaters_ = 0;                             // how many still may have a LateUpdate
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startBatch_;             // RunStarts' batch, kept for its capacity
    bool startsDue_ = false;                         // a behaviour was enabled since the last RunStarts
    std::vector<Ref<Behaviour>> pendingActivation_;  // attached or activated inside a build scope
    std::vector<Ref<GameObject>> toRemove_;          // Refs: an entry may name an object already removed
    std::vector<DelayedDestroy> delayedDestroys_;
    bool removingObjects_ = false;

    std::unordered_map<std::uint64_t, Invoke> invokes_;
    std::priority_queue<DueEntry, std::vector<DueEntry>, std::greater<>> invokeQueue_;
    std::uint64_t nextInvokeId_ = 1;
    std::uint64_t nextInvokeSeq_ = 1;

    std::vector<RoutineSlot> routines_;
    std::vector<RoutineSlot> newRoutines_;                 // started while routines are being resumed
    std::vector<detail::RoutineState*> startingRoutines_;  // running their first stretch inside StartRoutine
    bool resumingRoutines_ = false;

    std::map<std::string, std::function<void()>, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;

    std::vector<std::unique_ptr<RuntimeModule>> modules_;  // owned, in creation order
    std::vector<RuntimeModule*> stageOrder_;               // sorted by order(), stable
    std::unordered_map<std::type_index, std::size_t> moduleIndex_;

    int buildDepth_ = 0;
    std::uint64_t nextObjectId_ = 1;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float timeScale_ = 1.0f;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
