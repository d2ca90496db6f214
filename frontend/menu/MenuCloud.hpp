#pragma once
// A cloud of the menu's sky: drifts right at its own speed (world units per second of real time) and comes back
// in from the left once it has left the view, so the idle menu never stands still.

#include "engine/core/Behaviour.hpp"

namespace game {

class MenuCloud : public engine::Behaviour {
  public:
    float speed = 0.3f;
    /// World x beyond which the cloud wraps to -wrapX.
    float wrapX = 14.0f;

    void Update() override;
};

}  // namespace game
