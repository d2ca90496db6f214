#pragma once
// A value moving from one number to another over a fixed time along an easing curve, read off the runtime's
// clock: game time (stands still while timeScale is 0) or unscaled time (popups and result screens that move
// while the game is paused). Nothing needs to step it; read value() whenever it is needed.
//
//   engine::Tween pop(0.0f, 1.0f, 0.3f, engine::Ease::BackOut, engine::Tween::Clock::Unscaled);
//   ...in Update: transform().localScale(Vector3::one() * pop.value()); if (pop.done()) ...

#include "engine/core/Easing.hpp"

namespace engine {

class Tween {
  public:
    enum class Clock { Game, Unscaled };

    /// An idle tween: reads 0 and is done.
    Tween() = default;
    /// Starts now on `clock` (the current runtime's); a duration of 0 or less is done at once.
    Tween(float from, float to, float durationSeconds, Ease ease = Ease::Linear, Clock clock = Clock::Game);

    /// The eased value at the current time: `from` at the start, `to` from the end on (overshooting in between
    /// for back and elastic curves).
    float value() const;
    /// Progress 0..1 in time, before easing.
    float progress() const;
    bool done() const { return progress() >= 1.0f; }
    /// Starts again from now with the same ends and length.
    void Restart();

    float from() const { return from_; }
    float to() const { return to_; }
    float durationSeconds() const { return duration_; }

  private:
    double Now() const;

    float from_ = 0.0f;
    float to_ = 0.0f;
    float duration_ = 0.0f;
    Ease ease_ = Ease::Linear;
    Clock clock_ = Clock::Game;
    double start_ = 0.0;
};

}  // namespace engine
