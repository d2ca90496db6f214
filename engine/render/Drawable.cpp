/*
 * Flattens a transform by sending the origin and both unit axis points through TransformPoint; the
 * differences become the matrix columns, so an unrotated object scaled by 2 at (5, 1) gives {2, 0,
 * 0, 2, 5, 1}.
 */
#include "engine/render/Drawable.hpp"

#include "engine/render/Renderer.hpp"

namespace engine {

void Drawable::OnEnable() { gameObject().runtime().Module<Renderer>().Register(*this); }

void Drawable::OnDisable() { gameObject().runtime().Module<Renderer>().Unregister(*this); }

Affine2D Drawable::LocalToWorld2D() const {
    const Transform& t = transform();
    const Vector3 origin = t.TransformPoint({0.0f, 0.0f, 0.0f});
    const Vector3 xAxis = t.TransformPoint({1.0f, 0.0f, 0.0f}) - origin;
    const Vector3 yAxis = t.TransformPoint({0.0f, 1.0f, 0.0f}) - origin;
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
}

}  // namespace engine
