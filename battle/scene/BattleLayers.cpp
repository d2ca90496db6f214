#include "battle/scene/BattleLayers.hpp"

#include "engine/physics/Physics2D.hpp"

namespace game {

void BattleLayers::Configure() {
    engine::Physics2D::IgnoreLayerCollision(kPlayer, kPlayer);
    engine::Physics2D::IgnoreLayerCollision(kEnemies, kEnemies);
    engine::Physics2D::IgnoreLayerCollision(kLaunch, kPlayer);
    engine::Physics2D::IgnoreLayerCollision(kLaunch, kEnemies);
    // Weapons of one volley leave the hand together; they must not knock each other about at once.
    engine::Physics2D::IgnoreLayerCollision(kLaunch, kLaunch);
    for (int layer = 0; layer < 32; ++layer) engine::Physics2D::IgnoreLayerCollision(kPlayArea, layer);
}

}  // namespace game
