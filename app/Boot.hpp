#pragma once
// Boot: what every run mode does between opening the display and loading the first scene, and the matching
// shutdown.

namespace engine {
class Runtime;
}

#include <array>
#include <string_view>

namespace spearstand {

/// The scenes Boot registers, in the order the help lists them.
inline constexpr std::array<std::string_view, 3> kSceneNames{"Menu", "Gameplay", "sandbox"};

struct BootOptions {
    bool audioDevice = true;   // play through the sound card (window mode); otherwise stay silent
    bool sandboxDemo = false;  // the sandbox plays its script by itself (screenshots)
};

/// Registers the game's content (GameContent) and the scenes ("Menu", "sandbox") and picks the audio output.
void Boot(engine::Runtime& runtime, const BootOptions& options);

/// Stores what must survive the run (preferences) before the runtime goes.
void Shutdown(engine::Runtime& runtime);

}  // namespace spearstand
