// The runtime's delayed calls by name and its routines: what fires or resumes in a frame, and when.

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

// ---------------------------------------------------------------------------------------------------------------
// Invokes

std::uint64_t Runtime::AddInvoke(Behaviour& owner, std::string name, double firstDelay, double repeatEvery,
                                 std::function<void()> fn) {
    const std::uint64_t id = nextInvokeId_++;
    const double due = time_ + std::max(0.0, firstDelay);
    invokes_.emplace(id, Invoke{&owner, std::move(name), due, repeatEvery, std::move(fn)});
    invokeQueue_.push({due, nextInvokeSeq_++, id});
    return id;
}

void Runtime::CancelInvoke(std::uint64_t id) { invokes_.erase(id); }

const std::string* Runtime::InvokeName(std::uint64_t id) const {
    auto it = invokes_.find(id);
    return it == invokes_.end() ? nullptr : &it->second.name;
}

void Runtime::RunInvokes() {
    // Delayed calls live in game time: while it stands still nothing is due, not even a call of delay 0.
    if (timeScale_ <= 0.0f || deltaTime_ <= 0.0f) return;
    // Only calls queued before this step may fire in it, so a call that schedules another at delay 0 (or a
    // repeat of 0) fires once per frame instead of looping.
    const std::uint64_t seqLimit = nextInvokeSeq_;
    while (!invokeQueue_.empty()) {
        const DueEntry top = invokeQueue_.top();
        if (top.due > time_ || top.seq >= seqLimit) break;
        invokeQueue_.pop();
        auto it = invokes_.find(top.id);
        if (it == invokes_.end() || it->second.due != top.due) continue;  // cancelled or stale
        Invoke& inv = it->second;
        Behaviour* owner = inv.owner;
        if (!(owner->runBits() & Behaviour::kNotPending)) continue;  // goes with its object at the end of the frame
        std::function<void()> fn = inv.fn;                           // the call may cancel itself
        if (inv.repeat >= 0.0) {
            // A repeat keeps its place in the queue so that a frame spanning several periods fires it as often as
            // they say; one too small to move the due time on waits for the next frame instead.
            const double next = top.due + inv.repeat;
            inv.due = next;
            invokeQueue_.push({next, next > top.due ? top.seq : nextInvokeSeq_++, top.id});
        } else {
            invokes_.erase(it);
            std::erase(owner->invokes_, top.id);
        }
        if (fn) fn();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Routines

RoutineHandle Runtime::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy_ || owner.gameObject().destroyPending_) {
        Log("StartCoroutine: '" + owner.gameObject().name() + "' is inactive; the routine was not started");
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    Routine::Handle root = routine.release();
    root.promise().state = state.get();
    state->leaf = root;
    state->owner = &owner;
    RoutineSlot slot{root, state};
    startingRoutines_.push_back(state.get());
    ResumeRoutine(slot);
    startingRoutines_.pop_back();
    if (state->done || state->stopped) {
        DestroyRoutineSlot(slot);
        return RoutineHandle(state);
    }
    if (resumingRoutines_) {
        newRoutines_.push_back(std::move(slot));
    } else {
        routines_.push_back(std::move(slot));
    }
    return RoutineHandle(state);
}

void Runtime::ResumeRoutine(RoutineSlot& slot) {
    detail::RoutineState& s = *slot.state;
    s.wait = detail::WaitKind::None;
    s.awaited.reset();
    s.running = true;
    s.leaf.resume();
    s.running = false;
    s.frame = frameCount_;
    if (s.failed) [[unlikely]]
        ReportFailedRoutine(s);
}

// Kept out of line so that the resume above stays small enough to be inlined into the routine step.
[[gnu::noinline, gnu::cold]] void Runtime::ReportFailedRoutine(detail::RoutineState& s) {
    Log("A routine on '" + s.owner->gameObject().name() + "' ended with an exception: " + s.Extras().error);
    s.failed = false;
    s.done = true;
}

bool Runtime::ConditionMet(detail::RoutineState& s) {
    detail::RoutineExtras& extras = s.Extras();
    try {
        if (extras.condition && extras.condition() != extras.conditionWanted) return false;
        extras.condition = nullptr;
        return true;
    } catch (...) {
        extras.error = detail::DescribeCurrentException();
        ReportFailedRoutine(s);
        return false;
    }
}

void Runtime::DestroyRoutineSlot(RoutineSlot& slot) {
    if (slot.root) {
        slot.root.destroy();
        slot.root = {};
    }
    if (slot.state) {
        slot.state->leaf = {};
        slot.state->extras.reset();  // a handle may outlive the routine; what its wait condition holds need not
    }
}

void Runtime::StopRoutine(const RoutineHandle& handle) {
    if (handle.state()) handle.state()->stopped = true;
}

void Runtime::StopRoutinesOf(const Behaviour& owner) {
    for (auto& slot : routines_) {
        if (slot.state->owner == &owner) slot.state->stopped = true;
    }
    for (auto& slot : newRoutines_) {
        if (slot.state->owner == &owner) slot.state->stopped = true;
    }
    for (detail::RoutineState* s : startingRoutines_) {
        if (s->owner == &owner) s->stopped = true;
    }
    if (!resumingRoutines_) {
        // Not inside the routine step: free the frames now (the routine itself is not running).
        for (auto& slot : routines_) {
            if (slot.state->stopped && !slot.state->running) DestroyRoutineSlot(slot);
        }
        std::erase_if(routines_, [](const RoutineSlot& s) { return !s.root; });
    }
}

std::size_t Runtime::routineCount() const {
    std::size_t n = 0;
    for (const auto& s : routines_) n += (!s.state->done && !s.state->stopped) ? 1 : 0;
    for (const auto& s : newRoutines_) n += (!s.state->done && !s.state->stopped) ? 1 : 0;
    return n;
}

void Runtime::RunRoutines() {
    resumingRoutines_ = true;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& slot = routines_[i];
        detail::RoutineState& s = *slot.state;
        if (s.done || s.stopped || !slot.root) continue;
        if (!(s.owner->runBits() & Behaviour::kNotPending)) continue;
        if (s.frame >= frameCount_) continue;  // a wait never ends in the frame it began
        bool ready = false;
        switch (s.wait) {
            case detail::WaitKind::None:
            case detail::WaitKind::Frame:
                ready = true;
                break;
            case detail::WaitKind::GameTime:
                ready = time_ + 1e-9 >= s.until;
                break;
            case detail::WaitKind::RealTime:
                ready = realtime_ + 1e-9 >= s.until;
                break;
            case detail::WaitKind::Routine:
                ready = !s.awaited || s.awaited->done || s.awaited->stopped;
                break;
            case detail::WaitKind::Condition:
                ready = ConditionMet(s);
                break;
        }
        if (ready) ResumeRoutine(slot);
    }
    resumingRoutines_ = false;
    for (auto& slot : routines_) {
        if (slot.state->done || slot.state->stopped) DestroyRoutineSlot(slot);
    }
    std::erase_if(routines_, [](const RoutineSlot& s) { return !s.root; });
    for (auto& slot : newRoutines_) routines_.push_back(std::move(slot));
    newRoutines_.clear();
}

namespace detail {
std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace detail

}  // namespace engine
