/*
 * Keeps the installed native layer in one function-local static, which owns it and stays empty
 * until something is installed.
 */
#include "platform/NativeActivity.hpp"

namespace game {

namespace {
std::unique_ptr<NativeActivity>& Installed() {
    static std::unique_ptr<NativeActivity> activity;
    return activity;
}
}  // namespace

NativeActivity* NativeActivity::Find() { return Installed().get(); }

void NativeActivity::Install(std::unique_ptr<NativeActivity> activity) { Installed() = std::move(activity); }

}  // namespace game
