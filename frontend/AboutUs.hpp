#pragma once
// The about window: the game's logo, address and contact e-mail, and two links.

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class AboutUs : public engine::Behaviour {
  public:
    // Set with the scene.
    engine::Button* buBack = nullptr;
    engine::Button* buLikeUs = nullptr;
    engine::Button* buMoregame = nullptr;
    engine::Text* txtContent = nullptr;
    engine::Image* imaLogo = nullptr;

    /// Binds the three buttons to SetButton.
    void Awake() override;
    /// First shown: the logo and the address lines from the game information.
    void Start() override;
    void SetButton(engine::Button* _bu);
};

}  // namespace game
