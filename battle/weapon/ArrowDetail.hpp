#pragma once
// The image of a weapon left stuck in a body: a pooled object (pool arrow_detail) that a projectile places where
// it struck, parents to the body part and shows with the projectile's own sprite, drawn behind the figure.

#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ArrowDetail : public engine::Behaviour {
  public:
    /// The pool's template: this behaviour on a root that points like a projectile (local up along the weapon),
    /// its sprite on a child turned so that art pointing along +x lines up with it.
    static engine::Prefab Template();

    /// Set with the template; the renderer on the art child.
    engine::SpriteRenderer* _thisSpriteRenderder = nullptr;

    void Awake() override;
    void SetSprite(std::shared_ptr<const engine::Sprite> _sprite);
    void SetOrderLayer(int _orderlayer);
};

}  // namespace game
