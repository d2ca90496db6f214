#pragma once
// A rectangle with round ends (a limb, a spear shaft): `size` is the whole extent including the ends, and
// `direction` says which axis carries them. When the size is no longer than it is wide, it is a circle.

#include <cstdint>

#include "engine/physics/Collider2D.hpp"

namespace engine {

enum class CapsuleDirection2D : std::int32_t { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D final : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void size(Vector2 localSize);
    CapsuleDirection2D direction() const { return direction_; }
    void direction(CapsuleDirection2D value);

  protected:
    void BuildShapes(Vector2 scale, ColliderShapes& out) const override;

  private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
