/*
 * Shows one coin offer and turns a press into a request for a rewarded video. Start fills the
 * labels and opens canBuy; Buy closes it, and a timer opens it again.
 */
#include "frontend/shop/FreeCoinTrack.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/SceneLinks.hpp"
#include "platform/ASSDK.hpp"

namespace game {

void FreeCoinTrack::Start() {
    if (!buBuy) buBuy = GetComponent<engine::Button>();
    if (buBuy) buBuy->onClick.AddListener([this] { Buy(); });
    if (txtContent) txtContent->text(offer.strContent);
    // A bonus of 20 reads "+20%"; 0 blanks the label.
    if (txtSellOff) txtSellOff->text(offer.iSellOff != 0 ? "+" + std::to_string(offer.iSellOff) + "%" : "");
    canBuy = true;
}

void FreeCoinTrack::Buy() {
    if (!canBuy) return;
    canBuy = false;
    // Time alone reopens the row, whatever becomes of the video, so one that fails cannot leave it
    // locked.
    Invoke("changeCanBuy", kPressPauseSeconds, [this] { canBuy = true; });
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
    if (ASSDK::instance) {
        ASSDK::instance->showVideo(
            // The result routine runs on the bridge's object, which outlives the shop popup.
            [] {
                if (ASSDK::instance) {
                    ASSDK::instance->StartCoroutine(ASSDK::IeVideoAdsSeccefull(ASSDK::REWARED_VIDEO::free_gem));
                }
            },
            "C");
    }
    if (MenuLink::Instance) MenuLink::Instance->testCoin();
}

}  // namespace game
