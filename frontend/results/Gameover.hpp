#pragma once
// The game-over window: a revive for a rewarded video (any number of times), a replay, or the menu. Showing it
// stops the background music. Lives on the popup's panel.

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class Gameover : public engine::Behaviour {
  public:
    // Set with the scene.
    engine::Button* buWatched = nullptr;
    engine::Button* buMenu = nullptr;
    engine::Button* buReplay = nullptr;
    /// The revive offer. May be absent.
    engine::GameObject* objRevive = nullptr;

    /// Binds the three buttons to SetButton.
    void Awake() override;
    /// Shown: the game-over sound, the music stops, the revive offer shows.
    void OnEnable() override;

    void SetButton(engine::Button* _bu);
    /// Opens the message box on the revive message; confirming it revives the player.
    void ContinueGame();

  private:
    void PressWatched();
    void PressLeave(bool toGameplay);
};

}  // namespace game
