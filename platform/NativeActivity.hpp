#pragma once
// The device's native activity class as the bridge sees it: static methods called by name with string
// arguments, fire-and-forget. A platform that has a native layer installs its implementation at boot; this
// desktop build installs none, so the bridge runs as with ads switched off.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class NativeActivity {
  public:
    virtual ~NativeActivity() = default;

    /// Calls the static method `method` with `args`. No result is used and nothing is waited for. Main thread.
    virtual void CallStatic(std::string_view method, const std::vector<std::string>& args) = 0;

    /// The installed native layer; nullptr on a platform without one.
    static NativeActivity* Find();
    /// Installs (or, with nullptr, removes) the native layer. A bridge keeps the handle it obtained when it was
    /// created, so install before the first scene.
    static void Install(std::unique_ptr<NativeActivity> activity);
};

}  // namespace game
