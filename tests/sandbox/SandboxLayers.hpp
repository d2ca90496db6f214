#pragma once
// The physics layers of the sandbox and where things stand in it (world units; the camera shows x −12…12).

#include "engine/core/Math.hpp"

namespace spearstand::sandbox {

inline constexpr int kFigureLayer = 8;      // ragdoll parts: ignore each other, take the spears
inline constexpr int kProjectileLayer = 9;  // thrown spears: ignore each other

inline constexpr float kGroundTop = -4.5f;
inline constexpr engine::Vector2 kLaunchPoint{-9.0f, -2.45f};
inline constexpr engine::Vector2 kFigureFeet{6.0f, kGroundTop};

/// Spears fly with three times the world's gravity: 29.4 units/s², so the aiming dots use 14.7·t².
inline constexpr float kProjectileGravityScale = 3.0f;
inline constexpr float kHalfProjectileGravity = 14.7f;

}  // namespace spearstand::sandbox
