#pragma once
// The whole conversation with the native layer in one place: the requests the game sends (method names and
// their string arguments) and the one answer it accepts, the rewarded-video callback, which the native layer
// delivers as a message to the scene object named "ASSDK".

#include <string>
#include <string_view>

namespace game {

class NativeActivity;

class NativeBridge {
  public:
    /// The object and method the native layer calls back when a rewarded video has been earned.
    static constexpr std::string_view kCallbackObject = "ASSDK";
    static constexpr std::string_view kCallbackMethod = "SDKCallBack";

    // Requests. Placement codes ("A".."E" videos, "M".."P" interstitials) are passed through as they are.
    static void showVideo(NativeActivity& activity, const std::string& groud);
    static void showInsert(NativeActivity& activity, const std::string& groud);
    static void showBanner(NativeActivity& activity, const std::string& groud);
    static void uploadData(NativeActivity& activity, const std::string& name, const std::string& number,
                           const std::string& type);
    static void showRateUs(NativeActivity& activity);
    static void showAgreement(NativeActivity& activity);

    /// The engine's message-to-object call, as the native layer uses it: runs `method` on the active scene object
    /// named `objectName`. Only "SDKCallBack" on the bridge object is understood; the message text is ignored.
    /// Returns whether the message reached a receiver. Main thread only: a native layer that answers on another
    /// thread queues the message and delivers it between frames.
    static bool SendMessage(std::string_view objectName, std::string_view method, std::string_view message = {});
};

}  // namespace game
