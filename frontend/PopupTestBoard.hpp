#pragma once
// The stand-in main menu: one button per popup, so that every window can be opened and tried before the real
// menu exists. It fits the scene camera when it starts, as the menu does. The message-box button walks through
// every message id in turn; the loading button reloads the menu behind the overlay. A "shieldAll" button with
// click, double-click and long-press reporting shows the button effects and is switched on by the shield offer.

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "frontend/TheUiManager.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class buttonExtension;

class PopupTestBoard : public engine::Behaviour {
  public:
    struct Entry {
        TheUiManager::POP_UP ePopup;
        engine::Button* button;
    };
    // Set with the scene.
    std::vector<Entry> LIST_BUTTON;
    buttonExtension* shieldAll = nullptr;
    engine::Text* txtShieldAll = nullptr;

    /// Fits "Main Camera", binds the buttons.
    void Start() override;

    /// What the button of `popup` does.
    void Open(TheUiManager::POP_UP popup);
    /// The message ids the message-box button goes through, in order.
    static const std::vector<const char*>& MessageIds();

  private:
    std::size_t nextMessage_ = 0;
};

}  // namespace game
