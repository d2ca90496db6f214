/*
 * Both accessors forward to `collider`, which must not be null when they are called.
 */
#include "engine/physics/Collision2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

// Defined here because the header only forward-declares Collider2D.
GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }

}  // namespace engine
