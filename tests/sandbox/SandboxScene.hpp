#pragma once
// The sandbox: one scene that puts every engine part on screen (physics, rendering, UI, animation, sound).

namespace spearstand {

struct SandboxOptions {
    /// Plays a short script by itself (the figure falls and is stood up again, spears are thrown, the button is
    /// pressed), so that a screenshot taken a couple of seconds in shows everything at work.
    bool demo = false;
};

/// The scene's name, as given to SceneManager::LoadScene and the app's --scene.
inline constexpr const char* kSandboxSceneName = "sandbox";

/// Registers the "sandbox" scene with the current runtime (call it again after making a new runtime). Loading it
/// needs nothing else: the sandbox registers the sound loader and its own sprites when it is built.
void RegisterSandboxScene(const SandboxOptions& options = {});

}  // namespace spearstand
