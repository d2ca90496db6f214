#pragma once
// A fading ribbon behind a moving object (a thrown spear). Points are recorded after LateUpdate each frame in
// game time and live `time` seconds; the ribbon narrows and changes colour from its head (the object) to its
// tail.

#include <vector>

#include "engine/render/Drawable.hpp"
#include "engine/render/Gradient.hpp"

namespace engine {

class TrailRenderer : public Drawable {
  public:
    /// Seconds a point lives. Setting 0 erases the trail at once and records nothing until it is raised again.
    float time() const { return time_; }
    void time(float seconds);

    float startWidth() const { return startWidth_; }  // world units at the head
    void startWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }  // at the tail
    void endWidth(float w) { endWidth_ = w; }
    /// 0 at the head, 1 at the tail.
    const Gradient& colorGradient() const { return gradient_; }
    void colorGradient(Gradient g) { gradient_ = std::move(g); }
    /// A new point is recorded once the object moved this far (world units) from the last one.
    float minVertexDistance() const { return minVertexDistance_; }
    void minVertexDistance(float d) { minVertexDistance_ = d; }
    /// While false no new points are added; the existing ones still fade.
    bool emitting() const { return emitting_; }
    void emitting(bool value) { emitting_ = value; }

    /// Removes every point; the ribbon starts again from wherever the object is next.
    void Clear() {
        points_.clear();
        hasAnchor_ = false;
    }
    /// Recorded points, oldest first (the head follows the object and is not among them).
    std::size_t positionCount() const { return points_.size(); }

    void OnEnable() override;
    void LateUpdate() override;
    bool WorldBounds(Vector2& min, Vector2& max) const override;
    void Draw(DrawContext& context) override;

  private:
    struct Point {
        Vector2 position;
        double time;
    };
    void DropExpired(double now);

    float time_ = 0.4f;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.0f;
    float minVertexDistance_ = 0.05f;
    bool emitting_ = true;
    Gradient gradient_{Color::white(), Color::white().WithAlpha(0.0f)};
    std::vector<Point> points_;
    Vector2 anchor_;  // where the last point was recorded (kept after it expires, so standing still adds none)
    bool hasAnchor_ = false;
};

}  // namespace engine
