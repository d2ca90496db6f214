#pragma once
// The battle scene's controller: it owns the aiming input and drives it every frame while the shield is not held
// up, turns a press on the play area into IsShotTouching, awards points (the level's score and the score label),
// keeps the heads-up display (level and score labels, hit-point, shield, hat and enemy bars, the headshot label,
// damage numbers), holds the flags the characters read (isShieldAll, isBombHit, isWatchAD), turns the level's
// win and loss into the result popups (waiting first for the weapons still in flight), revives the player, pauses
// (the pause button or Escape) and stops game time while a popup is open. It saves the player record when it is
// disabled. Registers itself in Instance (and as the popups' BattleLink) when none is registered.
//
// The display's parts are set with the scene (BattleHud builds them); every one of them may be absent.

#include <string>

#include "battle/aim/PlayerInput.hpp"
#include "battle/scene/UiBar.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/GameManager.hpp"
#include "foundation/TheEnumManager.hpp"
#include "frontend/SceneLinks.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class MainCode_Gameplay : public engine::Behaviour, public BattleLink {
  public:
    static inline MainCode_Gameplay* Instance = nullptr;

    GameManager GAME_MANAGER;
    /// The scene's own controller builds the battle when it starts: the player character from the catalogue and
    /// the level of the player record. Off for a controller placed by hand around figures made elsewhere.
    bool bBuildBattle = false;
    /// The pause button; bound to the pause when the controller starts.
    engine::Button* buPause = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtScore = nullptr;
    /// The "headshot" label; showing it replays its appearance. May be absent.
    engine::GameObject* objHeadshot = nullptr;
    bool IsShotTouching = false;
    PlayerInput m_PlayerInput;
    UiBar m_HpBar;
    UiBar m_ShieldBar;
    UiBar m_HatBar;
    /// Share of the level's enemies that have come out.
    UiBar m_EnemyBar;
    /// The language read when the battle starts: 0 Chinese, 1 English.
    int languageIndex = 1;
    /// The raise-shield button; its first child's text shows the shield's points.
    engine::GameObject* shieldAll = nullptr;
    /// The player holds the shield up; aiming is suspended.
    bool isShieldAll = false;
    /// Fireball explosions take effect.
    bool isBombHit = true;
    /// The raise-shield ability is available in this battle.
    bool isWatchAD = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// A press on the controller's own collider (the play area): aiming may start unless a popup is open.
    void OnPointerDown() override;

    /// Adds the points to the level's score and redraws the score label in the current language.
    void SetScore(TheEnumManager::SCORE _score);
    /// "-35" near the position (within a unit), from the effect_text_score pool.
    void SetTextDamage(int _damage, engine::Vector2 _posOfEffect);
    void ShowHeadshotLable();

    /// Replaces the player character with a fresh clone, sets the battle playing and hides the game over; the
    /// level, its score and its enemies go on.
    void ContinueGame() override;
    /// The raise-shield ability becomes available in this battle.
    void GrantWatchAD() override;
    /// Rewrites the level and score labels in the current language.
    void changeLanguage() override;
    int PlayerScore() const override;
    float EnemyBarFill() const override { return m_EnemyBar.getFillAmount(); }
    bool AnyEnemyInScene() const override;
    /// The pause: the click sound and the pause popup.
    void Pause();

    /// The background template last loaded; cleared by a win.
    static inline engine::Prefab objCURRENG_BG;
    /// The background number chosen for this battle.
    int _indexOfBg = 0;

    /// The background number of a level: 0 up to level 10, otherwise the tens digit of the level number.
    static int BackgroundIndexFor(int level);
    /// Loads "Bgs/bg_<n>" for the current level ("Bgs/bg_0<n>" when that does not exist) and clones it.
    void LoadBackground();
    /// Clones the level asset for `_indexLevel` ("Levels/Level_Defaul" in nightmare and when it has none).
    void LoadLevel(int _indexLevel);
    void HandleGameWin();
    void HandleGameOver();
    void HandleShowPopup();
    void HandleHidePopup();
    void HandleUpdateInfo();
    /// The hit-point, shield and hat bars (and the raise-shield button's points) from the player character.
    void HandlePlayerHealth();
    /// The level label; empties the enemy bar.
    void HandleLevelLoadDone();
    engine::Routine IeWaitToShowWin();

    /// Bound to the press of the raise-shield button: raises the player's shield when it has points left and
    /// the ability is available in this battle.
    void holdShieldAll();
    /// Bound to its release: always lowers it.
    void releaseShidleAll();
};

}  // namespace game
