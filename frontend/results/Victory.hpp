#pragma once
// The victory window. Each time it is shown it books the win: the next level, the gift coins, a new best score,
// a save; then a count-up in real time (game time is stopped while it is open) before its three buttons work.
// Showing it again books another win, so the battle shows it once per win. Lives on the popup's panel.

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CoinFlight;

class Victory : public engine::Behaviour {
  public:
    /// Seconds between two steps of a count-up.
    static constexpr float kStepSeconds = 0.08f;

    // Set with the scene.
    engine::Button* buContinue = nullptr;
    engine::Button* buWatchAds = nullptr;
    engine::Button* buMenu = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtBest = nullptr;
    engine::Text* txtCoinGift = nullptr;
    /// A decoration whose animation restarts (off and on) when the count-up ends. May be absent.
    engine::GameObject* m_animatorPopup = nullptr;
    /// Light rays behind the board, shown when the count-up ends. May be absent.
    engine::GameObject* objRay = nullptr;
    /// The new-best badge. May be absent.
    engine::GameObject* objHighscoreIcon = nullptr;
    /// Coins that fly from the gift to the coin board when the coins are counted in. May be absent.
    CoinFlight* coinFlight = nullptr;

    int iCoinGift = 0;
    bool bNewHighscore = false;
    int iOldHighscore = 0;
    int iNewHighscore = 0;
    /// False until the count-up has finished; the buttons do nothing meanwhile.
    bool bCanClickButton = false;
    engine::Color m_ColorButtonText = engine::Color::white();
    /// 1 English, 0 Chinese; any other value leaves the labels as they are.
    int languageIndex = 1;

    /// Binds the buttons.
    void Awake() override;
    /// Books the win and starts the count-up; the first time, reads the label language first.
    void OnEnable() override;
    void OnDisable() override;

    void SetButton(engine::Button* _bu);
    /// The doubled-coins reward was confirmed: one more gift (not saved here), the label shows twice the gift.
    void HandleX2Giftcoin();
    /// The count-up: the new best (when there is one), then the gift coins, then the buttons come alive.
    engine::Routine IeVictory();

    /// True when the buttons leading on from level `nextLevel` show an interstitial.
    static bool ShowsInterstitial(int nextLevel);

  private:
    void PaintButtons(engine::Color image, engine::Color label);
    void PressContinue(bool toGameplay);
    void PressWatchAds();
    void AskForRating();
    std::string BestPrefix() const;
    void ReadLanguage();
    bool languageRead_ = false;
};

}  // namespace game
