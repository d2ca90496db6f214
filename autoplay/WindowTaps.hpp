#pragma once
// The bot's taps on the windows around its battles, as a person would make them once a window has opened: it
// closes the tutorial and the shield offer during a battle, and goes on after one: the victory window's next
// level (or its menu button when the next level is not offered), the game-over window's replay, the pause
// window's replay after a battle stopped for taking too long, and the menu's play button of the mode.

#include <array>
#include <string>

#include "autoplay/PointerHand.hpp"
#include "foundation/TheEnumManager.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"

namespace autoplay {

class WindowTaps {
  public:
    /// Frames a window is shown before it is tapped: its board has popped open by then.
    static constexpr int kSettleFrames = 30;
    /// Frames after a tap before the next one, so a tap is seen before it is repeated.
    static constexpr int kTapPauseFrames = 30;

    explicit WindowTaps(PointerHand& hand) : hand_(hand) {}

    /// Counts how long each window has been shown; call once after every frame.
    void Watch();
    /// During a battle: closes the tutorial and the shield offer. True when it tapped.
    bool CloseBattleWindows();
    /// After a battle, towards the next one in `mode`: `stopped` when the battle ran out of time (the pause
    /// window's replay). True when it tapped.
    bool GoOn(game::TheEnumManager::GAME_MODE mode, bool stopped);
    /// The victory window's buttons answer (its count-up is over).
    static bool VictoryReady();
    /// The windows shown now, by name ("no window" when none), for the log.
    std::string Describe() const;
    /// How many frames in a row `popup` has been shown.
    int ShownFrames(game::PopupKind popup) const { return shown_[static_cast<std::size_t>(popup)]; }

  private:
    bool TapWhenSettled(game::PopupKind popup, const engine::Button* button);
    bool Tap(const engine::Button* button);
    static const engine::Button* NamedButton(game::PopupKind popup, const char* name);

    PointerHand& hand_;
    std::array<int, game::TheUiManager::kPopupCount> shown_{};
    int pause_ = 0;
};

}  // namespace autoplay
