#pragma once
// The colour an animation clip may drive on an object. A component that has a colour (a sprite renderer, a UI
// image or text) takes part in colour and alpha tracks by also deriving from ColorTarget:
//
//   class SpriteRenderer : public Behaviour, public ColorTarget {
//    public:
//     Color color() const override;
//     void color(Color value) override;
//   };
//
// Header only, so a part that implements it needs no link dependency on engine_anim.

#include "engine/core/Math.hpp"

namespace engine {

class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    /// Called by the animator every frame it samples a colour track; keep it cheap.
    virtual void color(Color value) = 0;

  protected:
    ColorTarget() = default;
    ColorTarget(const ColorTarget&) = default;
    ColorTarget& operator=(const ColorTarget&) = default;
};

}  // namespace engine
