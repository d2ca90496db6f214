#pragma once
// The menu's five tabs (weapon, outfit, battle, support, video reward): each tab button shows its content and
// hides the others' (a tab without content only changes what the menu shows around it). Owned by the menu,
// which it calls back for the preview, the stats and the hints.

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class MainCode_Menu;

struct PanelManager {
    enum class PanelTyle : std::int32_t { weapon = 0, outfit = 1, battle = 2, support = 3, video_reward = 4 };

    struct UnitPanel {
        PanelTyle ePanelTyle = PanelTyle::battle;
        /// Set by Init.
        PanelManager* m_PanelManager = nullptr;
        engine::Button* buButton = nullptr;
        /// May be empty.
        engine::GameObject* objPanel = nullptr;

        /// Remembers the manager; the tab button calls ClickButton.
        void Init(PanelManager* pm);
        /// The button's colour and the content's visibility.
        void Acive(bool _active);
        void ClickButton();
    };

    engine::Color coActive = engine::Color::white();
    engine::Color coUnactive{0.75f, 0.75f, 0.75f, 1.0f};
    /// The video-offer window (with an animator).
    engine::GameObject* offer = nullptr;
    /// The button that reopens the offer; its first child holds the countdown text.
    engine::GameObject* showOffer = nullptr;
    std::vector<UnitPanel> LIST_PANEL;
    /// The menu the tabs belong to.
    MainCode_Menu* menu = nullptr;

    /// Binds every tab and opens the battle tab.
    void Init();
    void Show(PanelTyle _panel);

  private:
    void PopOfferWhenDue();
};

}  // namespace game
