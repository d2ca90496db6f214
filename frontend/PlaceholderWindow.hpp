#pragma once
// A stand-in for a popup whose real window is built later (pause, victory, game over, shop, reward, check-in):
// a titled board whose one button closes it, so that every popup record has a panel.

#include "engine/core/Behaviour.hpp"
#include "frontend/TheUiManager.hpp"

namespace engine {
class Button;
}

namespace game {

class PlaceholderWindow : public engine::Behaviour {
  public:
    // Set with the scene.
    TheUiManager::POP_UP ePopup = TheUiManager::POP_UP::pause;
    engine::Button* buClose = nullptr;

    void Awake() override;
    void SetButton(engine::Button* _bu);
};

}  // namespace game
