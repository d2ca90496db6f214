/*
 * Lays out children in two passes: the first measures those that are active and have a
 * RectTransform, the second places them from the left edge. Between the two, the element may be
 * widened to fit.
 */
#include "engine/ui/HorizontalLayoutGroup.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void HorizontalLayoutGroup::ApplyLayout() {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> rows;
    float total = padding_.left + padding_.right;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        // Spacing goes between children only: padding 10 and 10, spacing 5 and widths 50 and 30
        // total 105.
        if (!rows.empty()) total += spacing_;
        total += rect->size().x;
        rows.push_back(rect);
    }
    if (fitWidthToChildren_) own->size({total, own->size().y});

    // Read after the resize, which can move the left edge.
    const CanvasRect area = own->rect();
    float x = area.x + padding_.left;
    for (RectTransform* rect : rows) {
        const Vector2 size = rect->size();
        const Vector2 pivot = rect->pivot();
        float y = 0.0f;
        switch (childAlignment_) {
            case VerticalAlign::Top:
                y = area.y + area.height - padding_.top - size.y * (1.0f - pivot.y);
                break;
            case VerticalAlign::Middle:
                y = area.y + padding_.bottom + (area.height - padding_.top - padding_.bottom) * 0.5f +
                    size.y * (pivot.y - 0.5f);
                break;
            case VerticalAlign::Bottom:
                y = area.y + padding_.bottom + size.y * pivot.y;
                break;
        }
        // Placement is by pivot. With area.x at 0 and pivots at 0.5, those two children land at 35
        // and 80.
        rect->PlaceInParent({x + size.x * pivot.x, y});
        x += size.x + spacing_;
    }
}

}  // namespace engine
