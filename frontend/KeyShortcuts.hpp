#pragma once
// The keyboard on the popups: Escape presses the back or close button of the popup drawn on top (or of the
// menu's offer window when no popup is open), Enter presses its confirming button, or its only button. With
// no window open, Enter on the menu's battle tab starts the campaign and Escape on another tab goes back to it. The
// press goes through the button itself, so the window's own rules and sounds apply; a window without such a button
// ignores the key. Lives on the popup manager's object.

#include <span>
#include <string_view>

#include "engine/core/Behaviour.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class KeyShortcuts : public engine::Behaviour {
  public:
    void Update() override;

    /// The window a key acts on now: the popup drawn on top, else an open offer window; nullptr for none.
    static engine::GameObject* TopWindow();
    /// The first interactable button of `window` with one of the names, nullptr for none.
    static engine::Button* FindButton(engine::GameObject& window, std::span<const std::string_view> names);

  private:
    /// True when a window took the key.
    static bool Back();
    static void Confirm();
};

}  // namespace game
