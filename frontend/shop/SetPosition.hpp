#pragma once
// Puts a shop list's content at its start position when it starts, by the name of the list it sits in:
// "Panel_weapon" 2605, "Panel_Shield" and "Panel_hat" 1207, "Panel_outfit" 741, anything else 0 (local x;
// y and z are kept). The scroll view then holds the content inside its limits.

#include <string_view>

#include "engine/core/Behaviour.hpp"

namespace game {

class SetPosition : public engine::Behaviour {
  public:
    void Start() override;
    /// The local x for a list of that name.
    static float StartX(std::string_view parentName);
};

}  // namespace game
