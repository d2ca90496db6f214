#include "frontend/shop/ItemPanelManager.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/ui/Button.hpp"

namespace game {

void ItemPanelManager::Init() {
    // A second Init (after a claimed offer) must not make each tab press count twice.
    if (!bound_) {
        for (engine::Button* button : {buCallPanel_Weapon, buCallPanel_Shield, buCallPanel_Hat, buCallPanel_Outfit}) {
            if (button) button->onClick.AddListener([this, button] { SetButton(button); });
        }
        bound_ = true;
    }
    for (ItemPanel& panel : LIST_ITEMS_PANEL) panel.Init();
    SetButton(buCallPanel_Weapon);
}

void ItemPanelManager::SetButton(engine::Button* _bu) {
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
    for (ItemPanel& panel : LIST_ITEMS_PANEL) panel.Active(panel.buCallPanel == _bu);
}

}  // namespace game
