#pragma once
// Drag to throw. A press anywhere in the world that is neither on the UI nor on the figure starts aiming; pulling
// back from the press point sets the throw (speed proportional to the drag, in the opposite direction, like a
// sling); a row of dots shows the ballistic path; releasing throws a spear from the launch point. The gesture is
// in world points, so the demo script aims through the very same calls as the pointer.

#include <vector>

#include "engine/core/Behaviour.hpp"

namespace spearstand::sandbox {

class SandboxProjectile;

class SandboxThrower : public engine::Behaviour {
  public:
    static constexpr float kSpeedPerDragUnit = 5.0f;  // launch speed (units/s) per world unit of drag
    static constexpr float kMaxSpeed = 28.0f;
    static constexpr float kMinDrag = 0.3f;  // shorter drags are taps: no throw
    static constexpr int kDotCount = 14;
    static constexpr float kDotSpacingSeconds = 0.055f;

    /// The velocity a drag (press point minus current point, world units) launches with.
    static engine::Vector2 LaunchVelocity(engine::Vector2 drag);
    /// Where a spear launched with `velocity` is `t` seconds later, relative to the launch point:
    /// x = v·cos(a)·t, y = v·sin(a)·t − 14.7·t².
    static engine::Vector2 PathOffset(engine::Vector2 velocity, float t);

    void BeginAim(engine::Vector2 worldPoint);
    void DragTo(engine::Vector2 worldPoint);
    /// Ends the gesture; throws and returns the spear when the drag was long enough, else nullptr.
    SandboxProjectile* Release();

    bool aiming() const { return aiming_; }
    /// The velocity the current aim would launch with.
    engine::Vector2 aimVelocity() const { return LaunchVelocity(pressPoint_ - dragPoint_); }
    int thrownCount() const { return thrownCount_; }

    void Awake() override;
    void Update() override;

  private:
    bool PressBelongsElsewhere(engine::Vector2 worldPoint) const;
    void ShowAim(bool visible);
    void UpdatePreview();
    void PointHeldSpear(engine::Vector2 direction);

    engine::Ref<engine::GameObject> dots_;
    std::vector<engine::Ref<engine::GameObject>> dotObjects_;
    engine::Ref<engine::GameObject> heldSpear_;
    engine::Vector2 pressPoint_;
    engine::Vector2 dragPoint_;
    bool aiming_ = false;
    bool aimingWithPointer_ = false;
    int thrownCount_ = 0;
};

}  // namespace spearstand::sandbox
