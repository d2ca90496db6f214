#pragma once
// Turns the player's drag into the power and angle of a throw, draws the preview dots and posts OnPlayerShot on
// release. Not a behaviour: a record embedded in the battle controller, which calls Init once, OnEnable/OnDisable
// from its own, and the frame step every frame while the shield is not held up.
//
// The controller wires three things before Init: itself (the re-allow routine runs on it), its IsShotTouching
// flag (set by a press on the play area, cleared here when the shot is posted) and how to find the current player
// character (it is replaced on a revive, so it is looked up every time).

#include <functional>

#include "battle/aim/AimingSubject.hpp"
#include "battle/aim/DrawTrajectoryPath.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Behaviour;
class Camera;
}  // namespace engine

namespace game {

class PlayerInput {
  public:
    DrawTrajectoryPath m_DrawTrajectoryPath;
    engine::Camera* mMainCamera = nullptr;
    /// World position where the current press began.
    engine::Vector2 vInputDown;
    /// World position of the finger in the latest held frame.
    engine::Vector2 vInputUp;
    bool isTouching = false;
    bool bAllowDraw = true;
    /// Drag length × kDragPower; limited to [0.2, _maxDistance] whenever the power is computed.
    float fDistance = 0.0f;
    /// Degrees from +x, negative below the player.
    float fCurrentAngleOfShotting = 0.0f;
    /// Seconds the current press has been held (game time).
    float fTouchingTime = 0.0f;
    /// Delay before aiming is allowed again after popups close, seconds.
    float _wait = 0.2f;
    const float _maxDistance = 7.0f;
    const float _maxForce = 22.0f;
    const float _minForce = 5.0f;
    /// Power per world unit of drag: a drag of 2 units reaches _maxDistance.
    static constexpr float kDragPower = 3.5f;

    // Wiring set by the battle controller (see the file comment).
    engine::Behaviour* controller = nullptr;
    bool* IsShotTouching = nullptr;
    std::function<const AimingSubject*()> FindPlayer;

    /// Finds the main camera and clones the dots.
    void Init();
    /// Subscribes / unsubscribes the popup handlers; called from the controller's OnEnable / OnDisable.
    void OnEnable();
    void OnDisable();
    /// One frame of aiming: press, held or release of the primary pointer.
    void Update();

    /// Unit vector from the player character to vInputUp; zero when there is no player.
    engine::Vector2 GetShottingDirection() const;
    /// Limits fDistance to [0.2, _maxDistance] and returns _minForce + fDistance × _maxForce ÷ _minForce.
    float GetShottingForece();
    /// The force a release would throw with after a drag of `dragLengthWorld` world units (the same limits as
    /// the release), without touching the aim. For whoever plans a throw before making it.
    float ForceForDrag(float dragLengthWorld) const;

    void HandleShowPopup();
    void HandleHidePopup();
    engine::Routine IeAllowDraw();

  private:
    engine::Vector2 PointerWorld() const;
    bool ShotTouching() const { return IsShotTouching && *IsShotTouching; }
    void Held(const AimingSubject& player);
    void Released();
    float LimitDistance();
    float ForceOfDistance(float distance) const;
};

}  // namespace game
