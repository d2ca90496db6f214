#pragma once
// A UI label: UTF-8 text (English and Chinese) in the element's rectangle, aligned nine ways, wrapped at the
// rectangle's width, with an optional outline and drop shadow. Sizes are canvas units; the glyphs are
// rasterised at the size they have on screen, so text stays sharp in any window.

#include <string>
#include <string_view>

#include "engine/render/TextAnchor.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

struct TextStyle;

class Text : public Graphic {
  public:
    /// A copy of the text drawn behind it: an outline (four copies at ±distance) or a shadow (one copy).
    struct Effect {
        bool enabled = false;
        Color color{0.0f, 0.0f, 0.0f, 0.5f};
        Vector2 distance{2.0f, -2.0f};  // canvas units
    };

    /// Labels let presses through unless asked otherwise.
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    /// Cheap when the value is unchanged (per-frame counters may set it every frame).
    void text(std::string_view value) {
        if (value != text_) text_.assign(value);
    }
    float fontSize() const { return fontSize_; }
    void fontSize(float value) { fontSize_ = value > 0.0f ? value : 1.0f; }
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor value) { alignment_ = value; }
    /// Breaks lines at the rectangle's width (the default); off, lines run past it.
    bool wrap() const { return wrap_; }
    void wrap(bool value) { wrap_ = value; }
    bool bold() const { return bold_; }
    void bold(bool value) { bold_ = value; }
    Effect& outline() { return outline_; }
    const Effect& outline() const { return outline_; }
    Effect& shadow() { return shadow_; }
    const Effect& shadow() const { return shadow_; }

    /// Width and height of the laid-out text in canvas units, wrapped at the rectangle's width when wrap is on.
    Vector2 preferredSize() const;
    /// The style the backend lays the text out with at `pixelSize`.
    TextStyle StyleAt(float pixelSize, Color color) const;

    void Draw(RenderBackend& backend, const Affine2D& localToScreen, float alpha) override;

  private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool bold_ = false;
    Effect outline_;
    Effect shadow_;
};

}  // namespace engine
