#pragma once
// Anti-aliasing by feathered geometry: a convex polygon in pixel space becomes an opaque core inset by half a
// pixel plus a ring that fades to transparent half a pixel outside the edge, so every edge is a one-pixel ramp.

#include <span>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

/// Half the width of the alpha ramp across an edge, in pixels.
inline constexpr float kFeatherPixels = 0.5f;

/// Appends a feathered convex polygon (either winding) to the buffers. Thin shapes are drawn fainter instead of
/// turning inside out. Indices are relative to the start of `vertices`.
void AppendFeatheredConvex(std::span<const Vector2> pixelPoints, Color32 color, std::vector<Vertex>& vertices,
                           std::vector<int>& indices);

/// Transforms `localPoints` by `toPixels` and appends them feathered.
void AppendFeatheredConvex(std::span<const Vector2> localPoints, const Affine2D& toPixels, Color32 color,
                           std::vector<Vertex>& vertices, std::vector<int>& indices);

/// A strip along a pixel-space polyline with a width and colour per point and feathered long sides (a trail).
void AppendFeatheredStrip(std::span<const Vector2> pixelPoints, std::span<const float> widthsPixels,
                          std::span<const Color32> colors, std::vector<Vertex>& vertices, std::vector<int>& indices);

/// Multiplies two colours component-wise and packs the result.
Color32 Modulate(const Color& art, const Color& tint);

}  // namespace engine
