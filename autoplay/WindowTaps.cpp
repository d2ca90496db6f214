/*
 * Chooses which button to press from the windows and the scene that are up, and hands the tap to
 * the shared PointerHand. Watch keeps the two timers that the choices rest on: how long each popup
 * has been shown and how long to wait after a tap. It has to run every frame, or windows never
 * count as settled and the pause after a tap never ends. A tap only queues events, so its effect
 * is seen in later frames, and the callers simply ask again until the state has changed.
 */
#include "autoplay/WindowTaps.hpp"

#include "battle/scene/MainCode_Gameplay.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "foundation/EnumNames.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/Tutorial.hpp"
#include "frontend/menu/MainCode_Menu.hpp"
#include "frontend/results/Gameover.hpp"
#include "frontend/results/Pause.hpp"
#include "frontend/results/Victory.hpp"

namespace autoplay {

namespace {

using game::PopupKind;
using game::TheUiManager;

// The popup's enum value is its index in LIST_POP_UP. Null stands for no manager, an index past
// the list or an empty panel, and the helpers built on this pass that null on.
engine::GameObject* Panel(PopupKind popup) {
    const TheUiManager* ui = TheUiManager::Instance;
    const auto index = static_cast<std::size_t>(popup);
    if (!ui || index >= ui->LIST_POP_UP.size()) return nullptr;
    return ui->LIST_POP_UP[index].objPopup.get();
}

template <class Window>
Window* WindowOf(PopupKind popup) {
    engine::GameObject* panel = Panel(popup);
    return panel ? panel->GetComponent<Window>() : nullptr;
}

bool Showing(PopupKind popup) { return TheUiManager::Instance && TheUiManager::Instance->isShowing(popup); }

bool Shown(const engine::Button* button) { return button && button->gameObject().activeInHierarchy(); }

// Depth-first, the first button of that object name under `from`.
const engine::Button* FindButton(const engine::Transform& from, const char* name) {
    for (int i = 0; i < from.childCount(); ++i) {
        const engine::Transform* child = from.GetChild(i);
        if (!child) continue;
        const engine::GameObject& object = child->gameObject();
        if (object.name() == name) {
            // An object of the right name but without a Button does not end the search: its
            // children and the following siblings are still visited.
            if (const auto* button = object.GetComponent<engine::Button>()) return button;
        }
        if (const engine::Button* found = FindButton(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void WindowTaps::Watch() {
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        // A frame in which the popup is hidden puts its count back to 0, so a reopened window has
        // to settle again.
        shown_[i] = Showing(static_cast<PopupKind>(i)) ? shown_[i] + 1 : 0;
    }
    if (pause_ > 0) --pause_;
}

// Reads the counts of the last Watch, not the live state of the windows.
std::string WindowTaps::Describe() const {
    std::string names;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i] > 0) names += (names.empty() ? "" : ", ") + std::string(game::ToName(static_cast<PopupKind>(i)));
    }
    return names.empty() ? "no window" : "window " + names;
}

const engine::Button* WindowTaps::NamedButton(PopupKind popup, const char* name) {
    const engine::GameObject* panel = Panel(popup);
    return panel ? FindButton(panel->transform(), name) : nullptr;
}

bool WindowTaps::Tap(const engine::Button* button) {
    // A refused tap leaves pause_ alone, so the next frame may try again. The idle check keeps a
    // tap from queuing behind a gesture that is still being played.
    if (pause_ > 0 || !hand_.idle() || !Shown(button)) return false;
    hand_.Tap(button);
    pause_ = kTapPauseFrames;
    return true;
}

bool WindowTaps::TapWhenSettled(PopupKind popup, const engine::Button* button) {
    return ShownFrames(popup) >= kSettleFrames && Tap(button);
}

// Makes one tap at most per call; the ad window gets its turn when the tutorial's button could not
// be tapped.
bool WindowTaps::CloseBattleWindows() {
    if (const game::Tutorial* tutorial = WindowOf<game::Tutorial>(PopupKind::tutorial)) {
        if (TapWhenSettled(PopupKind::tutorial, tutorial->buClose)) return true;
    }
    return TapWhenSettled(PopupKind::ad, NamedButton(PopupKind::ad, "buClose"));
}

bool WindowTaps::VictoryReady() {
    const game::Victory* victory = WindowOf<game::Victory>(PopupKind::victory);
    return Showing(PopupKind::victory) && victory && victory->bCanClickButton;
}

// The result and pause windows are checked before the scene behind them, and a window that is
// showing ends the call even when its tap has to wait. Nothing behind an open window is tapped
// that way.
bool WindowTaps::GoOn(game::TheEnumManager::GAME_MODE mode, bool stopped) {
    if (Showing(PopupKind::victory)) {
        const game::Victory* victory = WindowOf<game::Victory>(PopupKind::victory);
        // The victory window has its own readiness flag, which takes the place of the settle count
        // used for the other windows.
        if (!victory || !VictoryReady()) return false;
        return Tap(Shown(victory->buContinue) ? victory->buContinue : victory->buMenu);
    }
    if (Showing(PopupKind::gameover)) {
        const game::Gameover* gameover = WindowOf<game::Gameover>(PopupKind::gameover);
        return gameover && TapWhenSettled(PopupKind::gameover, gameover->buReplay);
    }
    if (Showing(PopupKind::pause)) {
        const game::Pause* pause = WindowOf<game::Pause>(PopupKind::pause);
        return pause && TapWhenSettled(PopupKind::pause, pause->buReplay);
    }
    const TheUiManager* ui = TheUiManager::Instance;
    if (ui && ui->bLoadingScene) return false;
    // Stopping a battle takes two taps over several calls: this one on the pause button, then the
    // replay button above once the pause window is showing and settled.
    if (stopped && game::MainCode_Gameplay::Instance) return Tap(game::MainCode_Gameplay::Instance->buPause);
    if (const game::MainCode_Menu* menu = game::MainCode_Menu::Instance) {
        // Whatever the menu opened on its own is closed first.
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const auto popup = static_cast<PopupKind>(i);
            // The first popup showing, in enum order, decides the result, so the play button waits
            // until they are all closed. The loading popup is passed over.
            if (popup != PopupKind::loading && Showing(popup))
                return TapWhenSettled(popup, NamedButton(popup, "buClose"));
        }
        const bool nightmare = mode == game::TheEnumManager::GAME_MODE::nightmare;
        return Tap(nightmare ? menu->buPlayMode_Nightmare : menu->buPlayMode_Campain);
    }
    return false;
}

}  // namespace autoplay
