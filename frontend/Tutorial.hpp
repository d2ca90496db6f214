#pragma once
// The tutorial window: how to aim and throw, with a small animated picture of a drag (TutorialDemo).

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
}

namespace game {

class Tutorial : public engine::Behaviour {
  public:
    /// Set with the scene.
    engine::Button* buClose = nullptr;

    void Awake() override;
    void SetButton(engine::Button* _bu);
};

}  // namespace game
