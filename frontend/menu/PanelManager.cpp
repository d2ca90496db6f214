/*
 * Switches the menu between its tabs. A tab button's click goes through ClickButton to Show, which
 * recolours the buttons, toggles the contents and then adjusts the character preview, the player
 * stats and the hints for the chosen tab. Init has to run first, because it hands the tabs their
 * manager and opens the battle tab by simulating a click, sound included. Show also pops the video
 * offer when a stored flag says it is still due.
 */
#include "frontend/menu/PanelManager.hpp"

#include "audio/TheSoundManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "frontend/menu/MainCode_Menu.hpp"
#include "frontend/shop/CharacterInMenu.hpp"
#include "persistence/PreferenceKeys.hpp"

namespace game {

// The listener keeps this element's address, so LIST_PANEL must not grow, shrink or be reordered
// after Init.
void PanelManager::UnitPanel::Init(PanelManager* pm) {
    m_PanelManager = pm;
    if (buButton) buButton->onClick.AddListener([this] { ClickButton(); });
}

void PanelManager::UnitPanel::Acive(bool _active) {
    if (buButton) {
        if (auto* image = buButton->GetComponent<engine::Image>()) {
            image->color(_active ? m_PanelManager->coActive : m_PanelManager->coUnactive);
        }
    }
    if (objPanel) objPanel->SetActive(_active);
}

void PanelManager::UnitPanel::ClickButton() {
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
    if (m_PanelManager) m_PanelManager->Show(ePanelTyle);
}

void PanelManager::Init() {
    for (UnitPanel& panel : LIST_PANEL) panel.Init(this);
    // A second loop, because the click reaches Show, which calls Acive on the other tabs too, and
    // Acive reads the colours through m_PanelManager.
    for (UnitPanel& panel : LIST_PANEL) {
        if (panel.ePanelTyle == PanelTyle::battle) panel.ClickButton();
    }
}

void PanelManager::PopOfferWhenDue() {
    if (engine::Preferences::GetInt(PreferenceKeys::showOffer, PreferenceKeys::showOfferDefault) != 0) return;
    // Zero means due. The flag is spent before the window is looked up, so the offer counts as
    // shown even when there is no window.
    engine::Preferences::SetInt(PreferenceKeys::showOffer, 1);
    if (!offer) return;
    offer->SetActive(true);
    if (auto* animator = offer->GetComponent<engine::Animator>()) animator->Play("showOffer");
}

void PanelManager::Show(PanelTyle _panel) {
    for (UnitPanel& panel : LIST_PANEL) {
        // A tab without content is skipped whole, so its button keeps its colour.
        if (!panel.objPanel) continue;
        const bool selected = panel.ePanelTyle == _panel;
        panel.Acive(selected);
        // Runs whenever a different tab is shown, even if the weapon tab was not open before, so
        // the battle tab opened by Init can already pop the offer.
        if (!selected && panel.ePanelTyle == PanelTyle::weapon) PopOfferWhenDue();
    }
    CharacterInMenu* preview = menu ? menu->m_MainCharacter : nullptr;
    switch (_panel) {
        case PanelTyle::weapon: {
            if (preview) preview->Active(true);
            if (menu) menu->ShowPlayerInfo(true);
            if (engine::Preferences::GetInt(PreferenceKeys::Tutorials, 0) == 1) {
                if (engine::GameObject* hint = engine::GameObject::Find("Tutorials")) {
                    if (engine::Transform* first = hint->transform().GetChild(0)) first->gameObject().SetActive(false);
                    if (engine::Transform* second = hint->transform().GetChild(1)) {
                        second->gameObject().SetActive(true);
                    }
                }
                // The hint points into the weapon list, so that list is the one shown, whichever was open last.
                if (menu) {
                    ItemPanelManager& shop = menu->m_ItemPanelManager;
                    for (ItemPanel& list : shop.LIST_ITEMS_PANEL)
                        list.Active(list.buCallPanel == shop.buCallPanel_Weapon);
                }
                if (engine::GameObject* list = engine::GameObject::Find("Panel_weapon")) {
                    if (auto* scroll = list->GetComponent<engine::ScrollRect>()) scroll->horizontal(false);
                }
            }
            if (menu && menu->canBuyItemTip) menu->canBuyItemTip->SetActive(false);
            break;
        }
        case PanelTyle::outfit:
        case PanelTyle::battle:
            if (preview) preview->Active(true);
            if (menu) menu->ShowPlayerInfo(true);
            break;
        case PanelTyle::support:
            if (preview) preview->Active(false);
            if (menu) menu->ShowPlayerInfo(false);
            break;
        case PanelTyle::video_reward:
            break;
    }
}

}  // namespace game
