#pragma once
// A hit zone of a character's body (the head or the rest) that thrown weapons strike. It knows its character,
// and when that character dies it turns solid so the falling ragdoll rests on the ground; the head is also
// knocked away from the battle line.

#include "engine/core/Behaviour.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class CharacterBase;

class BodyComponent : public engine::Behaviour {
  public:
    /// Impulse range given to a dead character's head, newton-seconds.
    static constexpr float kHeadImpulseMin = 15.0f;
    static constexpr float kHeadImpulseMax = 30.0f;

    /// The character the zone belongs to; set by the character when it wires its figure. Not owned.
    CharacterBase* m_CharacterOwer = nullptr;
    bool IsHead = false;
    engine::Transform* _thisTran = nullptr;
    engine::Collider2D* _thisCollier2D = nullptr;
    engine::Rigidbody2D* _thisRigi2D = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Whether the zone's collider lets everything pass; nothing without a collider.
    void SetTrigger(bool _trigger);
    void HandleCharacterDie(CharacterBase& _character);
};

}  // namespace game
