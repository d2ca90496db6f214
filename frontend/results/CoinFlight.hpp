#pragma once
// Coins that fly off the victory window's gift towards the coin board's corner of the screen: each coin leaves
// a little after the one before, rises on an arc and shrinks as it lands, then hides. Runs on the real clock,
// since the battle is stopped while the window is open. Lives on the object that holds the coins.

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class RectTransform;
}

namespace game {

class CoinFlight : public engine::Behaviour {
  public:
    /// Seconds one coin takes from the gift to the board.
    static constexpr float kFlightSeconds = 0.6f;
    /// Seconds between two coins leaving.
    static constexpr float kStaggerSeconds = 0.07f;

    // Set with the scene: the coins (hidden until they fly) and where they leave from and land, in the
    // coins' parent's units.
    std::vector<engine::RectTransform*> coins;
    engine::Vector2 from;
    engine::Vector2 to;

    /// Sends every coin off again from the start.
    void Play();
    /// Hides the coins still in the air.
    void OnDisable() override;
    void Update() override;

    /// True while a coin is still in the air.
    bool Flying() const { return flying_; }

  private:
    float elapsed_ = 0.0f;
    bool flying_ = false;
};

}  // namespace game
