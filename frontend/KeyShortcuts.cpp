#include "frontend/KeyShortcuts.hpp"

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/system/Input.hpp"
#include "engine/ui/Button.hpp"
#include "frontend/TheUiManager.hpp"

namespace game {

namespace {

using POP_UP = TheUiManager::POP_UP;

// Back before close: the message box has both, and its back grants nothing. The result windows' way back is
// their menu button; it comes last because the settings window's language switch has that name too.
constexpr std::array<std::string_view, 5> kBackNames{"buBack", "buClose", "buCloseOffer", "buNot", "buMenu"};
// The victory window's way on is its continue button; the paid choices (a video for double coins or a revive)
// stay behind a deliberate click.
constexpr std::array<std::string_view, 5> kConfirmNames{"buDone", "buYes", "buContinue", "buWatch", "buBuyOffer"};
constexpr std::array<std::string_view, 1> kPlayNames{"buPlay"};

// A window with a single button (the tutorial's "OK") takes Enter on it, whatever the button is called.
engine::Button* OnlyButton(engine::GameObject& window) {
    engine::Button* only = nullptr;
    for (engine::Button* button : window.GetComponentsInChildren<engine::Button>()) {
        if (!button->IsInteractable()) continue;
        if (only) return nullptr;
        only = button;
    }
    return only;
}

// With no window open on the menu's battle tab, Enter starts the campaign, the menu's first choice.
engine::Button* MenuPlayButton() {
    engine::GameObject* card = engine::GameObject::Find("Campaign");
    if (!card || !card->activeInHierarchy()) return nullptr;
    return KeyShortcuts::FindButton(*card, kPlayNames);
}

}  // namespace

engine::GameObject* KeyShortcuts::TopWindow() {
    if (TheUiManager* ui = TheUiManager::Instance) {
        engine::GameObject* top = nullptr;
        int topIndex = -1;
        for (const TheUiManager::PopUp& record : ui->LIST_POP_UP) {
            if (record.ePopup == POP_UP::loading || !record.objPopup || !record.objPopup->activeInHierarchy()) continue;
            const int index = record.objPopup->transform().GetSiblingIndex();
            if (index > topIndex) {
                top = record.objPopup.get();
                topIndex = index;
            }
        }
        if (top) return top;
        // While the loading overlay covers the screen nothing under it takes keys.
        if (ui->isShowing(POP_UP::loading)) return nullptr;
    }
    return engine::GameObject::Find("Offer");
}

engine::Button* KeyShortcuts::FindButton(engine::GameObject& window, std::span<const std::string_view> names) {
    for (std::string_view name : names) {
        for (engine::Button* button : window.GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().name() == name && button->IsInteractable()) return button;
        }
    }
    return nullptr;
}

void KeyShortcuts::Update() {
    using engine::Input;
    using engine::KeyCode;
    // A key that a window took is used up, so the battle under it does not also pause on the same press.
    if (Input::GetKeyDown(KeyCode::Escape) && Back()) Input::UseKeyDown(KeyCode::Escape);
    // The window is looked up again for the second key: the first may have closed the top one.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        Confirm();
        Input::UseKeyDown(KeyCode::Return);
        Input::UseKeyDown(KeyCode::KeypadEnter);
    }
}

bool KeyShortcuts::Back() {
    engine::GameObject* window = TopWindow();
    if (!window) {
        // On a menu tab other than the battle one, Escape goes back to it as the tab's own back arrow does.
        engine::GameObject* arrow = engine::GameObject::Find("buBackToBattle");
        engine::Button* button = arrow ? arrow->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsInteractable()) return false;
        button->onClick.Invoke();
        return true;
    }
    if (engine::Button* button = FindButton(*window, kBackNames)) button->onClick.Invoke();
    // A window without a way back still keeps the key from what lies under it.
    return true;
}

void KeyShortcuts::Confirm() {
    engine::Button* button = nullptr;
    if (engine::GameObject* window = TopWindow()) {
        button = FindButton(*window, kConfirmNames);
        if (!button) button = OnlyButton(*window);
    } else if (!(TheUiManager::Instance && TheUiManager::Instance->isShowing(POP_UP::loading))) {
        button = MenuPlayButton();
    }
    if (button) button->onClick.Invoke();
}

}  // namespace game
