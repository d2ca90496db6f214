#pragma once
// The four tabs of the equipment shop and their lists. The menu owns it and calls Init 0.05 s after it starts
// and again after a video offer was claimed.

#include <vector>

#include "frontend/shop/ItemPanel.hpp"

namespace engine {
class Button;
}

namespace game {

struct ItemPanelManager {
    engine::Button* buCallPanel_Weapon = nullptr;
    engine::Button* buCallPanel_Shield = nullptr;
    engine::Button* buCallPanel_Hat = nullptr;
    engine::Button* buCallPanel_Outfit = nullptr;
    std::vector<ItemPanel> LIST_ITEMS_PANEL;

    /// Binds the tab buttons (once), rebuilds every list in order and selects the weapon tab.
    void Init();
    /// Shows the list whose tab button is `_bu` and hides the others.
    void SetButton(engine::Button* _bu);

  private:
    bool bound_ = false;
};

}  // namespace game
