/*
 * Turns each request into one call by method name with string arguments, and routes the one
 * accepted answer back to the bridge component. showVideo sends the callback object and method
 * names ahead of the placement code, so the native layer answers with the same constant that
 * SendMessage compares against.
 */
#include "platform/NativeBridge.hpp"

#include "engine/core/GameObject.hpp"
#include "platform/ASSDK.hpp"
#include "platform/NativeActivity.hpp"

namespace game {

void NativeBridge::showVideo(NativeActivity& activity, const std::string& groud) {
    activity.CallStatic("showVideo", {std::string(kCallbackObject), std::string(kCallbackMethod), groud});
}

void NativeBridge::showInsert(NativeActivity& activity, const std::string& groud) {
    activity.CallStatic("showInsert", {groud});
}

void NativeBridge::showBanner(NativeActivity& activity, const std::string& groud) {
    activity.CallStatic("showBanner", {groud});
}

void NativeBridge::uploadData(NativeActivity& activity, const std::string& name, const std::string& number,
                              const std::string& type) {
    activity.CallStatic("uploadData", {name, number, type});
}

void NativeBridge::showRateUs(NativeActivity& activity) { activity.CallStatic("showRateUs", {}); }

void NativeBridge::showAgreement(NativeActivity& activity) { activity.CallStatic("showAgreement", {}); }

bool NativeBridge::SendMessage(std::string_view objectName, std::string_view method, std::string_view /*message*/) {
    engine::GameObject* receiver = engine::GameObject::Find(objectName);
    if (!receiver || method != kCallbackMethod) return false;
    ASSDK* bridge = receiver->GetComponent<ASSDK>();
    if (!bridge) return false;
    // Returning true says only that the callback was called, not that a reward action was pending.
    bridge->SDKCallBack();
    return true;
}

}  // namespace game
