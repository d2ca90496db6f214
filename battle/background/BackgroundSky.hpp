#pragma once
// Sits on a background's root and gives the main camera the background's clear colour, so the letterbox edge and
// any gap between layers match the sky.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace game {

class BackgroundSky : public engine::Behaviour {
  public:
    engine::Color clearColor() const { return clearColor_; }
    void clearColor(engine::Color color) { clearColor_ = color; }

    /// The camera usually exists before the background is cloned; Start runs after both are in the scene.
    void Start() override;

  private:
    engine::Color clearColor_ = engine::Color::black();
};

}  // namespace game
