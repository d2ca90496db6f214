#pragma once
// A mage's fireball: a projectile of kind fireball that flies a curve and explodes on contact. Its explosion and
// its own reaction to other explosions override Arrow's; here it is only the kind that the explosion event
// carries, so that characters and projectiles can hear it.

#include "battle/weapon/Arrow.hpp"

namespace game {

class Fireball : public Arrow {
  public:
    Fireball() { eKindOfArrow = TheEnumManager::KIND_OF_ARROW::fireball; }
};

}  // namespace game
