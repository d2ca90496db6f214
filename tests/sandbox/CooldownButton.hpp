#pragma once
// A button that rests after each use: a click runs its action, plays the click sound and starts a cooldown during
// which the button is not interactable and a dark radial overlay drains clockwise from full to nothing.

#include <functional>

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace spearstand::sandbox {

class CooldownButton : public engine::Behaviour {
  public:
    static constexpr float kCooldownSeconds = 3.0f;

    /// What a click does (before the cooldown starts).
    std::function<void()> action;

    /// The overlay drawn over the button (radial, starting at the top) and the label that counts down.
    /// The button's own label is hidden while the countdown shows.
    void Bind(engine::Image& overlay, engine::Text& countdown, engine::Text& label);

    /// What a click does; ignored while cooling down.
    void Press();
    bool coolingDown() const { return remainingSeconds_ > 0.0f; }
    float remainingSeconds() const { return remainingSeconds_; }

    void Awake() override;
    void Update() override;

  private:
    void ShowRemaining();

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Image> overlay_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> label_;
    float remainingSeconds_ = 0.0f;
};

}  // namespace spearstand::sandbox
