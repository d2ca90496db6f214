#pragma once
// The battle scene's controller, as far as the fight itself needs it: it owns the aiming input and drives it
// every frame while the shield is not held up, turns a press on the play area into IsShotTouching, awards points
// (the level's score and the score label), shows damage numbers and the headshot label, holds the flags the
// characters read (isShieldAll, isBombHit, isWatchAD), turns the level's win and loss into the result popups
// (waiting first for the weapons still in flight) and stops game time while a popup is open. It saves the player
// record when it is disabled. Registers itself in Instance when none is registered.

#include <string>

#include "battle/aim/PlayerInput.hpp"
#include "battle/scene/UiBar.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/GameManager.hpp"
#include "foundation/TheEnumManager.hpp"

namespace engine {
class Text;
}

namespace game {

class MainCode_Gameplay : public engine::Behaviour {
  public:
    static inline MainCode_Gameplay* Instance = nullptr;

    GameManager GAME_MANAGER;
    /// The scene's own controller builds the battle when it starts: the player character from the catalogue and
    /// the level of the player record. Off for a controller placed by hand around figures made elsewhere.
    bool bBuildBattle = false;
    /// Score label; may be absent.
    engine::Text* txtScore = nullptr;
    /// The "headshot" label; showing it replays its appearance. May be absent.
    engine::GameObject* objHeadshot = nullptr;
    bool IsShotTouching = false;
    PlayerInput m_PlayerInput;
    /// Share of the level's enemies that have come out.
    UiBar m_EnemyBar;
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
    engine::Routine IeWaitToShowWin();

    /// Bound to the press of the raise-shield button: raises the player's shield when it has points left and
    /// the ability is available in this battle.
    void holdShieldAll();
    /// Bound to its release: always lowers it.
    void releaseShidleAll();
};

}  // namespace game
