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
inline constexpr std::array<std::string_view, 4> kSceneNames{"Menu", "Gameplay", "sandbox", "PopupTest"};

struct BootOptions {
    bool audioDevice = true;   // play through the sound card (window mode); otherwise stay silent
    bool sandboxDemo = false;  // the sandbox plays its script by itself (screenshots)
};

/// Checks the whole content folder before anything is built from it. On the first error it prints one line to
/// standard error (the error, and how many more there are) and returns false: the game must not start on half its
/// data.
bool ContentIsSound();

/// Registers the game's content (GameContent) and the scenes ("Menu", "sandbox") and picks the audio output.
void Boot(engine::Runtime& runtime, const BootOptions& options);

/// Stores what must survive the run (preferences) before the runtime goes.
void Shutdown(engine::Runtime& runtime);

}  // namespace spearstand
