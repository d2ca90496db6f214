#pragma once
// What a drawable needs to draw itself for one camera.

#include <vector>

#include "engine/render/Affine2D.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

class Camera;

struct DrawContext {
    RenderBackend& backend;
    const Camera& camera;
    Affine2D worldToPixels;  // world units to window pixels (y up)
    float pixelsPerUnit = 1.0f;
    Vector2 viewMin;  // the world rectangle the camera sees
    Vector2 viewMax;
    // Shared scratch buffers; a drawable clears them before use.
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;
};

}  // namespace engine
