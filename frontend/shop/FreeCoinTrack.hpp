#pragma once
// The free-coin row of the shop popup: one rewarded video (placement "C") for the free-coin amount. The coins
// are granted by the message box once the player confirms it, never here. A second press within 1 s is
// ignored.

#include <string>

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class FreeCoinTrack : public engine::Behaviour {
  public:
    /// The offer's scene data.
    struct Offer {
        std::string strContent;
        /// Bonus percent; 0 for none.
        int iSellOff = 0;
        /// Coins one watched video grants.
        int iCoinToAdd = 100;
    };
    static constexpr float kPressPauseSeconds = 1.0f;

    Offer offer;
    /// Taken from this object when it starts unless set.
    engine::Button* buBuy = nullptr;
    engine::Text* txtContent = nullptr;
    engine::Text* txtSellOff = nullptr;
    bool canBuy = false;

    void Start() override;
    /// Asks for the free-coin video, then runs the menu's afford-hint check.
    void Buy();
};

}  // namespace game
