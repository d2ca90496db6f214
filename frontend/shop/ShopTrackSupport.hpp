#pragma once
// One support item of the support shop: units held ("2+1"), the price of one unit and a buy button that buys
// one unit at once. Fields are set with the scene; the counts live in the player record. While enabled the
// row listens to OnUpdateInfo (it does not refresh when enabled again).

#include "engine/core/Behaviour.hpp"
#include "foundation/TheEnumManager.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ShopTrackSupport : public engine::Behaviour {
  public:
    TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::supper_arrow;
    engine::Button* buBuy = nullptr;
    /// Set in the scene; the row leaves it.
    engine::Text* txtName = nullptr;
    engine::Image* imaIcon = nullptr;
    /// The row's own image, taken when it starts.
    engine::Image* imaTrack = nullptr;
    engine::Text* txtValue = nullptr;
    engine::Text* txtPrive = nullptr;
    /// Set in the scene; the row leaves it.
    engine::Text* txtContent = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleUpdateInfo();
    /// One unit for its price, or the not-enough-coin message.
    void Buy();
};

}  // namespace game
