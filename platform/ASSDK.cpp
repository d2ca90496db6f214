/*
 * Forwards requests for ads, event data, rating and the agreement to the native side while AdsOn()
 * holds, and logs them in either case. A video request parks its action in callBack, and
 * SDKCallBack later takes it out and runs it; without ads that happens at once. Awake claims the
 * single instance and looks up the activity before Start tells the front end.
 */
#include "platform/ASSDK.hpp"

#include <array>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SingleInstance.hpp"
#include "platform/NativeActivity.hpp"
#include "platform/NativeBridge.hpp"

namespace game {

namespace {

// Each row pairs a value with its spelling. A new reward needs a row here, a higher array size and
// a case in IeVideoAdsSeccefull if it is to set the note.
constexpr std::array<EnumEntry<ASSDK::REWARED_VIDEO>, 8> kRewaredVideo{{
    {ASSDK::REWARED_VIDEO::Null, "Null"},
    {ASSDK::REWARED_VIDEO::free_gem, "free_gem"},
    {ASSDK::REWARED_VIDEO::gift_1, "gift_1"},
    {ASSDK::REWARED_VIDEO::gift_2, "gift_2"},
    {ASSDK::REWARED_VIDEO::gift_3, "gift_3"},
    {ASSDK::REWARED_VIDEO::gift_4, "gift_4"},
    {ASSDK::REWARED_VIDEO::continue_game, "continue_game"},
    {ASSDK::REWARED_VIDEO::x2_giftcoin, "x2_giftcoin"},
}};

// Pause between a video's success and its note, in real seconds.
constexpr float kResultDelaySeconds = 0.5f;

}  // namespace

template <>
std::span<const EnumEntry<ASSDK::REWARED_VIDEO>> EnumTable() {
    return kRewaredVideo;
}

// The object must carry the name kCallbackObject, since rewarded-video callbacks look it up by
// that name. Without a parent it stays where Create puts it.
ASSDK& ASSDK::CreateObject(engine::Transform* parent, bool isAD) {
    // isAD is read when the bridge wakes, which waits until the scope closes.
    engine::Runtime::BuildScope scope(engine::Runtime::Current());
    engine::GameObject& object = engine::GameObject::Create(std::string(NativeBridge::kCallbackObject));
    if (parent) object.transform().SetParent(parent, false);
    ASSDK& bridge = object.AddComponent<ASSDK>();
    bridge.isAD = isAD;
    return bridge;
}

void ASSDK::Awake() {
    // An instance that fails the claim stops here, so it neither checks its name nor looks up the
    // activity.
    if (!engine::SingleInstance::Claim(instance, *this)) return;
    if (gameObject().name() != NativeBridge::kCallbackObject) {
        engine::Log("ASSDK: the bridge object is named \"" + gameObject().name() +
                    "\"; rewarded-video callbacks will not find it");
    }
    // Without isAD the lookup is skipped and SDK keeps its initial value.
    if (isAD) SDK = NativeActivity::Find();
}

void ASSDK::Start() {
    // The instance check keeps a copy that lost the claim from announcing the first entry again.
    // An unset hook is skipped.
    if (instance == this && frontEnd.firstInGame) frontEnd.firstInGame();
}

void ASSDK::OnDestroy() { engine::SingleInstance::Release(instance, *this); }

void ASSDK::showVideo(std::function<void()> action, const std::string& groud) {
    // There is one slot, so a new request replaces an action still waiting. It is filled before
    // the native call, so the action is already in place when the answer comes.
    callBack = std::move(action);
    if (AdsOn()) {
        NativeBridge::showVideo(*SDK, groud);
    } else {
        // With no ads to show, the action runs immediately, as if the video had been watched, and
        // before the log line below.
        SDKCallBack();
    }
    engine::Log("视频，分组为" + groud);
}

void ASSDK::SDKCallBack() {
    // Taken out of the slot before it runs, so an action that asks for another video keeps that new request.
    std::function<void()> action = std::move(callBack);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly. A
    // repeated callback then finds nothing to run.
    callBack = nullptr;
    if (action) action();
}

// Without ads this leaves just the log line. No action is waiting on it, unlike with showVideo.
void ASSDK::showInsert(const std::string& groud) {
    if (AdsOn()) NativeBridge::showInsert(*SDK, groud);
    engine::Log("插屏，分组为" + groud);
}

void ASSDK::showBanner(const std::string& groud) {
    if (AdsOn()) NativeBridge::showBanner(*SDK, groud);
    engine::Log("横幅，分组为" + groud);
}

// The number travels as text and is passed on unchanged.
void ASSDK::uploadData(const std::string& name, const std::string& number, const std::string& type) {
    if (AdsOn()) NativeBridge::uploadData(*SDK, name, number, type);
    engine::Log("上传数据，事件名为" + name + "，数值为" + number + "，类型为" + type);
}

void ASSDK::showRateUs() {
    if (AdsOn()) NativeBridge::showRateUs(*SDK);
    engine::Log("评价");
}

void ASSDK::showAgreement() {
    if (AdsOn()) NativeBridge::showAgreement(*SDK);
    engine::Log("显示协议");
}

// Waits in real time, so the note appears even while game time is paused. The reward is taken by
// value and so stays valid across the wait.
engine::Routine ASSDK::IeVideoAdsSeccefull(REWARED_VIDEO eRewared) {
    co_await engine::WaitForSecondsRealtime{kResultDelaySeconds};
    // The note is opened first and given its text afterwards; either hook may be unset.
    if (frontEnd.showNote) frontEnd.showNote();
    switch (eRewared) {
        case REWARED_VIDEO::free_gem:
        case REWARED_VIDEO::gift_1:
        case REWARED_VIDEO::gift_2:
        case REWARED_VIDEO::gift_3:
        case REWARED_VIDEO::gift_4:
        case REWARED_VIDEO::continue_game:
        case REWARED_VIDEO::x2_giftcoin:
            // The front end receives the reward's table name, such as "gift_1", and not a finished
            // message.
            if (frontEnd.setNote) frontEnd.setNote(ToName(eRewared));
            break;
        default:
            break;  // the box opens with its previous message
    }
}

// This and the two load events below only write to the log; no state changes here.
void ASSDK::OnAdLoadedEvent(const std::string& adUnitId, float height, const std::string& text) {
    engine::Log(fmt::format("OnAdLoadedEvent: {} height: {} text: {}", adUnitId, height, text));
}

// The readiness flag is ignored, so the log line reads the same whether or not an ad is ready.
void ASSDK::OnInterstitialAllLoadedEvent(bool /*isAdReady*/, const std::string& adUnitId) {
    engine::Log("OnInterstitialAllLoadedEvent: " + adUnitId);
}

void ASSDK::OnRewardedVideoAllLoadedEvent(bool /*isReady*/, const std::string& adUnitId) {
    engine::Log("OnRewardedVideoAllLoadedEvent: " + adUnitId);
}

}  // namespace game
