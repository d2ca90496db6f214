#pragma once
// The shop popup's own behaviour: its close button hides the popup.

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
}

namespace game {

class Shop : public engine::Behaviour {
  public:
    /// Set with the scene.
    engine::Button* buClose = nullptr;

    void Start() override;
    /// Close: ui_click_back and hide the shop popup. Any other button does nothing.
    void SetButton(engine::Button* _bu);
};

}  // namespace game
