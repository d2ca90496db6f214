/*
 * Turns a label's settings into backend calls. Measuring works in canvas units at the set font
 * size, while drawing rasterises at a whole pixel size and lets a matrix carry the box to the
 * screen. Both take their style from StyleAt, so wrap, weight and alignment agree. Draw paints
 * shadow, outline and main text in that order, so later copies cover earlier ones.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

TextStyle Text::StyleAt(float pixelSize, Color color) const {
    TextStyle style;
    style.sizePixels = pixelSize;
    style.color = color;
    style.wrap = wrap_;
    style.bold = bold_;
    const int index = static_cast<int>(alignment_);
    static constexpr TextAlign kHorizontal[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    static constexpr TextVerticalAlign kVertical[3] = {TextVerticalAlign::Top, TextVerticalAlign::Middle,
                                                       TextVerticalAlign::Bottom};
    // Relies on the anchors being numbered row by row: index 5 gives column 5 % 3 = 2, Right, and
    // row 5 / 3 = 1, Middle.
    style.align = kHorizontal[index % 3];
    style.verticalAlign = kVertical[index / 3];
    return style;
}

Vector2 Text::preferredSize() const {
    const float width = wrap_ ? rectTransform().rect().width : 0.0f;
    return Renderer::backend().MeasureText(text_, StyleAt(fontSize_, color()), width > 0.0f ? width : 0.0f);
}

void Text::Draw(RenderBackend& backend, const Affine2D& localToScreen, float alpha) {
    if (text_.empty()) return;
    const Color main = DrawColor(alpha);
    if (main.a <= 0.0f) return;
    const CanvasRect r = rectTransform().rect();
    const float exactScale = std::sqrt(std::fabs(localToScreen.Determinant()));
    if (exactScale <= 0.0f) return;
    // Whole pixel sizes: a popup that scales in does not rasterise its labels at every fractional size; the map
    // makes up the difference.
    const float pixelSize = std::max(1.0f, std::round(fontSize_ * exactScale));
    // Font size 36 at exactScale 0.7 gives 25.2, rounded to 25, so scale is 25/36. The box is
    // multiplied by it and boxToPixels divides by it, so the text still fills the same rectangle.
    const float scale = pixelSize / fontSize_;
    const Vector2 boxSize{r.width * scale, r.height * scale};
    const Affine2D boxToPixels =
        localToScreen * Affine2D::Translation(r.min()) * Affine2D::Scale({1.0f / scale, 1.0f / scale});

    const auto drawCopy = [&](Vector2 offset, Color color) {
        // Mapped as a vector, so the offset scales and turns with the canvas but ignores its
        // translation.
        const Affine2D shifted = Affine2D::Translation(localToScreen.ApplyVector(offset)) * boxToPixels;
        backend.DrawText(text_, StyleAt(pixelSize, color), boxSize, shifted);
    };
    const float groupAlpha = main.a;
    if (shadow_.enabled) {
        Color c = shadow_.color;
        c.a *= groupAlpha;
        drawCopy(shadow_.distance, c);
    }
    if (outline_.enabled) {
        Color c = outline_.color;
        c.a *= groupAlpha;
        const Vector2 d = outline_.distance;
        drawCopy({d.x, d.y}, c);
        drawCopy({-d.x, d.y}, c);
        drawCopy({d.x, -d.y}, c);
        drawCopy({-d.x, -d.y}, c);
    }
    backend.DrawText(text_, StyleAt(pixelSize, main), boxSize, boxToPixels);
}

}  // namespace engine
