#pragma once
// A mage's fireball: a projectile of kind fireball that flies a curve and explodes on contact (Arrow's contact
// table calls Explosion). An explosion is announced on the bus, where every character within reach takes its
// damage (or freezes, for the freeze kind) and every other fireball of the same kind within 1.5 units goes off
// too; it shows the kind's effect and sound in the fireball's place and hides the fireball. A fireball explodes
// at most once per 0.3 s, which ends a chain.
//
// Cloned per shot by its mage, never pooled; Destroy (leaving the field) only parks and hides it.

#include "battle/weapon/Arrow.hpp"

namespace game {

class Fireball : public Arrow {
  public:
    /// Other fireballs of the same kind closer than this go off with an explosion, world units (exclusive).
    static constexpr float kChainReach = 1.5f;
    /// Seconds after an explosion before the fireball may explode again.
    static constexpr float kReadySeconds = 0.3f;

    Fireball() { eKindOfArrow = TheEnumManager::KIND_OF_ARROW::fireball; }

    bool isReadyToExplosion = true;
    /// The explosion effect last shown; its pool owns it.
    engine::Ref<engine::GameObject> objEffectExplosion;

    void Explosion() override;
    void HandleFireballExplosion(Fireball& _fireball) override;
    void ResetReadyState();

  private:
    void ShowExplosionEffect();
};

}  // namespace game
