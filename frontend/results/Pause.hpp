#pragma once
// The pause window: resume, the menu, the settings on top, a replay, the tutorial. Showing it silences the
// background music's source (the music manager still counts it as playing); resuming starts it again.

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
}

namespace game {

class Pause : public engine::Behaviour {
  public:
    // Set with the scene.
    engine::Button* buBack = nullptr;
    engine::Button* buMenu = nullptr;
    engine::Button* buSetting = nullptr;
    engine::Button* buReplay = nullptr;
    engine::Button* buTutorial = nullptr;

    /// Binds the five buttons to SetButton.
    void Awake() override;
    void OnEnable() override;
    void SetButton(engine::Button* _bu);
};

}  // namespace game
