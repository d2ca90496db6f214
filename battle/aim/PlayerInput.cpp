/*
 * Follows one drag from press to release: the press stores its start, each held frame recomputes
 * distance and angle and redraws the dots, and the release posts the shot. The drag's length sets
 * the force, while the angle is taken from the player to the finger, not from where the press
 * began. The controller's IsShotTouching flag decides whether a press counts as aiming, and
 * bAllowDraw shuts out every phase while popups are open.
 */
#include "battle/aim/PlayerInput.hpp"

#include <algorithm>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Input.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/SceneLinks.hpp"

namespace game {

void PlayerInput::Init() {
    mMainCamera = engine::Camera::main();
    m_DrawTrajectoryPath.Init();
}

void PlayerInput::OnEnable() {
    TheEventManager::OnShowPopup.Subscribe({this, &PlayerInput::HandleShowPopup});
    TheEventManager::OnHidePopup.Subscribe({this, &PlayerInput::HandleHidePopup});
}

void PlayerInput::OnDisable() {
    TheEventManager::OnShowPopup.Unsubscribe({this, &PlayerInput::HandleShowPopup});
    TheEventManager::OnHidePopup.Unsubscribe({this, &PlayerInput::HandleHidePopup});
}

void PlayerInput::Update() {
    const AimingSubject* player = FindPlayer ? FindPlayer() : nullptr;
    if (!bAllowDraw || !player || player->AimDead()) return;
    if (engine::Input::GetPointerDown()) {
        if (ShotTouching()) {
            vInputDown = PointerWorld();
            isTouching = true;
            fTouchingTime = 0.0f;
        }
    } else if (engine::Input::GetPointer()) {
        if (ShotTouching()) Held(*player);
    } else if (engine::Input::GetPointerUp()) {
        Released();
    }
}

void PlayerInput::Held(const AimingSubject& player) {
    vInputUp = PointerWorld();
    fDistance = engine::Vector2::Distance(vInputDown, vInputUp) * kDragPower;
    fTouchingTime += engine::Runtime::Current().deltaTime();
    const engine::Vector2 origin = player.AimOrigin();
    // With the finger level with the player in x or left of it, the last angle and dots stay as
    // they are. The distance above has already changed by then and is not yet limited, which is
    // why GetShottingForece limits it again.
    if (origin.x < vInputUp.x) {
        fCurrentAngleOfShotting = engine::Vector2::Angle(GetShottingDirection(), {1.0f, 0.0f});
        // The angle to +x carries no sign, so the side is taken from the height: a finger 1 unit
        // right and 1 below gives 45, turned into -45.
        if (vInputUp.y < origin.y) fCurrentAngleOfShotting = -fCurrentAngleOfShotting;
        LimitDistance();
        m_DrawTrajectoryPath.Draw(player.ThrowOrigin(), fCurrentAngleOfShotting, ForceOfDistance(fDistance));
    }
}

// The pointer is not read again here, so distance and angle remain those of the last held frame.
void PlayerInput::Released() {
    isTouching = false;
    m_DrawTrajectoryPath.HidePoint();
    if (ShotTouching()) {
        // Posted before the flag is cleared, so handlers that run during the post still find it
        // set.
        TheEventManager::PostGameEvent_OnPLayerShot();
        *IsShotTouching = false;
        fTouchingTime = 0.0f;
    }
}

engine::Vector2 PlayerInput::GetShottingDirection() const {
    const AimingSubject* player = FindPlayer ? FindPlayer() : nullptr;
    if (!player) return {};
    return (vInputUp - player->AimOrigin()).normalized();
}

float PlayerInput::LimitDistance() {
    fDistance = std::clamp(fDistance, 0.2f, _maxDistance);
    return fDistance;
}

float PlayerInput::GetShottingForece() { return ForceOfDistance(LimitDistance()); }

// Works on its own value and leaves fDistance alone, so planning a throw cannot disturb a drag in
// progress.
float PlayerInput::ForceForDrag(float dragLengthWorld) const {
    return ForceOfDistance(std::clamp(dragLengthWorld * kDragPower, 0.2f, _maxDistance));
}

// Over the limited distances the force runs from 5 + 0.2 × 22 / 5 = 5.88 to 5 + 7 × 22 / 5 = 35.8.
float PlayerInput::ForceOfDistance(float distance) const { return _minForce + distance * _maxForce / _minForce; }

void PlayerInput::HandleShowPopup() { bAllowDraw = false; }

void PlayerInput::HandleHidePopup() {
    if (controller) controller->StartCoroutine(IeAllowDraw());
}

engine::Routine PlayerInput::IeAllowDraw() {
    co_await engine::WaitForSeconds{_wait};
    const PopupLink* popups = PopupLink::Instance;
    // Another popup may have opened during the wait, in which case aiming stays off until a later
    // hide starts this routine again. A missing PopupLink counts as nothing showing.
    if (!popups || !popups->isShowing()) bAllowDraw = true;
}

engine::Vector2 PlayerInput::PointerWorld() const {
    const engine::Vector2 screen = engine::Input::pointerPosition();
    // A camera made after Init (the scene's own) is still found.
    const engine::Camera* camera = mMainCamera ? mMainCamera : engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

}  // namespace game
