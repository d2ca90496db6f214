#pragma once
// A UI picture: a vector sprite fitted to the rectangle, or (without a sprite) a rectangle with rounded corners,
// in a colour, optionally filled only to a fraction (health bars, cooldown overlays).

#include <memory>
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Sprite;

class Image : public Graphic {
  public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where the fill starts. Default: the left edge (horizontal), the bottom (vertical), the top (radial).
    /// Horizontal takes Left or Right, vertical Bottom or Top, radial any of the four directions.
    enum class FillOrigin { Default, Left, Right, Bottom, Top };

    Image() : Graphic(true) {}

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    /// Null draws the rounded rectangle instead.
    void sprite(std::shared_ptr<const Sprite> value) { sprite_ = std::move(value); }
    /// Corner radius of the rectangle in canvas units (0: square corners); at most half the shorter side.
    float cornerRadius() const { return cornerRadius_; }
    void cornerRadius(float value) { cornerRadius_ = value < 0.0f ? 0.0f : value; }
    /// Keeps the sprite's proportions inside the rectangle (centred) instead of stretching it.
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool value) { preserveAspect_ = value; }

    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod value) { fillMethod_ = value; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void fillOrigin(FillOrigin value) { fillOrigin_ = value; }
    /// Radial fills turn clockwise (the default) or counter-clockwise from their origin.
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool value) { fillClockwise_ = value; }
    /// The shown fraction, 0..1 (values outside are clamped). 1 shows the whole picture, 0 nothing.
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float value) { fillAmount_ = Clamp01(value); }

    /// The shown part of `rect` as disjoint convex pieces (corners counter-clockwise): the whole rect at 1, nothing
    /// at 0. A radial fill measures its angle in the rect squashed to a square, so 0.125 reaches a corner.
    static std::vector<std::vector<Vector2>> FillRegion(const CanvasRect& rect, FillMethod method, FillOrigin origin,
                                                        bool clockwise, float amount);
    /// This image's fill region in its own space.
    std::vector<std::vector<Vector2>> fillRegion() const;
    /// The outline of the rounded rectangle in its own space, counter-clockwise; `pixelsPerUnit` decides how finely
    /// the corners are cut.
    std::vector<Vector2> RoundedOutline(float pixelsPerUnit) const;

    void Draw(RenderBackend& backend, const Affine2D& localToScreen, float alpha) override;

  private:
    std::shared_ptr<const Sprite> sprite_;
    float cornerRadius_ = 0.0f;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Default;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
