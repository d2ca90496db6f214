#pragma once
// The pooled effect templates the fight takes objects from: blood (effect_blood), the ice block (effect_freeze)
// and its shards (effect_freeze_break), the boss aura (eff_boss). Each ends its own life by hiding itself, which
// hands it back to its pool; the ice block and the aura stay until the character hides them.

#include "engine/core/Prefab.hpp"

namespace game {

class BattleEffects {
  public:
    /// Seconds a blood spray stays before it goes back to its pool.
    static constexpr float kBloodSeconds = 1.0f;
    static constexpr float kFreezeBreakSeconds = 1.0f;

    static engine::Prefab Blood();
    static engine::Prefab Freeze();
    static engine::Prefab FreezeBreak();
    static engine::Prefab BossAura();
};

}  // namespace game
