#pragma once
// What the player did in this battle, for the run's report: weapons launched, and the hits of the player's
// weapons by kind, counted where their points are awarded (a body hit that kills counts as a body hit). The
// awards alone cannot tell the kinds apart: several are worth the same points.
// Lives on the controller's object; registers itself in Instance when none is registered.

#include "engine/core/Behaviour.hpp"

namespace game {

class Arrow;

class BattleTally : public engine::Behaviour {
  public:
    static inline BattleTally* Instance = nullptr;

    int throws = 0;
    int body = 0;
    int headshot = 0;
    int hat = 0;
    int shield = 0;
    /// The player's weapon met an enemy's projectile.
    int weapon = 0;
    /// The player's weapon met a fireball.
    int fireball = 0;

    enum class HIT { body, headshot, hat, shield, weapon, fireball };
    /// Counts one hit in the registered tally; nothing when there is none.
    static void Count(HIT _hit);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleOnNewArrow(Arrow& _arrow);
};

}  // namespace game
