#include "tests/sandbox/SkyBackdrop.hpp"

#include <algorithm>

#include "engine/render/DrawContext.hpp"
#include "engine/render/RenderBackend.hpp"

namespace spearstand::sandbox {

bool SkyBackdrop::WorldBounds(engine::Vector2& min, engine::Vector2& max) const {
    // It fills whatever the camera shows, so it is never culled.
    min = {-1e6f, -1e6f};
    max = {1e6f, 1e6f};
    return true;
}

void SkyBackdrop::Draw(engine::DrawContext& context) {
    // One row of vertices per gradient key, so every key is hit exactly and the bands between them blend.
    std::vector<float> stops;
    for (const engine::Gradient::Key& key : colors_.keys()) stops.push_back(key.time);
    stops.push_back(0.0f);
    stops.push_back(1.0f);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());

    auto& vertices = context.vertices;
    auto& indices = context.indices;
    vertices.clear();
    indices.clear();
    for (float t : stops) {
        const float y = context.viewMax.y + (context.viewMin.y - context.viewMax.y) * t;
        const engine::Color32 color = engine::Color32::From(colors_.Evaluate(t));
        vertices.push_back({context.worldToPixels.Apply({context.viewMin.x, y}), color, {}});
        vertices.push_back({context.worldToPixels.Apply({context.viewMax.x, y}), color, {}});
    }
    for (int row = 0; row + 1 < static_cast<int>(stops.size()); ++row) {
        const int i = row * 2;
        indices.insert(indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
    }
    context.backend.DrawGeometry(vertices, indices);
}

}  // namespace spearstand::sandbox
