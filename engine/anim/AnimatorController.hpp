#pragma once
// The state machine an Animator runs: parameters, and per layer the states (each a clip) and the transitions
// between them. Plain data, loaded from content/animations/controllers/ (see AnimationLoader) and shared by
// every Animator that uses it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// Bool and trigger: 0 or 1; int: a whole number.
    float defaultValue = 0.0f;
};

struct AnimatorCondition {
    enum class Mode {
        IsTrue,     // bool
        IsFalse,    // bool
        Triggered,  // trigger
        Greater,    // float, int
        Less,       // float, int
        Equals,     // int
        NotEquals,  // int
    };
    int parameter = 0;  // index into AnimatorController::parameters
    Mode mode = Mode::IsTrue;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int to = 0;                                 // index into the layer's states
    std::vector<AnimatorCondition> conditions;  // all must hold
    /// When set, the transition also waits until the state's normalised time (1 = end of the first pass of the
    /// clip, 2 = end of the second) has reached exitTime.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Cross-fade from the pose at the moment of the transition, in seconds; 0 switches at once.
    float durationSeconds = 0.0f;
    /// Normalised time at which the destination starts.
    float offset = 0.0f;
    /// Any-state transitions only: may restart the state that is already playing (a second hit re-flinches).
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    /// May be empty: the state then drives nothing (an "off" state of an overlay layer).
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;  // multiplier, >= 0
    /// Overrides the clip's own loop flag when set.
    bool overridesLoop = false;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;  // checked in order, after the layer's any-state transitions

    bool loops() const { return overridesLoop ? loop : (clip && clip->loop); }
    /// Seconds of one pass at speed 1; 0 for a state without a clip.
    float lengthSeconds() const { return clip ? clip->lengthSeconds : 0.0f; }
};

/// Layers are evaluated in order. The first layer owns every property that any clip of the controller drives and
/// puts back the rest value of those its current clip leaves out; a later layer overrides only the properties
/// its current clip drives.
struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked first, in order

    int FindState(std::string_view stateName) const;
};

class AnimatorController {
  public:
    std::string name;
    /// The child naming the clips assume, as written in the file; for people, not for code.
    std::string rig;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // at least one

    /// Index of the parameter, or -1.
    int FindParameter(std::string_view parameterName) const;
    /// Every distinct clip used by a state, in first-use order.
    std::vector<const AnimationClip*> Clips() const;
    /// The first state of that name, searching the layers in order; nullptr if none.
    const AnimatorState* FindState(std::string_view stateName) const;
};

}  // namespace engine
