#pragma once
// The marker under the menu's tab bar: glides (in real time) to the tab whose content is showing, and lifts
// that tab's icon a little, so a tab change reads as a slide rather than a jump.

#include <vector>

#include "engine/core/Behaviour.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class TabSlider : public engine::Behaviour {
  public:
    struct Tab {
        engine::RectTransform* button = nullptr;
        /// The tab's content; a tab without one is never marked.
        engine::GameObject* content = nullptr;
        /// Lifted while the tab is selected.
        engine::RectTransform* icon = nullptr;
    };
    std::vector<Tab> tabs;
    /// How fast the glide closes in: each second leaves e^-sharpness of the way still to go.
    float sharpness = 14.0f;
    float iconLift = 14.0f;

    void LateUpdate() override;

  private:
    std::vector<float> iconRestY_;
};

}  // namespace game
