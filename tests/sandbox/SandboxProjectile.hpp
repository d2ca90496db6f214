#pragma once
// A thrown spear: a dynamic body at its tip with three times the world's gravity, its art turned along the
// velocity and a trail behind. It sticks where it lands: in a figure's part (kinematic, parented to the part,
// blood) or in the ground (dust). It is removed 3 s after the throw, or at once when it leaves the view.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace spearstand::sandbox {

class SandboxProjectile : public engine::Behaviour {
  public:
    static constexpr float kMassKilograms = 0.5f;
    static constexpr float kLifetimeSeconds = 3.0f;

    /// The spear's template (root at the tip).
    static const engine::Prefab& Prefab();
    /// Makes a spear at `position` and throws it with `impulse` (newton-seconds, so the speed is impulse / mass).
    static SandboxProjectile* Launch(engine::Vector2 position, engine::Vector2 impulse);

    bool stuck() const { return stuck_; }
    /// The object it is stuck in, nullptr while flying or once that object is gone.
    engine::GameObject* stuckIn() const { return stuckIn_.get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;

  private:
    void FaceAlong(engine::Vector2 direction);
    void StickInto(engine::Transform& target, engine::Vector2 contactPoint);
    bool OutOfView() const;

    engine::Ref<engine::Rigidbody2D> body_;
    engine::Ref<engine::GameObject> art_;
    engine::Ref<engine::GameObject> stuckIn_;
    engine::Vector2 heading_{1.0f, 0.0f};  // direction of flight as last seen, kept when a contact stops it
    bool stuck_ = false;
};

}  // namespace spearstand::sandbox
