#pragma once
// The game's one link to the device's native platform layer: rewarded videos, interstitials, banners,
// analytics events, the store-rating prompt and the privacy agreement. With ads off, or where no native layer
// is installed, a rewarded video is granted at once and every other request only writes its log line.
//
// The bridge lives on a scene object named "ASSDK" (the native layer calls back by that name). One bridge is
// registered per run and survives scene changes; a copy brought by a later scene removes its own object.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/EnumNames.hpp"

namespace game {

class NativeActivity;

class ASSDK : public engine::Behaviour {
  public:
    /// The reward whose message the result routine shows; the names are the message box's ids.
    enum class REWARED_VIDEO : std::int32_t {
        Null = 0,
        free_gem = 1,
        gift_1 = 2,
        gift_2 = 3,
        gift_3 = 4,
        gift_4 = 5,
        continue_game = 6,
        x2_giftcoin = 7,
    };

    /// What the bridge needs from the front end, which is built on top of it. The popup manager and the message
    /// box install these; an empty hook is skipped.
    struct FrontEndHooks {
        /// Shows the message-box popup ("note").
        std::function<void()> showNote;
        /// The message box's SetNote(id).
        std::function<void(std::string_view id)> setNote;
        /// The main menu's firstInGame, run when the registered bridge starts.
        std::function<void()> firstInGame;
    };
    static inline FrontEndHooks frontEnd;

    /// The registered bridge; nullptr when none is.
    static inline ASSDK* instance = nullptr;

    /// Set with the scene: true when the native layer is present and ads are on.
    bool isAD = false;
    /// The reward action of the rewarded-video request in progress; one slot, a new request replaces it.
    std::function<void()> callBack;
    /// The native activity class, obtained at creation when isAD; nullptr otherwise. Without it the bridge acts
    /// as with isAD false.
    NativeActivity* SDK = nullptr;

    /// Creates the bridge object "ASSDK" (under `parent`, or as a root) for the managers prefab.
    static ASSDK& CreateObject(engine::Transform* parent, bool isAD = false);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Asks for a rewarded video; `action` runs when it has been earned (at once with ads off), then the line
    /// "视频，分组为<groud>" is logged.
    void showVideo(std::function<void()> action, const std::string& groud);
    /// The native layer's answer to an earned video: runs the pending action once and clears it.
    void SDKCallBack();
    void showInsert(const std::string& groud);
    void showBanner(const std::string& groud);
    /// An analytics event: its name, value and category.
    void uploadData(const std::string& name, const std::string& number, const std::string& type);
    void showRateUs();
    void showAgreement();

    /// Half a second of real time after a watched video, opens the message box with the reward's message. It
    /// grants nothing itself: the box's confirm button does. Callers start it on their own object, so it ends if
    /// that object goes within the half second.
    static engine::Routine IeVideoAdsSeccefull(REWARED_VIDEO eRewared);

    // Log handlers shaped for an ad-mediation layer's load events; nothing registers them yet.
    void OnAdLoadedEvent(const std::string& adUnitId, float height, const std::string& text);
    void OnInterstitialAllLoadedEvent(bool isAdReady, const std::string& adUnitId);
    void OnRewardedVideoAllLoadedEvent(bool isReady, const std::string& adUnitId);

  private:
    bool AdsOn() const { return isAD && SDK != nullptr; }
};

template <>
std::span<const EnumEntry<ASSDK::REWARED_VIDEO>> EnumTable();

}  // namespace game
