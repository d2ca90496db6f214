#pragma once
// Slides a background layer (a cloud, a bank of mist) slowly towards −x; once it has left the battlefield on the
// left it comes back in from the right, so the sky keeps moving without ever emptying.

#include "engine/core/Behaviour.hpp"

namespace game {

class BackgroundDrift : public engine::Behaviour {
  public:
    /// World units per second (game time, so it stops while a popup holds the time scale at 0).
    float speed() const { return speed_; }
    void speed(float unitsPerSecond) { speed_ = unitsPerSecond; }
    /// The layer's x range: below `minX` it jumps forward by (maxX − minX).
    void wrapRange(float minX, float maxX) {
        minX_ = minX;
        maxX_ = maxX;
    }
    float minX() const { return minX_; }
    float maxX() const { return maxX_; }

    void Update() override;

  private:
    float speed_ = 0.0f;
    float minX_ = -14.0f;
    float maxX_ = 14.0f;
};

}  // namespace game
