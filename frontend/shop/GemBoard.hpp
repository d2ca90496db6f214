#pragma once
// The coin board: always shows the player's coins (from the moment it is enabled) and opens the shop popup
// when pressed. While enabled it listens to OnUpdateInfo.

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GemBoard : public engine::Behaviour {
  public:
    engine::Button* buThis = nullptr;
    engine::Text* txtValue = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The coins, when a data manager exists.
    void HandleUpdateInfo();
    void CallShop();
};

}  // namespace game
