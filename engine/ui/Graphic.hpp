#pragma once
// Base of everything a canvas draws (Image, Text): a colour, a state tint that buttons drive, and whether
// pointer raycasts hit it.

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/anim/ColorTarget.hpp"

namespace engine {

class RectTransform;
class RenderBackend;

class Graphic : public Behaviour, public ColorTarget {
  public:
    Color color() const override { return color_; }
    void color(Color value) override { color_ = value; }
    /// Hit by pointer raycasts (and so blocks presses from reaching what lies below), also when transparent.
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool value) { raycastTarget_ = value; }
    /// Multiplies the colour when drawn; a Button sets it to show normal, pressed or disabled. Game code sets
    /// color() and never fights the button over it.
    Color stateTint() const { return stateTint_; }
    void stateTint(Color value) { stateTint_ = value; }

    /// The object's RectTransform (added when missing).
    RectTransform& rectTransform() const;

    /// Draws with `localToScreen` (own space to window pixels); `alpha` is the canvas groups' product.
    virtual void Draw(RenderBackend& backend, const Affine2D& localToScreen, float alpha) = 0;
    /// Whether a point of the element's own space hits it; the rectangle by default.
    virtual bool HitTest(Vector2 localPoint) const;

    void Awake() override;

  protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget_(raycastTargetByDefault) {}
    /// colour × state tint, with the group alpha applied.
    Color DrawColor(float alpha) const;

  private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
    bool raycastTarget_;
};

}  // namespace engine
