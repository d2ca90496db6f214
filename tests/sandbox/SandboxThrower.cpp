/*
 * Turns a drag into a thrown spear, previewing the flight with a row of dots as the drag changes.
 * BeginAim, DragTo and Release make up the gesture and run in that order; Update drives them from
 * the pointer, and they can also be called directly. Preview and throw both take their velocity
 * from pressPoint_ and dragPoint_, so they agree. Awake builds the dots and the held spear as
 * children of this object.
 */
#include "tests/sandbox/SandboxThrower.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "tests/sandbox/SandboxArt.hpp"
#include "tests/sandbox/SandboxLayers.hpp"
#include "tests/sandbox/SandboxProjectile.hpp"

namespace spearstand::sandbox {
namespace {

constexpr int kDotOrder = 40;
constexpr int kHeldSpearOrder = -390;  // just in front of the pedestal
constexpr float kRestingAngleDegrees = 35.0f;
constexpr float kSpearBackSeconds = 0.35f;  // a new spear appears on the pedestal this long after a throw

}  // namespace

engine::Vector2 SandboxThrower::LaunchVelocity(engine::Vector2 drag) {
    engine::Vector2 velocity = drag * kSpeedPerDragUnit;
    const float speed = velocity.magnitude();
    // Scaling both components by one factor keeps the direction. A drag of (6, 8) gives (30, 40),
    // speed 50, which is cut by 28/50 to (16.8, 22.4); drags of 5.6 units and longer all throw at
    // full speed. The test also keeps a zero drag away from the division.
    if (speed > kMaxSpeed) velocity = velocity * (kMaxSpeed / speed);
    return velocity;
}

engine::Vector2 SandboxThrower::PathOffset(engine::Vector2 velocity, float t) {
    const float speed = velocity.magnitude();
    const float angle = std::atan2(velocity.y, velocity.x);
    return {speed * std::cos(angle) * t, speed * std::sin(angle) * t - kHalfProjectileGravity * t * t};
}

void SandboxThrower::Awake() {
    engine::GameObject& dots = engine::GameObject::Create("Aim Dots");
    dots.transform().SetParent(&transform(), false);
    for (int i = 0; i < kDotCount; ++i) {
        engine::GameObject& dot = engine::GameObject::Create("Dot " + std::to_string(i));
        dot.transform().SetParent(&dots.transform(), false);
        // Runs from 0 at the first dot to 1 at the last, so scale falls from 1 to 0.55 and alpha
        // from 1 to 0.35. With a single dot this would divide by zero.
        const float along = static_cast<float>(i) / static_cast<float>(kDotCount - 1);
        const float scale = 1.0f - 0.45f * along;
        dot.transform().localScale({scale, scale, 1.0f});
        auto& renderer = dot.AddComponent<engine::SpriteRenderer>(SpriteNamed("sandbox_dot"));
        renderer.color(engine::Color::white().WithAlpha(1.0f - 0.65f * along));
        renderer.sortingOrder(kDotOrder);
        dotObjects_.emplace_back(&dot);
    }
    dots_ = &dots;
    ShowAim(false);

    engine::GameObject& held = engine::GameObject::Create("Held Spear");
    held.transform().SetParent(&transform(), false);
    held.AddComponent<engine::SpriteRenderer>(SpriteNamed("weapon_defaul")).sortingOrder(kHeldSpearOrder);
    heldSpear_ = &held;
    PointHeldSpear(
        {std::cos(kRestingAngleDegrees * engine::kDeg2Rad), std::sin(kRestingAngleDegrees * engine::kDeg2Rad)});
}

void SandboxThrower::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 screen = engine::Input::pointerPosition();
    const engine::Vector2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
    if (engine::Input::GetPointerDown() && !aiming_ && !PressBelongsElsewhere(world)) {
        BeginAim(world);
        // BeginAim clears this flag, so it has to be set afterwards. While it is false, the
        // pointer neither drags nor releases a gesture that was begun by a direct call.
        aimingWithPointer_ = true;
    }
    if (!aiming_ || !aimingWithPointer_) return;
    DragTo(world);
    // Testing the held state too ends the aim even if the release frame was missed, for instance
    // while there was no camera.
    if (engine::Input::GetPointerUp() || !engine::Input::GetPointer()) Release();
}

bool SandboxThrower::PressBelongsElsewhere(engine::Vector2 worldPoint) const {
    // The event system has already sent this press to a button or list, or to the figure's OnPointerDown.
    if (engine::EventSystem::current().pressStartedOverUI()) return true;
    return engine::Physics2D::OverlapPoint(worldPoint, engine::Physics2D::LayerBit(kFigureLayer)) != nullptr;
}

void SandboxThrower::BeginAim(engine::Vector2 worldPoint) {
    aiming_ = true;
    aimingWithPointer_ = false;
    pressPoint_ = dragPoint_ = worldPoint;
    UpdatePreview();
}

void SandboxThrower::DragTo(engine::Vector2 worldPoint) {
    if (!aiming_) return;
    dragPoint_ = worldPoint;
    UpdatePreview();
}

SandboxProjectile* SandboxThrower::Release() {
    if (!aiming_) return nullptr;
    aiming_ = aimingWithPointer_ = false;
    ShowAim(false);
    if ((pressPoint_ - dragPoint_).magnitude() < kMinDrag) return nullptr;
    const engine::Vector2 velocity = aimVelocity();
    SandboxProjectile* projectile =
        SandboxProjectile::Launch(kLaunchPoint, velocity * SandboxProjectile::kMassKilograms);
    ++thrownCount_;
    if (heldSpear_) {
        heldSpear_->SetActive(false);
        // The callback runs later, so it tests heldSpear_ again.
        Invoke("HeldSpearBack", kSpearBackSeconds, [this] {
            if (heldSpear_) heldSpear_->SetActive(true);
        });
    }
    return projectile;
}

void SandboxThrower::ShowAim(bool visible) {
    if (dots_ && dots_->activeSelf() != visible) dots_->SetActive(visible);
}

void SandboxThrower::UpdatePreview() {
    const bool longEnough = (pressPoint_ - dragPoint_).magnitude() >= kMinDrag;
    ShowAim(aiming_ && longEnough);
    if (!longEnough) return;
    const engine::Vector2 velocity = aimVelocity();
    for (int i = 0; i < static_cast<int>(dotObjects_.size()); ++i) {
        if (!dotObjects_[i]) continue;
        // The first dot is one step ahead of the launch point and the 14th is at 14 × 0.055 = 0.77
        // s. The offsets are local, so the dots match the flight only while this object sits at
        // kLaunchPoint, unrotated and unscaled.
        const engine::Vector2 offset = PathOffset(velocity, static_cast<float>(i + 1) * kDotSpacingSeconds);
        dotObjects_[i]->transform().localPosition({offset.x, offset.y, 0.0f});
    }
    PointHeldSpear(velocity);
}

void SandboxThrower::PointHeldSpear(engine::Vector2 direction) {
    // A vector this short has no usable direction, so the spear keeps its last angle.
    if (!heldSpear_ || direction.sqrMagnitude() < 1e-6f) return;
    heldSpear_->transform().localEulerAngles({0.0f, 0.0f, std::atan2(direction.y, direction.x) * engine::kRad2Deg});
}

}  // namespace spearstand::sandbox
