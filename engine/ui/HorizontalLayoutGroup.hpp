#pragma once
// Lines up the active children of a UI element from left to right (a shop list's rows), optionally widening the
// element to hold them all, so that a scroll view knows how far its content reaches. Children keep their own
// sizes; their rotation and scale are ignored for the spacing.

#include "engine/core/Behaviour.hpp"

namespace engine {

class HorizontalLayoutGroup : public Behaviour {
  public:
    enum class VerticalAlign { Top, Middle, Bottom };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    float spacing() const { return spacing_; }
    void spacing(float value) { spacing_ = value; }
    const Padding& padding() const { return padding_; }
    void padding(const Padding& value) { padding_ = value; }
    VerticalAlign childAlignment() const { return childAlignment_; }
    void childAlignment(VerticalAlign value) { childAlignment_ = value; }
    /// Sets the element's width to padding + children + spacing (keeping its pivot where it is).
    bool fitWidthToChildren() const { return fitWidthToChildren_; }
    void fitWidthToChildren(bool value) { fitWidthToChildren_ = value; }

    /// Places the children now. The canvas does this every frame before drawing and before pointer events; call
    /// it after building rows to read their positions or the fitted width in the same frame.
    void ApplyLayout();

  private:
    float spacing_ = 0.0f;
    Padding padding_;
    VerticalAlign childAlignment_ = VerticalAlign::Middle;
    bool fitWidthToChildren_ = false;
};

}  // namespace engine
