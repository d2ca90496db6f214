#pragma once
// What the aiming input needs to know about the player character, so that aiming does not depend on the whole
// character: where the player stands, where thrown weapons leave the hand, and whether it can aim at all.

#include "engine/core/Math.hpp"

namespace game {

class AimingSubject {
  public:
    virtual ~AimingSubject() = default;
    /// The character's own position (the direction of a throw is measured from here), world units.
    virtual engine::Vector2 AimOrigin() const = 0;
    /// Where the weapon leaves the hand (the first dot is drawn from here), world units.
    virtual engine::Vector2 ThrowOrigin() const = 0;
    /// True once the character is dead: the frame step then does nothing.
    virtual bool AimDead() const = 0;
};

}  // namespace game
