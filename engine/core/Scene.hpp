#pragma once
// Scenes: named builders. Loading one takes effect at the end of the frame.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

class SceneManager {
  public:
    using Builder = std::function<void()>;

    /// Registers (or replaces) the builder of a scene. The builder creates the scene's objects; their Awake waits
    /// until it returns.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    /// At the end of this frame: destroys every object not kept with DontDestroyOnLoad, then builds the scene.
    /// An unknown name is logged and refused (false); nothing changes.
    static bool LoadScene(std::string_view name);
    /// Name of the scene built last; empty before the first load.
    static const std::string& ActiveSceneName();
};

}  // namespace engine
