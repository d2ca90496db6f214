#pragma once
// The enemy mage: shows up at a random spot on the right of the field, throws one to three fireballs per attack
// along curves aimed near the player (each later one of an attack flies a flatter arc), then vanishes in smoke
// and reappears elsewhere. It stands on a ground piece that goes with it; it does not walk.
//
// The level clones it from its template ("enemy_magic"), activates it and calls Init.

#include "battle/character/CharacterBase.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class EnemyMagic : public CharacterBase {
  public:
    /// How far a fireball lands from the player along its line, world units either way.
    static constexpr float kAimSpread = 3.0f;

    engine::Transform* m_tranAttackPoin = nullptr;
    /// The ground piece, a child that moves with the mage; detached at death and removed 2 s later.
    engine::Ref<engine::GameObject> objGround;
    engine::Ref<engine::GameObject> objSmock;
    engine::Ref<engine::GameObject> _objFireballToShot;
    engine::Ref<Fireball> _fireball;
    /// Seconds from the attack animation to the release, between two fireballs, and from the last to the jump.
    float _waitToCompletedAnimation = 0.3f;
    float _waitToNextShot = 0.5f;
    float _waitToChangePos = 1.0f;

    /// Fireballs per attack, drawn anew at every read: a boss throws 3, another mage mostly 1.
    int iNumberShot() const;

    void Awake() override;
    void Start() override;

    void Init() override;
    engine::Vector2 GetStartingPos() override;
    void Die() override;
    void Attack() override;

    engine::Routine IeShot(float _time);
    engine::Vector2 GetTargetPos();
    void ChangePos();

  private:
    void Release(int index);
};

}  // namespace game
