#pragma once
// Text drawn in the world (damage numbers, durability labels). Its size is in world units, so it scales with
// the camera and with the object's transform like a sprite.

#include <string>

#include "engine/render/Drawable.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/TextAnchor.hpp"

namespace engine {

class TextMesh : public Drawable {
  public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : text_(std::move(text)) {}

    /// UTF-8; '\n' starts a new line.
    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }
    /// The font's em height in world units.
    float characterSize() const { return characterSize_; }
    void characterSize(float worldUnits) { characterSize_ = worldUnits > 0.0f ? worldUnits : 0.0f; }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    TextAnchor anchor() const { return anchor_; }
    void anchor(TextAnchor a) { anchor_ = a; }
    /// How the lines of a multi-line text align with each other.
    TextAlign alignment() const { return alignment_; }
    void alignment(TextAlign a) { alignment_ = a; }
    bool bold() const { return bold_; }
    void bold(bool value) { bold_ = value; }
    /// A rim of outlineColor around the glyphs, outlineWidth world units wide (0, the default, draws none): damage
    /// numbers and labels stay readable on busy art. The outline fades with the text's own alpha.
    Color outlineColor() const { return outlineColor_; }
    void outlineColor(Color c) { outlineColor_ = c; }
    float outlineWidth() const { return outlineWidth_; }
    void outlineWidth(float worldUnits) { outlineWidth_ = worldUnits > 0.0f ? worldUnits : 0.0f; }

    bool WorldBounds(Vector2& min, Vector2& max) const override;
    void Draw(DrawContext& context) override;

  private:
    // Text block size in world units, measured through the backend at the size it will be drawn.
    Vector2 BlockSize(RenderBackend& backend, float pixelsPerWorldUnit) const;
    Vector2 AnchorOffset(Vector2 blockSize) const;

    std::string text_;
    float characterSize_ = 0.5f;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAlign alignment_ = TextAlign::Center;
    bool bold_ = false;
    Color outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth_ = 0.0f;
    mutable Vector2 lastBlockSize_{};  // for culling between frames
};

}  // namespace engine
