/*
 * Keeps a time-stamped list of places the object passed through and draws it as a feathered strip
 * that ends at the object's current position. LateUpdate drops expired points and then records a
 * new one if the object moved far enough; Draw turns the live points into pixel positions, widths
 * and colours. Points are appended in time order, and both the expiry from the front and the
 * tail-to-head order of the strip rely on that.
 */
#include "engine/render/TrailRenderer.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/Feather.hpp"

namespace engine {

void TrailRenderer::time(float seconds) {
    time_ = std::max(0.0f, seconds);
    if (time_ == 0.0f) Clear();
}

void TrailRenderer::OnEnable() {
    Drawable::OnEnable();
    // A pooled object comes back somewhere else; the old ribbon must not stretch across the field to it.
    Clear();
}

void TrailRenderer::DropExpired(double now) {
    const auto firstAlive = std::find_if(points_.begin(), points_.end(),
                                         [&](const Point& p) { return now - p.time < static_cast<double>(time_); });
    points_.erase(points_.begin(), firstAlive);
}

void TrailRenderer::LateUpdate() {
    if (time_ <= 0.0f) {
        Clear();
        return;
    }
    const double now = Time::timeAsDouble();
    DropExpired(now);
    if (!emitting_) return;
    const Vector2 position = transform().position().xy();
    // After Clear there is no anchor, so the first point is recorded whatever the distance.
    if (!hasAnchor_ || Vector2::Distance(anchor_, position) >= minVertexDistance_) {
        points_.push_back({position, now});
        anchor_ = position;
        hasAnchor_ = true;
    }
}

bool TrailRenderer::WorldBounds(Vector2& min, Vector2& max) const {
    if (points_.empty() || time_ <= 0.0f) return false;
    // Starts from the object itself, because the head is drawn there and can lie beyond the last
    // recorded point.
    min = max = transform().position().xy();
    for (const Point& p : points_) {
        min = {std::min(min.x, p.position.x), std::min(min.y, p.position.y)};
        max = {std::max(max.x, p.position.x), std::max(max.y, p.position.y)};
    }
    const float margin = std::max(startWidth_, endWidth_);
    min -= Vector2{margin, margin};
    max += Vector2{margin, margin};
    return true;
}

void TrailRenderer::Draw(DrawContext& context) {
    if (points_.empty() || time_ <= 0.0f) return;
    const double now = Time::timeAsDouble();
    thread_local std::vector<Vector2> positions;
    thread_local std::vector<float> widths;
    thread_local std::vector<Color32> colors;
    positions.clear();
    widths.clear();
    colors.clear();
    auto add = [&](Vector2 world, double age) {
        // With time_ 0.4 and age 0.1, u is 0.25, so widths 0.1 and 0 give 0.075 world units.
        const float u = Clamp01(static_cast<float>(age / static_cast<double>(time_)));
        positions.push_back(context.worldToPixels.Apply(world));
        widths.push_back(Lerp(startWidth_, endWidth_, u) * context.pixelsPerUnit);
        colors.push_back(Color32::From(gradient_.Evaluate(u)));
    };
    for (const Point& p : points_) {
        // Draw may run after more time has passed than LateUpdate saw, so age is checked again.
        if (now - p.time < static_cast<double>(time_)) add(p.position, now - p.time);
    }
    add(transform().position().xy(), 0.0);
    context.vertices.clear();
    context.indices.clear();
    AppendFeatheredStrip(positions, widths, colors, context.vertices, context.indices);
    context.backend.DrawGeometry(context.vertices, context.indices);
}

}  // namespace engine
