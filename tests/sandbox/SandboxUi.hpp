#pragma once
// The sandbox's screen-space UI: the level title and the hint, the item list, the reset button with its cooldown
// and the toast it shows, and the sound board that plays every effect by name.

#include <functional>

#include "engine/core/Ref.hpp"

namespace engine {
class ScrollRect;
}

namespace spearstand::sandbox {

class CooldownButton;
class SandboxToast;
class SoundBoard;

struct SandboxUi {
    engine::Ref<CooldownButton> resetButton;
    engine::Ref<SandboxToast> toast;
    engine::Ref<engine::ScrollRect> itemList;
    engine::Ref<SoundBoard> soundBoard;
};

/// Builds the canvas and everything on it. `onReset` runs when the reset button is clicked.
SandboxUi BuildSandboxUi(std::function<void()> onReset);

}  // namespace spearstand::sandbox
