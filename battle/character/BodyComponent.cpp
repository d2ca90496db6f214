/*
 * Caches the zone's transform, collider and rigidbody, and listens for character deaths while
 * enabled. The event also announces other characters' deaths, so the handler first compares
 * owners, then makes the zone solid and, for a head, applies an impulse.
 */
#include "battle/character/BodyComponent.hpp"

#include "battle/character/CharacterBase.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "foundation/TheEventManager.hpp"

namespace game {

void BodyComponent::Awake() {
    _thisTran = &transform();
    _thisCollier2D = GetComponent<engine::Collider2D>();
    _thisRigi2D = GetComponent<engine::Rigidbody2D>();
}

void BodyComponent::OnEnable() {
    TheEventManager::OnCharacterDie.Subscribe({this, &BodyComponent::HandleCharacterDie});
}

void BodyComponent::OnDisable() {
    TheEventManager::OnCharacterDie.Unsubscribe({this, &BodyComponent::HandleCharacterDie});
}

void BodyComponent::SetTrigger(bool _trigger) {
    if (_thisCollier2D) _thisCollier2D->isTrigger(_trigger);
}

void BodyComponent::HandleCharacterDie(CharacterBase& _character) {
    if (&_character != m_CharacterOwer) return;
    SetTrigger(false);
    if (!IsHead || !_thisRigi2D) return;
    const bool player = _character.IsPlayer();
    // The player's head flies up and left, others up and right. The direction is not normalised: a
    // roll of 20 gives the player (-20, 20), about 28 in length.
    const engine::Vector2 direction = player ? engine::Vector2{-1.0f, 1.0f} : engine::Vector2{1.0f, 1.0f};
    _thisRigi2D->AddForce(direction * engine::Random::RangeFloat(kHeadImpulseMin, kHeadImpulseMax),
                          engine::ForceMode2D::Impulse);
}

}  // namespace game
