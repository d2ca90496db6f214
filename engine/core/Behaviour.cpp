/*
 * Gives a behaviour its switches, timers and coroutines by passing the work to the runtime of its
 * object. The behaviour itself keeps only its enabled flag and the ids of its timers, while run
 * bits sit in the runtime under the behaviour's slot. Timer ids are not removed when a timer ends,
 * so the code asks the runtime for a name and takes null to mean that the timer is over.
 */
#include "engine/core/Behaviour.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetRunBit(RunBits bit, bool on) {
    Runtime& rt = gameObject().runtime();
    std::uint8_t& run = rt.run_[slot_];
    // The counter moves only when the bit really changes, so setting it twice does not count the
    // behaviour twice.
    if (bit == kWantsLate && on != static_cast<bool>(run & bit)) rt.lateUpdaters_ += on ? 1 : -1;
    run = on ? static_cast<std::uint8_t>(run | bit) : static_cast<std::uint8_t>(run & ~bit);
}

std::uint8_t Behaviour::runBits() const { return gameObject().runtime().run_[slot_]; }

// The base hook does nothing but clear its own run bit, so an override that calls it clears that
// bit for itself too.
void Behaviour::Update() { SetRunBit(kWantsUpdate, false); }
void Behaviour::LateUpdate() { SetRunBit(kWantsLate, false); }

void Behaviour::enabled(bool value) {
    if (enabled_ == value) return;
    // Set before the runtime is told, so code run by that call already sees the new state.
    enabled_ = value;
    Runtime& rt = gameObject().runtime();
    if (value) {
        rt.ActivateBehaviour(*this);
    } else {
        rt.DeactivateBehaviour(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    invokes_.push_back(gameObject().runtime().AddInvoke(*this, std::move(name), delaySeconds, -1.0, std::move(fn)));
}

void Behaviour::InvokeRepeating(std::string name, float firstDelay, float repeatEvery, std::function<void()> fn) {
    // Invoke passes -1 for a timer that does not repeat, so a negative interval is raised to 0 to
    // keep it distinct.
    invokes_.push_back(gameObject().runtime().AddInvoke(*this, std::move(name), firstDelay, std::max(0.0f, repeatEvery),
                                                        std::move(fn)));
}

void Behaviour::CancelInvoke() {
    Runtime& rt = gameObject().runtime();
    // The list is moved out first, so the loop does not depend on the member while timers are
    // being cancelled.
    const auto ids = std::move(invokes_);
    invokes_.clear();
    for (auto id : ids) rt.CancelInvoke(id);
}

void Behaviour::CancelInvoke(std::string_view name) {
    Runtime& rt = gameObject().runtime();
    std::vector<std::uint64_t> keep;
    for (auto id : invokes_) {
        const std::string* n = rt.InvokeName(id);
        if (n && *n == name) {
            rt.CancelInvoke(id);
        } else if (n) {
            // Keeps live timers with other names; ids that no longer have a name are dropped along
            // the way.
            keep.push_back(id);
        }
    }
    invokes_ = std::move(keep);
}

bool Behaviour::IsInvoking() const {
    const Runtime& rt = gameObject().runtime();
    return std::any_of(invokes_.begin(), invokes_.end(), [&](auto id) { return rt.InvokeName(id) != nullptr; });
}

bool Behaviour::IsInvoking(std::string_view name) const {
    const Runtime& rt = gameObject().runtime();
    return std::any_of(invokes_.begin(), invokes_.end(), [&](auto id) {
        const std::string* n = rt.InvokeName(id);
        return n && *n == name;
    });
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return gameObject().runtime().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    // A handle that is empty or belongs to another behaviour is ignored.
    if (handle.state() && handle.state()->owner == this) gameObject().runtime().StopRoutine(handle);
}

void Behaviour::StopAllCoroutines() { gameObject().runtime().StopRoutinesOf(*this); }

}  // namespace engine
