#pragma once
// One-off particle bursts. Each is an object of its own that removes itself once its last particle has died, so
// a burst outlives the spear that caused it.

#include "engine/core/Math.hpp"

namespace spearstand::sandbox {

/// Blood spraying from `point` along `direction` (world; need not be unit length).
void SpawnBlood(engine::Vector2 point, engine::Vector2 direction);

/// A puff of dust and a small flash where something hit the ground.
void SpawnGroundHit(engine::Vector2 point);

}  // namespace spearstand::sandbox
