#include "frontend/KeyShortcuts.hpp"

#include <array>
#include <utility>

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
constexpr std::array<std::string_view, 4> kConfirmNames{"buDone", "buYes", "buWatch", "buBuyOffer"};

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
    const bool back = Input::GetKeyDown(KeyCode::Escape);
    const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    for (const auto& [pressed, names] : {std::pair{back, std::span<const std::string_view>(kBackNames)},
                                         std::pair{confirm, std::span<const std::string_view>(kConfirmNames)}}) {
        if (!pressed) continue;
        // The window is looked up again for the second key: the first may have closed the top one.
        engine::GameObject* window = TopWindow();
        if (!window) return;
        if (engine::Button* button = FindButton(*window, names)) button->onClick.Invoke();
    }
}

}  // namespace game
