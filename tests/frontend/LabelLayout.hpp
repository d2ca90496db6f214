#pragma once
// The boxes the label-fit layout tests compare: a UI element's rectangle on the canvas and where its text lands
// inside it.

#include <algorithm>

#include "engine/core/Math.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace frontendtest {

struct Box {
    engine::Vector2 min, max;
    bool Overlaps(const Box& o, float margin = 2.0f) const {
        return min.x + margin < o.max.x && o.min.x + margin < max.x && min.y + margin < o.max.y &&
               o.min.y + margin < max.y;
    }
};

inline Box CanvasBox(const engine::RectTransform& rect) {
    const auto corners = rect.GetCanvasCorners();
    Box box{corners[0], corners[0]};
    for (const engine::Vector2& c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

// Where the laid-out text lands inside its box, following its alignment.
inline Box DrawnBox(const engine::Text& text, const Box& rect, engine::Vector2 size) {
    const int anchor = static_cast<int>(text.alignment());
    const int column = anchor % 3;
    const int row = anchor / 3;
    const float x =
        column == 0 ? rect.min.x : (column == 1 ? (rect.min.x + rect.max.x - size.x) * 0.5f : rect.max.x - size.x);
    const float y =
        row == 2 ? rect.min.y : (row == 1 ? (rect.min.y + rect.max.y - size.y) * 0.5f : rect.max.y - size.y);
    return {{x, y}, {x + size.x, y + size.y}};
}

}  // namespace frontendtest
