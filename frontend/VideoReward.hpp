#pragma once
// The free-rewards window: four gifts of support items, one rewarded video each, claimed in order. While the
// window is shown it refreshes the gift buttons' look every second: the gift that can be claimed next is bright,
// the others are dimmed. The position in the row is not stored, so every run starts again with gift 1.

#include <array>

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
}

namespace game {

class VideoReward : public engine::Behaviour {
  public:
    /// The next gift that can be claimed, 1 to 4; above 4 every gift of this run is claimed.
    static inline int iIndex = 1;

    // Set with the scene.
    engine::Button* buClose = nullptr;
    engine::Button* buWacthAds1 = nullptr;
    engine::Button* buWacthAds2 = nullptr;
    engine::Button* buWacthAds3 = nullptr;
    engine::Button* buWacthAds4 = nullptr;

    /// Binds the five buttons to SetButton.
    void Awake() override;
    /// Shown: SetUp 0.1 s later and then every second.
    void OnEnable() override;
    void OnDisable() override;

    /// Dims all four gift buttons (white × 0.8, alpha included) and brightens the current one.
    void SetUp();
    /// Asks for a rewarded video for gift `_index` when it is the current one; a watched video opens the gift's
    /// message half a second later and moves on to the next gift.
    void ButtonWatchAds(int _index);
    void SetButton(engine::Button* _bu);

    /// The gift buttons in order, gift 1 first.
    std::array<engine::Button*, 4> giftButtons() const { return {buWacthAds1, buWacthAds2, buWacthAds3, buWacthAds4}; }
};

}  // namespace game
