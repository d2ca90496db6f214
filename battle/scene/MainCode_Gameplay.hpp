#pragma once
// The battle scene's controller, as far as the fight itself needs it: it owns the aiming input and drives it
// every frame while the shield is not held up, turns a press on the play area into IsShotTouching, awards points
// (the level's score and the score label), shows damage numbers and the headshot label, and holds the flags the
// characters read (isShieldAll, isBombHit, isWatchAD). Registers itself in Instance when none is registered.

#include <string>

#include "battle/aim/PlayerInput.hpp"
#include "battle/scene/UiBar.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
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

    /// Bound to the press of the raise-shield button: raises the player's shield when it has points left and
    /// the ability is available in this battle.
    void holdShieldAll();
    /// Bound to its release: always lowers it.
    void releaseShidleAll();
};

}  // namespace game
