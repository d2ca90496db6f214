#pragma once
// The real "Menu" scene for the menu and shop tests, built headless the way the game starts it, with the
// equipment lists in place (the menu builds them 0.05 s after it starts).

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/system/Preferences.hpp"
#include "frontend/menu/MainCode_Menu.hpp"
#include "frontend/menu/MenuScene.hpp"
#include "frontend/menu/OfferClock.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game::frontendtest {

class MenuFixture : public FrontendFixture {
  protected:
    MenuFixture() { engine::SceneManager::Register("Menu", BuildMenuScene); }
    ~MenuFixture() override { OfferClock::now = nullptr; }

    /// Loads the menu and lets it settle (lists built, the battle tab open).
    void OpenMenu() {
        LoadSceneNow("Menu");
        Frames(10);
    }
    MainCode_Menu& Menu() { return *MainCode_Menu::Instance; }
    /// The row object of item `item` (catalogue order) of the shop list `list` (0 weapons, 1 shields, 2 hats,
    /// 3 armors); child 0 of a list is its template.
    engine::GameObject& Row(std::size_t list, int item) {
        return Menu().m_ItemPanelManager.LIST_ITEMS_PANEL.at(list).mTranParent->GetChild(item + 1)->gameObject();
    }
    /// Rebuilds the lists after a change made behind the menu's back (coins, language).
    void Rebuild() {
        Menu().m_ItemPanelManager.Init();
        Menu().m_OutfitPanel.Init();
        Frames(1);
    }
    static int Pref(const std::string& key, int fallback = 0) { return engine::Preferences::GetInt(key, fallback); }
};

}  // namespace game::frontendtest
