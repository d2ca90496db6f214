#pragma once
// The contents of the menu's five tabs and its video-offer window, built on the menu canvas with the menu
// controller's fields filled in. Canvas units; the content area is the right part of the screen, between the
// top bar and the tab bar, leaving the left for the character preview.

namespace engine {
class GameObject;
}

namespace game {

class MainCode_Menu;

struct MenuTabs {
    /// Centre and size of the content area.
    static constexpr float kAreaX = 300.0f;
    static constexpr float kAreaY = 18.0f;
    static constexpr float kAreaWidth = 1240.0f;
    static constexpr float kAreaHeight = 740.0f;

    static engine::GameObject& BuildBattle(engine::GameObject& canvas, MainCode_Menu& menu);
    /// The equipment shop: four list tabs (weapons, shields, hats, armors).
    static engine::GameObject& BuildEquipment(engine::GameObject& canvas, MainCode_Menu& menu);
    /// The wardrobe: the armor list of m_OutfitPanel.
    static engine::GameObject& BuildOutfit(engine::GameObject& canvas, MainCode_Menu& menu);
    static engine::GameObject& BuildSupport(engine::GameObject& canvas, MainCode_Menu& menu);
    static engine::GameObject& BuildVideoReward(engine::GameObject& canvas, MainCode_Menu& menu);
    /// The offer window (hidden); its buttons claim or close the offer.
    static engine::GameObject& BuildOffer(engine::GameObject& canvas, MainCode_Menu& menu);
};

}  // namespace game
