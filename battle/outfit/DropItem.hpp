#pragma once
// A loose piece of equipment knocked off a character: a pooled sprite on a dynamic body that pops up and sideways
// and hands itself back to the drop_item pool (by hiding) once it has left the field. It has no time limit.

#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class DropItem : public engine::Behaviour {
  public:
    // The field a piece may fly in, world units.
    static constexpr float kLeftEdge = -10.0f;
    static constexpr float kRightEdge = 10.0f;
    static constexpr float kBottomEdge = -6.3f;
    // Impulse length range, newton-seconds.
    static constexpr float kMinImpulse = 0.5f;
    static constexpr float kMaxImpulse = 8.0f;

    /// The pool's template: this behaviour, a sprite renderer drawn over the figures and an unconstrained dynamic
    /// body without shapes, so that pieces fall through everything.
    static engine::Prefab Template();

    engine::SpriteRenderer* _thisSpriteRenderder = nullptr;
    engine::Rigidbody2D* _thisRigi = nullptr;
    engine::Transform* _thisTran = nullptr;
    engine::GameObject* _thisGameoject = nullptr;
    engine::Vector2 vCurrentPos;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// nullptr draws nothing (an item that was never worn).
    void SetSprite(std::shared_ptr<const engine::Sprite> _spt);
    /// Throws the piece along (random −1..1, 1) times a random 0.5..8.
    void AddForce();
    /// The throw itself; the piece starts from rest, so a pooled piece does not keep the fall it was hidden in.
    void Throw(engine::Vector2 direction, float magnitude);

  private:
    void CacheComponents();
};

}  // namespace game
