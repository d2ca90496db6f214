#include "battle/weapon/Fireball.hpp"

#include "audio/TheSoundManager.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

namespace {
using POOL = TheEnumManager::POOL;
using SOUND = TheSoundManager::SOUND;
using WEAPON = TheEnumManager::WEAPON;

// A blast shakes the picture a little; aiming is not moved by it.
constexpr float kShakeWorld = 0.12f;
constexpr float kShakeSeconds = 0.25f;

POOL EffectOf(WEAPON weapon) {
    switch (weapon) {
        case WEAPON::fireball_blue:
            return POOL::effect_explosion_Blue;
        case WEAPON::fireball_boss:
            return POOL::effect_explosion_Boss;
        case WEAPON::fireball_freeze:
            return POOL::effect_explosion_Freeze;
        default:
            return POOL::effect_explosion_yellow;
    }
}
}  // namespace

void Fireball::ResetReadyState() { isReadyToExplosion = true; }

void Fireball::Explosion() {
    if (!isReadyToExplosion) return;
    isReadyToExplosion = false;
    Invoke("ResetReadyState", kReadySeconds, [this] { ResetReadyState(); });
    MainCode_Gameplay* controller = MainCode_Gameplay::Instance;
    // While the player holds the shield up no blast hurts anybody; the flag comes back once it is lowered.
    // After the shield breaks while raised, this brings the flag back: that blast hurts nobody, the next ones do.
    if (!controller || controller->isBombHit) TheEventManager::PostEvent_FireballExplosion(*this);
    if (MainCode_Gameplay* still = MainCode_Gameplay::Instance) still->isBombHit = !still->isShieldAll;
    TheSoundManager::PlaySound(eWeapon == WEAPON::fireball_freeze ? SOUND::sfx_ice_break : SOUND::sfx_explosion);
    ShowExplosionEffect();
    if (engine::Camera* camera = engine::Camera::main()) camera->Shake(kShakeWorld, kShakeSeconds);
    _thisGameobject->SetActive(false);
}

void Fireball::ShowExplosionEffect() {
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(EffectOf(eWeapon)) : nullptr;
    objEffectExplosion = pool ? pool->GetObject() : nullptr;
    engine::GameObject* effect = objEffectExplosion.get();
    if (!effect) return;
    const engine::Vector2 at = CURRENT_POS();
    effect->transform().position({at.x, at.y, 0.0f});
    effect->SetActive(true);
}

void Fireball::HandleFireballExplosion(Fireball& _fireball) {
    if (&_fireball == this || _fireball.eWeapon != eWeapon) return;
    const Arrow& other = _fireball;
    if (engine::Vector2::Distance(other.CURRENT_POS(), CURRENT_POS()) < kChainReach) Explosion();
}

}  // namespace game
