#pragma once
// The pooled effect templates the fight takes objects from: blood (effect_blood), the ice block (effect_freeze)
// and its shards (effect_freeze_break), the boss aura (eff_boss), the smoke an enemy appears in (effect_smock)
// and the four fireball explosions (effect_explosion_yellow, _Blue, _Boss, _Freeze). Each ends its own life by
// hiding itself, which hands it back to its pool; the ice block and the aura stay until the character hides them.
// Glows (explosion cores, the aura) draw additively so that they read as light at phone size.

#include "engine/core/Prefab.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

class BattleEffects {
  public:
    /// Seconds a blood spray stays before it goes back to its pool.
    static constexpr float kBloodSeconds = 1.0f;
    static constexpr float kFreezeBreakSeconds = 1.0f;
    static constexpr float kSmokeSeconds = 1.2f;
    static constexpr float kExplosionSeconds = 1.0f;

    static engine::Prefab Blood();
    static engine::Prefab Freeze();
    static engine::Prefab FreezeBreak();
    static engine::Prefab BossAura();
    static engine::Prefab Smoke();
    /// The explosion of a fireball kind's pool (effect_explosion_yellow, _Blue, _Boss or _Freeze).
    static engine::Prefab Explosion(TheEnumManager::POOL pool);
};

}  // namespace game
