/*
 * Runs a row of four gift buttons claimed one after another through rewarded videos. A click goes
 * from SetButton to ButtonWatchAds, which passes on the gift whose number equals the static iIndex
 * and asks the ad service for a video. The video's callback starts the reward and raises iIndex,
 * and the repeating SetUp picks up the new position at its next run.
 */
#include "frontend/VideoReward.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "frontend/TheUiManager.hpp"
#include "platform/ASSDK.hpp"

namespace game {

namespace {

using SOUND = TheSoundManager::SOUND;

constexpr const char* kRefreshName = "SetUp";
constexpr float kFirstRefreshSeconds = 0.1f;
constexpr float kRefreshEverySeconds = 1.0f;
constexpr engine::Color kDimmed{0.8f, 0.8f, 0.8f, 0.8f};

constexpr ASSDK::REWARED_VIDEO kGiftRewards[4] = {ASSDK::REWARED_VIDEO::gift_1, ASSDK::REWARED_VIDEO::gift_2,
                                                  ASSDK::REWARED_VIDEO::gift_3, ASSDK::REWARED_VIDEO::gift_4};

void Paint(engine::Button* button, engine::Color color) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color(color);
}

}  // namespace

void VideoReward::Awake() {
    for (engine::Button* button : {buClose, buWacthAds1, buWacthAds2, buWacthAds3, buWacthAds4}) {
        if (button) button->onClick.AddListener([this, button] { SetButton(button); });
    }
}

void VideoReward::OnEnable() {
    InvokeRepeating(kRefreshName, kFirstRefreshSeconds, kRefreshEverySeconds, [this] { SetUp(); });
}

// Delayed calls keep running while their object is inactive, so the refresh stops here by hand.
void VideoReward::OnDisable() { CancelInvoke(kRefreshName); }

void VideoReward::SetUp() {
    const auto buttons = giftButtons();
    for (engine::Button* button : buttons) Paint(button, kDimmed);
    // Gift numbers start at 1 and the array at 0, so iIndex 3 brightens buttons[2]. At 5 the test
    // fails and all four stay dimmed.
    if (iIndex >= 1 && iIndex <= 4) Paint(buttons[static_cast<std::size_t>(iIndex - 1)], engine::Color::white());
}

void VideoReward::SetButton(engine::Button* _bu) {
    if (!_bu) return;
    if (_bu == buClose) {
        TheSoundManager::PlaySound(SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::video_reward);
        return;
    }
    const auto buttons = giftButtons();
    for (int k = 1; k <= 4; ++k) {
        // An unset gift button is null and cannot match, because `_bu` is known to be non-null
        // here.
        if (_bu != buttons[static_cast<std::size_t>(k - 1)]) continue;
        TheSoundManager::PlaySound(SOUND::ui_click_next);
        ButtonWatchAds(k);
        return;
    }
}

// `_index` must be 1 to 4, as it later selects kGiftRewards[_index - 1]; comparing it with iIndex
// does not check that range.
void VideoReward::ButtonWatchAds(int _index) {
    if (_index != iIndex) return;
    TheSoundManager::PlaySound(SOUND::ui_click_next);
    if (!ASSDK::instance) return;
    // With ads on the reward comes back later through the bridge; by then this window may be gone.
    engine::Ref<VideoReward> self(this);
    ASSDK::instance->showVideo(
        [self, _index] {
            VideoReward* window = self.get();
            if (!window) return;
            window->StartCoroutine(ASSDK::IeVideoAdsSeccefull(kGiftRewards[_index - 1]));
            iIndex += 1;
        },
        "A");
}

}  // namespace game
