#pragma once
// Ends its object's life a fixed time after each activation: deactivates it (a pooled object goes back to its
// pool) or destroys it. Each activation starts a new count.

#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class TimeLife : public engine::Behaviour {
  public:
    enum class ACTIVE : std::int32_t { DESTROY = 0, ACTIVE = 1 };

    // Set with the template, before Awake.
    ACTIVE eActive = ACTIVE::ACTIVE;
    /// Seconds.
    float fTimelife = 1.0f;
    /// Wait fTimelife × the time scale at creation instead of fTimelife. Both waits count game time, so an
    /// object created while the game was stopped (scale 0) ends in the next frame.
    bool bUnscaleTime = false;

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine IeTimeLife();

    engine::GameObject* _thisGameObject = nullptr;
    float _wait = 0.0f;
    float _waitScale = 0.0f;
};

}  // namespace game
