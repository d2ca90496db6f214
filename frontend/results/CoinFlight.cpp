/*
 * Animates the result window's coins from one shared clock. Play resets that clock and hides the
 * coins at the start point; Update then derives each coin's position and scale from the elapsed
 * time and its index, and stops once the last one has landed.
 */
#include "frontend/results/CoinFlight.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

namespace {
// How high above the straight line the arc rises at its middle, in canvas units.
constexpr float kArcHeight = 160.0f;
constexpr float kLandingScale = 0.5f;
}  // namespace

void CoinFlight::Play() {
    elapsed_ = 0.0f;
    flying_ = !coins.empty();
    for (engine::RectTransform* coin : coins) {
        coin->anchoredPosition(from);
        coin->gameObject().transform().localScale({1.0f, 1.0f, 1.0f});
        coin->gameObject().SetActive(false);
    }
}

void CoinFlight::OnDisable() {
    flying_ = false;
    for (engine::RectTransform* coin : coins) coin->gameObject().SetActive(false);
}

void CoinFlight::Update() {
    if (!flying_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    bool anyInAir = false;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // Coin 3 leaves at 0.21 s and lands at 0.81 s; its t runs from 0 to 1 between them.
        const float t = (elapsed_ - kStaggerSeconds * static_cast<float>(i)) / kFlightSeconds;
        engine::GameObject& coin = coins[i]->gameObject();
        if (t < 0.0f) {
            // A coin still waiting to leave counts as in the air, or Update would stop before its
            // turn.
            anyInAir = true;
            continue;
        }
        if (t >= 1.0f) {
            coin.SetActive(false);
            continue;
        }
        anyInAir = true;
        coin.SetActive(true);
        // Ease in: the coins gather speed towards the board.
        const float eased = t * t;
        const engine::Vector2 line = from + (to - from) * eased;
        // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, where the full 160 units are added.
        coins[i]->anchoredPosition({line.x, line.y + kArcHeight * 4.0f * t * (1.0f - t)});
        const float scale = 1.0f + (kLandingScale - 1.0f) * eased;
        coin.transform().localScale({scale, scale, 1.0f});
    }
    flying_ = anyInAir;
}

}  // namespace game
