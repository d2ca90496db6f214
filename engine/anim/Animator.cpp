/*
 * Runs a controller's layers for one object: time moves forward, transitions switch states, and
 * the resulting pose goes out through binding_. Update keeps a fixed order of Advance,
 * TryTransition per layer, WritePose and DispatchEvents, so handlers run once the new pose is in
 * place. State changes go through Enter, which also queues the events lying at the entry time.
 * parameters_ and layers_ run parallel to the controller's own lists and are indexed by its
 * numbers, so replacing controller_ has to be followed by StartOver.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoName;

// Time comparisons against exit times: a clip of 0.35 s stepped in 1/60 s frames should finish on the frame
// where the sum of the steps reaches 0.35, not one frame later because of rounding.
constexpr double kTimeEpsilon = 1e-5;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
    }
    return "?";
}

}  // namespace

// StartOver makes the parameters and states readable before the first OnEnable. The events it
// queues are dropped, because OnEnable starts over and queues them again.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
    StartOver();
    pendingEvents_.clear();
}

void Animator::controller(std::shared_ptr<const AnimatorController> value) {
    controller_ = std::move(value);
    // The bound slots come from the old controller's clips, so they must go before EnsureBound,
    // which does nothing while a binding exists.
    binding_.Clear();
    StartOver();
    if (controller_ && isActiveAndEnabled()) {
        EnsureBound();
        WritePose();
        DispatchEvents();
    } else {
        pendingEvents_.clear();
    }
}

void Animator::OnEnable() {
    if (!controller_) return;
    // An existing binding is kept across disable and enable, so the rest pose is still the one
    // taken when it was bound, not whatever pose the animation stopped in.
    EnsureBound();
    StartOver();
    WritePose();
    DispatchEvents();
}

void Animator::Update() {
    if (!controller_) return;
    EnsureBound();
    if (layers_.size() != controller_->layers.size()) StartOver();
    // With speed_ at 0 Advance returns at once, but the transitions below are still tested.
    Advance(AnimationDeltaTime(gameObject(), updateMode_) * speed_);
    // Layers are tested in order and Fire clears triggers at once: if layer 0 consumes a trigger,
    // layer 1 already reads it as unset in the same frame.
    for (int layer = 0; layer < layerCount(); ++layer) TryTransition(layer);
    WritePose();
    DispatchEvents();
}

void Animator::Rebind() {
    binding_.Clear();
    if (controller_) EnsureBound();
}

// Callers must have checked controller_, which is dereferenced here.
void Animator::EnsureBound() {
    if (!binding_.bound()) binding_.Bind(gameObject(), controller_->Clips());
}

// Resets playback but keeps event handlers, reported names and the binding. Without a controller
// the lists stay empty, which the getters read as no state.
void Animator::StartOver() {
    parameters_.clear();
    layers_.clear();
    pendingEvents_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) {
        // A trigger starts unset whatever its defaultValue says.
        parameters_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    }
    layers_.resize(controller_->layers.size());
    for (int layer = 0; layer < layerCount(); ++layer) {
        const AnimatorLayer& l = Layer(layer);
        if (l.states.empty()) {
            // -1 makes CurrentState return nullptr, so the other methods skip this layer.
            layers_[static_cast<std::size_t>(layer)].state = -1;
            continue;
        }
        const int state = std::clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1);
        Enter(layer, state, 0.0f, 0.0f);
    }
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

const AnimatorState* Animator::CurrentState(int layer) const {
    // Checked against layers_ rather than the controller, since the index is used on layers_
    // first.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    if (state < 0) return nullptr;
    return &Layer(layer).states[static_cast<std::size_t>(state)];
}

// ---- parameters

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    // Gives the index into parameters_ when both name and type match, otherwise -1. Setters then
    // do nothing and getters return false or 0.
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0 && controller_->parameters[static_cast<std::size_t>(index)].type == type &&
        static_cast<std::size_t>(index) < parameters_.size()) {
        return index;
    }
    // One message per name, whatever type was asked for: GetBool("x") followed by GetFloat("x")
    // logs the first failure. Without a controller nothing is logged.
    if (controller_ && std::find(reportedNames_.begin(), reportedNames_.end(), name) == reportedNames_.end()) {
        reportedNames_.emplace_back(name);
        Log("Animator on \"" + gameObject().name() + "\": controller \"" + controller_->name + "\" has no " +
            TypeName(type) + " parameter \"" + std::string(name) + "\"");
    }
    return -1;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && parameters_[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = 0.0f;
}

bool Animator::GetTrigger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && parameters_[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Parameter(name, AnimatorParameterType::Float);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? parameters_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = Parameter(name, AnimatorParameterType::Int);
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(parameters_[static_cast<std::size_t>(i)]) : 0;
}

// ---- states and transitions

void Animator::Play(std::string_view stateName, float normalizedTime, int layer) {
    if (!controller_) return;
    if (layers_.size() != controller_->layers.size()) StartOver();
    int foundLayer = -1;
    int foundState = -1;
    // The loop ends at the first layer that has the state. With a layer given, the others are
    // skipped, so an index out of range finds nothing and ends in the log message.
    for (int l = 0; l < layerCount() && foundState < 0; ++l) {
        if (layer >= 0 && l != layer) continue;
        foundState = Layer(l).FindState(stateName);
        foundLayer = l;
    }
    if (foundState < 0) {
        Log("Animator on \"" + gameObject().name() + "\": controller \"" + controller_->name + "\" has no state \"" +
            std::string(stateName) + "\"");
        return;
    }
    // A blend time of 0 also ends a cross-fade still running in that layer.
    Enter(foundLayer, foundState, std::max(0.0f, normalizedTime), 0.0f);
    if (isActiveAndEnabled()) {
        EnsureBound();
        WritePose();
        DispatchEvents();
    } else {
        // The state is set but its entry events are dropped. OnEnable starts over, so a state
        // chosen while inactive lasts until the next activation at most.
        pendingEvents_.clear();
    }
}

const std::string& Animator::currentStateName(int layer) const {
    const AnimatorState* state = CurrentState(layer);
    return state ? state->name : kNoName;
}

float Animator::normalizedTime(int layer) const {
    const AnimatorState* state = CurrentState(layer);
    if (!state) return 0.0f;
    const float length = state->lengthSeconds();
    // A state without length counts as finished: an exitTime of 1 is met at once, while one of 2
    // is never reached.
    if (length <= 0.0f) return 1.0f;
    // 0.7 s into a clip of 0.35 s gives 2, the end of the second pass. Time is not wrapped here,
    // even for a looping state.
    return static_cast<float>(layers_[static_cast<std::size_t>(layer)].seconds / length);
}

bool Animator::IsInState(std::string_view stateName) const {
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        const AnimatorState* state = CurrentState(layer);
        if (state && state->name == stateName) return true;
    }
    return false;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return layers_[static_cast<std::size_t>(layer)].blendDuration > 0.0f;
}

// An empty list holds, which is how a transition with just an exitTime passes. An index outside
// parameters_ makes the whole test fail.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : transition.conditions) {
        if (c.parameter < 0 || static_cast<std::size_t>(c.parameter) >= parameters_.size()) return false;
        const float v = parameters_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case Mode::IsTrue:
            case Mode::Triggered:
                holds = v != 0.0f;
                break;
            case Mode::IsFalse:
                holds = v == 0.0f;
                break;
            case Mode::Greater:
                holds = v > c.threshold;
                break;
            case Mode::Less:
                holds = v < c.threshold;
                break;
            case Mode::Equals:
                // Exact comparison suits the loader's rule that Equals and NotEquals go with int
                // parameters, which are stored as whole numbers.
                holds = v == c.threshold;
                break;
            case Mode::NotEquals:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes the first transition that passes and stops, so file order is priority, and a layer moves
// at most one state per call.
bool Animator::TryTransition(int layer) {
    const AnimatorState* current = CurrentState(layer);
    if (!current) return false;
    const AnimatorLayer& l = Layer(layer);
    const int currentIndex = layers_[static_cast<std::size_t>(layer)].state;
    for (const AnimatorTransition& t : l.anyStateTransitions) {
        // Without this a condition that stays true would restart the state on every Update.
        if (t.to == currentIndex && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            Fire(layer, t);
            return true;
        }
    }
    const double normalized = normalizedTime(layer);
    for (const AnimatorTransition& t : current->transitions) {
        // exitTime is a threshold, not a moment: a looping state past 1 keeps meeting an exitTime
        // of 1 and leaves as soon as its conditions hold.
        if (t.hasExitTime && normalized + kTimeEpsilon < t.exitTime) continue;
        if (ConditionsHold(t)) {
            Fire(layer, t);
            return true;
        }
    }
    return false;
}

// Clears just the triggers this transition tests; other set triggers wait for their own
// transition.
void Animator::Fire(int layer, const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        if (c.mode == AnimatorCondition::Mode::Triggered) parameters_[static_cast<std::size_t>(c.parameter)] = 0.0f;
    }
    Enter(layer, transition.to, transition.offset, transition.durationSeconds);
}

void Animator::Enter(int layer, int state, float normalizedTime, float blendSeconds) {
    LayerPlayback& p = layers_[static_cast<std::size_t>(layer)];
    p.state = state;
    const AnimatorState& s = Layer(layer).states[static_cast<std::size_t>(state)];
    // An offset of 0.5 into a clip of 0.35 s starts at 0.175 s; a state without a clip starts at
    // 0.
    p.seconds = static_cast<double>(normalizedTime) * s.lengthSeconds();
    p.blendElapsed = 0.0f;
    p.blendDuration = 0.0f;
    if (blendSeconds > 0.0f && binding_.bound()) {
        // Must happen before WritePose puts the new state on the object. A transition that
        // interrupts a fade therefore starts from the half-blended pose on screen, without a jump.
        binding_.Capture(p.blendFrom);
        p.blendDuration = blendSeconds;
    }
    if (s.clip) {
        std::vector<const AnimationClip::Event*> events;
        // Both ends are the entry time, so this asks for events at that exact moment. Advance
        // later starts its range at the same point with the flag false.
        s.clip->CollectEvents(p.seconds, p.seconds, s.loops(), true, events);
        for (const auto* e : events) pendingEvents_.push_back(e->name);
    }
}

void Animator::Advance(float deltaSeconds) {
    if (deltaSeconds <= 0.0f) return;
    std::vector<const AnimationClip::Event*> events;
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        const AnimatorState* s = CurrentState(layer);
        if (!s) continue;
        LayerPlayback& p = layers_[static_cast<std::size_t>(layer)];
        const double from = p.seconds;
        p.seconds += static_cast<double>(deltaSeconds) * s->speed;
        if (s->clip && p.seconds > from) s->clip->CollectEvents(from, p.seconds, s->loops(), false, events);
        if (p.blendDuration > 0.0f) {
            // State speed does not shorten the fade: with a state speed of 2, a step of 0.01 s
            // moves the clip by 0.02 s and the fade by 0.01 s. The animator's own speed is already
            // in deltaSeconds and scales both.
            p.blendElapsed += deltaSeconds;
            // Zero marks the fade as finished for IsInTransition and WritePose.
            if (p.blendElapsed >= p.blendDuration) p.blendDuration = 0.0f;
        }
    }
    // Names are copied, so the queue does not depend on the clips staying alive while handlers
    // run.
    for (const auto* e : events) pendingEvents_.push_back(e->name);
}

// ---- pose and events

void Animator::WritePose() {
    // Builds the whole pose in values_ first and writes it once, so the object never shows one
    // layer without those after it.
    const std::size_t n = binding_.size();
    values_.assign(n, 0.0f);
    written_.assign(n, 0);
    layerValues_.resize(n);
    layerWritten_.resize(n);
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        const AnimatorState* s = CurrentState(layer);
        if (!s) continue;
        const LayerPlayback& p = layers_[static_cast<std::size_t>(layer)];
        // The first layer puts back the rest value of whatever its clip leaves out; later layers only add theirs.
        for (std::size_t i = 0; i < n; ++i) {
            layerValues_[i] = layer == 0 ? binding_.rest(static_cast<int>(i)) : 0.0f;
            // Layer 0 marks all slots as written. A later layer starts with none marked, so the
            // slots its clip leaves out keep the value of the layers before it.
            layerWritten_[i] = layer == 0 ? 1 : 0;
        }
        if (s->clip) binding_.Sample(*s->clip, s->clip->LocalTime(p.seconds, s->loops()), layerValues_, layerWritten_);
        const float weight = p.blendDuration > 0.0f ? Clamp01(p.blendElapsed / p.blendDuration) : 1.0f;
        // A captured pose of another size belongs to an earlier binding and cannot be matched slot
        // by slot, so the fade is skipped.
        const bool blending = weight < 1.0f && p.blendFrom.size() == n;
        for (std::size_t i = 0; i < n; ++i) {
            if (!layerWritten_[i]) continue;
            float v = layerValues_[i];
            // With 0.025 s of a 0.1 s fade gone the weight is 0.25, and a slot going from 10 to 50
            // gets 20. Stepped slots take the new value at once.
            if (blending && !binding_.steps(static_cast<int>(i))) v = p.blendFrom[i] + (v - p.blendFrom[i]) * weight;
            values_[i] = v;
            written_[i] = 1;
        }
    }
    binding_.Write(values_, written_);
}

void Animator::OnEvent(std::string eventName, std::function<void()> handler) {
    // A second call for the same name replaces the first; an empty handler turns the name off, as
    // DispatchEvents skips it.
    eventHandlers_[std::move(eventName)] = std::move(handler);
}

void Animator::DispatchEvents() {
    if (pendingEvents_.empty()) return;
    // Handlers may play other states, which queues new events; those are dispatched by that call.
    std::vector<std::string> events;
    events.swap(pendingEvents_);
    for (const std::string& name : events) {
        // Looked up afresh for each name, because a handler may call OnEvent and change the map.
        const auto it = eventHandlers_.find(name);
        if (it != eventHandlers_.end() && it->second) {
            const auto handler = it->second;  // the handler may replace itself
            handler();
        }
    }
}

}  // namespace engine
