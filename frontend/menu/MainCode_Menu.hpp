#pragma once
// The controller of the "Menu" scene: the two battle buttons with each mode's level and best score, the
// settings, free-rewards and free-coin buttons, the player's four stats, the tabs (PanelManager) and the
// equipment lists (ItemPanelManager), the hint that an item can be afforded, the hint after level 5 that leads
// to the weapon shop, and the video offer with its ten-minute wall-clock countdown ("offerTime", OfferClock).
//
// Every field is set with the scene before Awake. Registers itself as MainCode_Menu::Instance and as the
// popups' MenuLink while it lives; listens to OnUpdateInfo while enabled.

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/menu/PanelManager.hpp"
#include "frontend/shop/ItemPanel.hpp"
#include "frontend/shop/ItemPanelManager.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CharacterInMenu;

class MainCode_Menu : public engine::Behaviour, public MenuLink {
  public:
    static constexpr int kOfferSeconds = 600;
    static constexpr float kInitDelaySeconds = 0.05f;

    static inline MainCode_Menu* Instance = nullptr;

    engine::GameObject* objTextTest = nullptr;
    engine::Button* buPlayMode_Campain = nullptr;
    engine::Button* buPlayMode_Nightmare = nullptr;
    engine::Button* buVideoReward = nullptr;
    engine::Button* buSetting = nullptr;
    engine::Button* buFreeCoin = nullptr;
    engine::Text* txtFreeCoin = nullptr;
    engine::Text* txtCampaint_CurrentLevel = nullptr;
    engine::Text* txtCampaint_HighScore = nullptr;
    engine::Text* txtNightmare_CurrentLevel = nullptr;
    engine::Text* txtNightmare_HighScore = nullptr;
    // Each sits in a parent shown or hidden as a whole.
    engine::Text* txtPlayer_Hp = nullptr;
    engine::Text* txtPlayer_Shield = nullptr;
    engine::Text* txtPlayer_Hat = nullptr;
    engine::Text* txtPlayer_Damage = nullptr;
    /// Each opens the battle tab.
    std::vector<engine::Button*> backToBattle;
    CharacterInMenu* m_MainCharacter = nullptr;
    PanelManager m_PanelManager;
    ItemPanelManager m_ItemPanelManager;
    ItemPanel m_OutfitPanel;
    engine::GameObject* canBuyItemTip = nullptr;
    /// Coins one watched free-coin video grants (game data; shown on the free-coin button).
    int iFreeCoin = 100;

    /// Registers, starts the free-coin button's refresh and restores a running offer countdown.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Builds the equipment lists and starts the music.
    void Init();
    void initLanguage() override;
    void initTutorials();
    void SetButton(engine::Button* _bu);
    void ShowPlayerInfo(bool _active);
    void HandleOnUpdateInfo();
    void ShowButtonWatchAd();
    /// Once per run: forgets which items were hinted, then testCoin.
    void firstInGame();
    void testCoin() override;

    // The video offer.
    void buyOffer();
    void closeOffer(bool isBuy);
    void clcikShowOffer();
    /// Shows t as mm:ss on showOffer's first child and counts down a second at a time.
    void CountDown(int t);
    void desGameObject(engine::GameObject* target);

  private:
    void RestoreOfferCountdown();
    void GrantOffer();
    void BindButtons();
};

}  // namespace game
