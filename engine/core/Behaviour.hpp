#pragma once
// Behaviours: components with an enabled switch, lifecycle hooks, delayed calls by name and routines.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Collider2D;
struct Collision2D;

class Behaviour : public Component {
  public:
    Behaviour() { isBehaviour_ = true; }
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    /// Runs OnEnable/OnDisable when the change flips "active in hierarchy and enabled".
    void enabled(bool value);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks; see the engine's frame order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default Update and LateUpdate tell the runtime there is nothing to do, so behaviours that do not
    // override them (renderers, colliders) cost nothing per frame. An override should not call them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter(const Collision2D& /*collision*/) {}
    /// A pointer press landed on a collider of this object and no UI element took it.
    virtual void OnPointerDown() {}

    // Delayed calls by name, counted in game time: nothing fires while timeScale is 0. They keep running while
    // the object is inactive and die with the object.
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(std::string name, float firstDelay, float repeatEvery, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Routines. They end when the object is deactivated or destroyed (not when the behaviour is disabled).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  private:
    friend class Runtime;
    friend class GameObject;
    // What the update loops read, packed in one byte: a behaviour updates when all of kUpdateReady are set.
    enum RunBits : std::uint8_t {
        kLive = 1,         // OnEnable ran and OnDisable has not since
        kStarted = 2,      // Start ran
        kNotPending = 4,   // its object is not waiting to be destroyed
        kWantsUpdate = 8,  // Update is overridden
        kWantsLate = 16,   // LateUpdate is overridden
    };
    static constexpr std::uint8_t kUpdateReady = kLive | kStarted | kNotPending | kWantsUpdate;
    static constexpr std::uint8_t kLateReady = kLive | kStarted | kNotPending | kWantsLate;
    // The byte itself lives in the runtime, beside those of all other behaviours, so that the update loops walk
    // one small array instead of touching every behaviour object.
    void SetRunBit(RunBits bit, bool on);
    std::uint8_t runBits() const;
    std::uint32_t slot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool registered_ = false;     // in the runtime's update list
    std::vector<std::uint64_t> invokes_;
};

}  // namespace engine
