#pragma once
// The physics layers of the battle and which of them touch:
//   0  a projectile in its first 0.02 s: touches neither figure, so a throw never strikes its own thrower
//   8  a projectile in flight: touches everything
//   5  the play area the battle controller's press collider covers: touches nothing, it only takes presses
//   9  the player's figure, 10 the enemies' figures: a figure's limbs overlap at the joints, so each layer
//      ignores itself
//   11 the ground and the enemies' ground pieces: touch everything, so a falling figure comes to rest on them
// Configure() writes this into the current runtime's layer matrix; the battle scene calls it when it is built.

namespace game {

class BattleLayers {
  public:
    static constexpr int kLaunch = 0;
    static constexpr int kPlayArea = 5;
    static constexpr int kProjectile = 8;
    static constexpr int kPlayer = 9;
    static constexpr int kEnemies = 10;
    static constexpr int kGround = 11;

    static void Configure();
};

}  // namespace game
