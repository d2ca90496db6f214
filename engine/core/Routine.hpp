#pragma once
// Routines: C++20 coroutines that a behaviour runs across frames.
//
//   engine::Routine IeBlink() {
//     co_await engine::WaitForSeconds{0.5f};   // game time: stands still while timeScale is 0
//     co_await engine::NextFrame{};
//     co_await IeOther();                       // runs another routine inline and waits for it
//     co_await engine::WaitUntil{[this] { return ready_; }};
//   }
//   StartCoroutine(IeBlink());
//
// A routine runs until its first wait as soon as it is started, and resumes after Update once its wait is over.
// An exception that escapes it ends that routine (and the routines it runs inline) with a log line naming the
// object; the object and its other routines go on.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Coroutine.hpp"

namespace engine {

class Behaviour;
class Runtime;

namespace detail {

enum class WaitKind { None, Frame, GameTime, RealTime, Routine, Condition };

/// What few routines need: kept apart so that the state the routine step walks every frame stays small.
struct RoutineExtras {
    std::function<bool()> condition;  // WaitUntil / WaitWhile: resume once it returns conditionWanted
    bool conditionWanted = true;
    std::string error;  // what ended a failed routine
};

/// Book-keeping of one started routine (the root of a chain of nested coroutines).
struct RoutineState {
    std::coroutine_handle<> leaf;  // innermost suspended coroutine: the one to resume
    WaitKind wait = WaitKind::None;
    double until = 0.0;                     // GameTime / RealTime: resume when the clock reaches this
    std::uint64_t frame = 0;                // Frame: resume in a later frame than this one
    std::shared_ptr<RoutineState> awaited;  // Routine: resume when this one is done
    Behaviour* owner = nullptr;
    bool done = false;
    bool stopped = false;
    bool running = false;                   // being resumed right now (guards against re-entrant stops)
    bool failed = false;                    // ended by an exception, described in extras->error
    std::unique_ptr<RoutineExtras> extras;  // made when first needed

    RoutineExtras& Extras() {
        if (!extras) extras = std::make_unique<RoutineExtras>();
        return *extras;
    }
};

/// What the exception being handled says, for the log line of a failed routine.
std::string DescribeCurrentException();

}  // namespace detail

class Routine {
  public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.state && p.state->failed) {
                    // The routines waiting inline for this one do not go on as if it had finished.
                    p.state->done = true;
                    return std::noop_coroutine();
                }
                if (p.continuation) {
                    p.state->leaf = p.continuation;
                    return p.continuation;
                }
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (!state) std::terminate();
            state->failed = true;
            state->Extras().error = detail::DescribeCurrentException();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a Routine from inside another runs it as a nested step of the same chain.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& child = handle_.promise();
        child.state = parent.promise().state;
        child.continuation = parent;
        child.state->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Names a routine started with StartCoroutine; await it from another routine to wait until it ends.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    /// True while the routine has neither finished nor been stopped.
    bool running() const { return state_ && !state_->done && !state_->stopped; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().state->wait = detail::WaitKind::Routine;
        h.promise().state->awaited = state_;
    }
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {
double GameTimeNow();
double RealTimeNow();
std::uint64_t FrameNow();
}  // namespace detail

/// Waits this many seconds of game time (scaled; stands still while timeScale is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().state->wait = detail::WaitKind::GameTime;
        h.promise().state->until = detail::GameTimeNow() + seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of real time (runs while game time is stopped).
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().state->wait = detail::WaitKind::RealTime;
        h.promise().state->until = detail::RealTimeNow() + seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().state->wait = detail::WaitKind::Frame;
        h.promise().state->frame = detail::FrameNow();
    }
    void await_resume() const noexcept {}
};

/// Waits until the condition returns true. It is checked when awaited (a condition already met goes on at once)
/// and then once a frame in the routine step; the wait ends with the object like the others.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto& extras = h.promise().state->Extras();
        extras.condition = condition;
        extras.conditionWanted = true;
        h.promise().state->wait = detail::WaitKind::Condition;
    }
    void await_resume() const noexcept {}
};

/// Waits while the condition returns true; checked like WaitUntil.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto& extras = h.promise().state->Extras();
        extras.condition = condition;
        extras.conditionWanted = false;
        h.promise().state->wait = detail::WaitKind::Condition;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
