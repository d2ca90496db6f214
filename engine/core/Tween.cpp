/*
 * Turns elapsed clock time into an eased number on demand, counting from the start_ that the
 * constructor or Restart() last took.
 */
#include "engine/core/Tween.hpp"

#include "engine/core/Math.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

// Now() reads clock_ here, so clock_ must stay declared before start_.
Tween::Tween(float from, float to, float durationSeconds, Ease ease, Clock clock)
    : from_(from), to_(to), duration_(durationSeconds), ease_(ease), clock_(clock), start_(Now()) {}

double Tween::Now() const {
    const Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return 0.0;
    return clock_ == Clock::Game ? rt->time() : rt->realtime();
}

float Tween::progress() const {
    if (duration_ <= 0.0f) return 1.0f;
    return Clamp01(static_cast<float>((Now() - start_) / duration_));
}

float Tween::value() const { return LerpUnclamped(from_, to_, Evaluate(ease_, progress())); }

void Tween::Restart() { start_ = Now(); }

}  // namespace engine
