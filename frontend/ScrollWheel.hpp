#pragma once
// Lets the mouse wheel scroll a sideways list: a notch turned while the pointer is over the scroll view on
// this object gives the content a push (it glides and slows down as after a drag). Nothing happens while
// the view cannot scroll sideways.

#include "engine/core/Behaviour.hpp"

namespace game {

class ScrollWheel : public engine::Behaviour {
  public:
    /// Canvas units per second of glide each notch adds.
    float speedPerNotch = 1400.0f;

    void Update() override;
};

}  // namespace game
