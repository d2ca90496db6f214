/*
 * Each frame, eases the tab icons towards their resting or lifted height and the marker towards
 * the selected tab's button. A tab counts as selected while its content is active, so no call is
 * needed on a tab change.
 */
#include "frontend/menu/TabSlider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void TabSlider::LateUpdate() {
    auto* marker = GetComponent<engine::RectTransform>();
    if (!marker) return;
    // Heights are taken before any lift is added and again if the number of tabs changes;
    // measuring from a lifted icon would make it climb further.
    if (iconRestY_.size() != tabs.size()) {
        iconRestY_.clear();
        for (const Tab& tab : tabs) iconRestY_.push_back(tab.icon ? tab.icon->anchoredPosition().y : 0.0f);
    }
    // Frame-rate independent easing toward the target.
    const float blend = 1.0f - std::exp(-sharpness * engine::Time::unscaledDeltaTime());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Tab& tab = tabs[i];
        const bool selected = tab.content && tab.content->activeSelf();
        if (tab.icon) {
            engine::Vector2 at = tab.icon->anchoredPosition();
            const float target = iconRestY_[i] + (selected ? iconLift : 0.0f);
            at.y += (target - at.y) * blend;
            tab.icon->anchoredPosition(at);
        }
        if (!selected || !tab.button) continue;
        engine::Vector2 at = marker->anchoredPosition();
        at.x += (tab.button->anchoredPosition().x - at.x) * blend;
        marker->anchoredPosition(at);
    }
}

}  // namespace game
