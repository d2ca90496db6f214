#pragma once
// Plays an AnimatorController on its object: parameters drive transitions between states, each state samples
// its clip onto the object and its children every Update.
//
// - Every property that any clip of the controller drives belongs to the animator while it is enabled: the
//   first layer writes it each frame (the clip's value, or the rest value it had when the animator was bound).
//   Code that moves such a property itself will be overwritten; keep code-driven joints out of the clips.
// - Disabled (or a disabled/inactive object): nothing is written, the pose stays as it is.
// - Each activation (OnEnable) starts over: parameters back to their defaults, every layer in its default
//   state at time 0, the pose written at once. This is what replays a label's appearance when it is shown again.
// - speed scales everything (0 holds the pose; transitions can still fire and start their state).
// - Triggers stay set until a transition that tests them fires (which consumes them) or ResetTrigger.
// - Per Update: advance time → at most one transition per layer (any-state transitions first, then the
//   state's, in file order) → write the pose → call the handlers of the clip events passed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationUpdateMode.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/PoseBinding.hpp"
#include "engine/core/Behaviour.hpp"

namespace engine {

class Animator : public Behaviour {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    /// Replaces the controller; binds again (the current pose becomes the rest pose) and starts over.
    void controller(std::shared_ptr<const AnimatorController> value);

    // Parameters. An unknown name or a parameter of another type is logged once per name and otherwise ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Switches at once to the state (in `layer`, or the first layer that has it when -1) at `normalizedTime`,
    /// and writes the pose when the animator is running. An unknown state is logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f, int layer = -1);

    /// Playback multiplier, >= 0 (negative values are taken as 0).
    float speed() const { return speed_; }
    void speed(float value) { speed_ = value < 0.0f ? 0.0f : value; }
    AnimationUpdateMode updateMode() const { return updateMode_; }
    void updateMode(AnimationUpdateMode mode) { updateMode_ = mode; }

    /// The layer's current state; "" without a controller or for an unknown layer.
    const std::string& currentStateName(int layer = 0) const;
    /// Time in the current state in passes of its clip (1 = the end of the first pass; keeps growing). A state
    /// without a clip reads 1.
    float normalizedTime(int layer = 0) const;
    /// True when any layer's current state has this name.
    bool IsInState(std::string_view stateName) const;
    bool IsInTransition(int layer = 0) const;
    int layerCount() const;

    /// Calls `handler` whenever a playing clip passes an event of this name. One handler per name.
    void OnEvent(std::string eventName, std::function<void()> handler);

    /// Takes the current pose as the rest pose and finds the children again (after the rig was rebuilt).
    void Rebind();

    void OnEnable() override;
    void Update() override;

  private:
    struct LayerPlayback {
        int state = 0;
        double seconds = 0.0;  // in the state, after state speed; grows past the clip's end
        float blendElapsed = 0.0f;
        float blendDuration = 0.0f;    // 0: not blending
        std::vector<float> blendFrom;  // the pose when the transition fired, per slot
    };

    const AnimatorLayer& Layer(int index) const { return controller_->layers[static_cast<std::size_t>(index)]; }
    /// nullptr for a layer without states or before the controller is set.
    const AnimatorState* CurrentState(int layer) const;
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool TryTransition(int layer);
    void Fire(int layer, const AnimatorTransition& transition);
    void Enter(int layer, int state, float normalizedTime, float blendSeconds);
    void Advance(float deltaSeconds);
    void EnsureBound();
    void StartOver();
    void WritePose();
    void DispatchEvents();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> parameters_;  // by controller parameter index; triggers 0/1
    std::vector<LayerPlayback> layers_;
    PoseBinding binding_;
    // Scratch buffers, one entry per bound slot.
    std::vector<float> values_;
    std::vector<std::uint8_t> written_;
    std::vector<float> layerValues_;
    std::vector<std::uint8_t> layerWritten_;
    std::vector<std::string> pendingEvents_;
    std::unordered_map<std::string, std::function<void()>> eventHandlers_;
    mutable std::vector<std::string> reportedNames_;
    float speed_ = 1.0f;
    AnimationUpdateMode updateMode_ = AnimationUpdateMode::Normal;
};

}  // namespace engine
