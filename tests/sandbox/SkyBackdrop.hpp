#pragma once
// A vertical colour ramp behind everything a camera sees: the sky. Sprites are flat-coloured, so the gradient is
// drawn as one strip of triangles with a colour per vertex, through the same backend the sprites use.

#include <vector>

#include "engine/render/Drawable.hpp"
#include "engine/render/Gradient.hpp"

namespace spearstand::sandbox {

class SkyBackdrop : public engine::Drawable {
  public:
    /// 0 is the top of the camera's view, 1 its bottom.
    void colors(engine::Gradient topToBottom) { colors_ = std::move(topToBottom); }

    bool WorldBounds(engine::Vector2& min, engine::Vector2& max) const override;
    void Draw(engine::DrawContext& context) override;

  private:
    engine::Gradient colors_{engine::Color{0.36f, 0.62f, 0.9f, 1.0f}, engine::Color{0.9f, 0.94f, 0.98f, 1.0f}};
};

}  // namespace spearstand::sandbox
